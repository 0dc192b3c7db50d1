/*
 * Builds the level-complete popup and turns a tap on its buttons into a change of scene. Creation
 * loads the layout and starts listening, but leaves the popup deaf to taps and outside the node
 * tree, so the caller has to add it and then call showLevel. That plays the entry, sets active_
 * and starts the stars. From then on onTouchBegan picks the level select screen, the same level
 * again or the next one.
 */
#include "core/LevelUp.h"

#include <string>

#include "engine/actions.h"
#include "engine/application.h"
#include "engine/director.h"
#include "engine/layout.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/timeline.h"

using namespace petal;

namespace {
// The activity of each level, by screen class name.
const char* const kLevelScreens[10] = {
    "GamePlaySceneWeddingProposal", "GamePlaySceneInvitationMaking",     "GamePlaySceneResturantCleaning",
    "GamePlayScenerestaurantDecoration", "GamePlaySceneSpa",               "GamePlaySceneMakeUp",
    "GamePlaySceneDressDesigning",  "GamePlaySceneTailorBotique",        "GamePlaySceneAccessories",
    "GamePlaySceneWedding",
};
constexpr const char* kLayout = "levelUpMenu.csb";
}  // namespace

LevelUp::LevelUp() = default;

LevelUp::~LevelUp() {
  // The handler captures this popup, so it must not outlive it. An id of 0 means nothing was
  // registered.
  if (touchListener_) Dispatcher::get().remove(touchListener_);
}

LevelUp* LevelUp::createLevelUp(Menu* menu, Node* layer, int level) { return create(menu, layer, level); }

LevelUp* LevelUp::create(Menu* menu, Node* layer, int level) {
  auto* popup = new LevelUp();
  if (!popup->init(menu, layer, level)) {
    delete popup;
    return nullptr;
  }
  popup->autorelease();
  return popup;
}

bool LevelUp::init(Menu* menu, Node* layer, int level) {
  hostLayer_ = layer;
  level_ = level;

  TouchHandlers handlers;
  handlers.began = [this](const Touch& t) { return onTouchBegan(t); };
  touchListener_ = Dispatcher::get().addTouch(this, std::move(handlers), true);

  // Stays false until the board's entry has been started by showLevel; onTouchBegan ignores taps
  // before that.
  active_ = false;
  popupNode_ = Layout::load(kLayout);
  if (menu) {
    menu->setEnabled(false);
    menu->setVisible(false);
  }
  // The centre of the 640 x 960 design area, matching the centred anchor below.
  popupNode_->setPosition(320, 480);
  popupNode_->setAnchor({0.5f, 0.5f});
  addChild(popupNode_, 15);
  popupNode_->setGlobalZOrder(10);

  timeline_ = Timeline::load(kLayout);
  timeline_->runOn(popupNode_);

  // Board children may be absent from the layout: each pointer is tested before use, and without a
  // board no tap counts.
  board_ = Layout::child(popupNode_, "bg", kLayout);
  if (board_) {
    home_ = Layout::child(board_, "home", kLayout);
    next_ = Layout::child(board_, "next", kLayout);
    refresh_ = Layout::child(board_, "refresh", kLayout);
    if (auto* levelNo = dynamic_cast<Sprite*>(Layout::child(board_, "levelNo", kLayout)))
      levelNo->setPicture("levelupNumebrs/" + std::to_string(level) + ".png");
    for (int i = 0; i < 3; ++i) {
      std::string name = "particleStar" + std::to_string(i + 1);
      stars_[i] = dynamic_cast<ParticleSystem*>(Layout::child(board_, name, kLayout));
      // Keeps the emitters quiet until showLevel restarts them.
      if (stars_[i]) stars_[i]->stop();
    }
  }
  return true;
}

void LevelUp::onEnterTransitionDidFinish() { Node::onEnterTransitionDidFinish(); }

void LevelUp::showLevel() {
  runAction(act::sequence({
      act::call([this] {
        playEffect("congratulation.mp3");
        timeline_->play("enter", false);
      }),
      act::wait(0),
      act::call([this] {
        active_ = true;
        // One number chooses both the clip and the bursts: s = 1 plays "star1" and restarts the
        // first emitter, s = 2 plays "star2" and restarts the first two.
        const int s = petal::randomBelow(2) + 1;
        timeline_->play("star" + std::to_string(s), false);
        runAction(act::sequence({
            act::wait(0),
            act::call([this] {
              if (stars_[0]) stars_[0]->restart();
            }),
            act::wait(0),
            act::call([this, s] {
              if (s == 2 && stars_[1]) stars_[1]->restart();
            }),
        }));
      }),
  }));
}

bool LevelUp::onTouchBegan(const Touch& touch) {
  // The popup never claims a touch: the activity below hears every one too.
  // With the lock closed (an exit popup over it) it does nothing, not even the sound.
  if (!active_ || !board_ || !isSceneTouchEnable()) return false;
  // Bounding boxes of the buttons are in the board's coordinates, so the touch has to be converted
  // before the tests.
  Vec2 p = board_->toLocal(touch.location);
  playEffect("sounds/selection.mp3");
  if (home_ && home_->boundingBox().contains(p)) {
    // Listeners go before the next screen is built: a second tap during the fade finds none, and
    // those the new screen registers are kept.
    Dispatcher::get().removeAll();
    runScene(SceneRegistry::create("GamePlaySceneSelection"));
  } else if (refresh_ && refresh_->boundingBox().contains(p)) {
    Dispatcher::get().removeAll();
    runSceneNumber(level_);
  } else if (next_ && next_->boundingBox().contains(p)) {
    Dispatcher::get().removeAll();
    runSceneNumber(level_ + 1);
  }
  return false;
}

// Levels count from 1 and the table from 0, so level 1 reads entry 0 and level 10 entry 9.
const char* LevelUp::levelScreen(int n) { return n >= 1 && n <= 10 ? kLevelScreens[n - 1] : nullptr; }

void LevelUp::runSceneNumber(int n) {
  if (n < 1 || n > 10) return;
  // A level whose screen is not part of this build builds nothing and the current screen stays.
  Scene* scene = SceneRegistry::create(levelScreen(n));
  // This method is static and can't call the member runScene, so it gives the same 0.4 s fade
  // itself.
  if (scene) Director::get().replaceScene(scene, 0.4f);
}
