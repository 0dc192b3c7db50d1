/*
 * Builds the town map and turns one tap on a level button into one switch of screen. init loads
 * the layout, gives the moving parts their own timelines and queues the opening animations; the
 * level buttons get their callbacks only once the enter transition has finished. The accepted tap
 * sets chosen_, which turns later taps away and keeps the delayed idle steps from replacing the
 * zoom on the shared main timeline.
 */
#include "screens/GamePlaySceneSelection.h"

#include <string>

#include "core/LevelUp.h"
#include "core/ScreenFactory.h"
#include "engine/actions.h"
#include "engine/application.h"
#include "engine/input.h"
#include "engine/layout.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/timeline.h"
#include "engine/trace.h"
#include "engine/widget.h"
#include "promotion/exitMenu.h"
#include "screens/MainMenu.h"

using namespace petal;

namespace {
constexpr const char* kLayout = "Selection/selection.csb";

// Runs the timeline of `file` on `node`; null (and nothing run) when the node is missing.
Timeline* runTimelineOn(Node* node, const std::string& file) {
  // A layout may lack a part; the null result is kept in the member, and startIdleAnimations tests
  // it before playing.
  if (!node) return nullptr;
  Timeline* t = Timeline::load(file);
  t->runOn(node);
  return t;
}
}  // namespace

// Button indices start at 0 while LevelUp counts from 1, so button 0 asks for level 1 and button 9
// for level 10.
const char* GamePlaySceneSelection::levelScreen(int index) {
  return LevelUp::levelScreen(index + 1);
}

Scene* GamePlaySceneSelection::createScene() { return plainSceneWith<GamePlaySceneSelection>(); }

bool GamePlaySceneSelection::init() {
  TextureCache::get().clear();
  chosenLevelIndex_ = 0;
  chosen_ = false;

  homeItem_ = MenuItem::create("home.png", "home.png", [this](MenuItem* item) { eventHandler(item); });
  homeItem_->setPosition(40, 80);
  homeItem_->setName("home");
  addSoundButton(560, 60, this);
  menu_ = Menu::create({homeItem_});
  menu_->setPosition(0, 0);
  addChild(menu_, 4, "menu");

  layoutNode_ = Layout::load(kLayout);
  addChild(layoutNode_, 1);
  mainTimeline_ = Timeline::load(kLayout);
  mainTimeline_->runOn(layoutNode_);

  bg_ = Layout::child(layoutNode_, "bg", kLayout);
  auto fromBg = [this](const std::string& name) { return bg_ ? Layout::child(bg_, name, kLayout) : nullptr; };
  boat_ = fromBg("boat");
  boatTimeline_ = runTimelineOn(boat_, "Selection/boatAnim.csb");
  car_ = fromBg("car");
  carTimeline_ = runTimelineOn(car_, "Selection/car.csb");

  setSceneScale(this);

  for (int i = 0; i < 6; ++i) {
    trees_[i] = fromBg("tree" + std::to_string(i));
    treeTimelines_[i] = runTimelineOn(trees_[i], "Selection/treeAnimation.csb");
  }
  for (int i = 0; i < 4; ++i) {
    pigeons_[i] = fromBg("p" + std::to_string(i));
    if (Timeline* t = runTimelineOn(pigeons_[i], "Selection/pigeon" + std::to_string(i) + ".csb")) t->play("fly", true);
  }
  clouds_ = fromBg("clouds");
  cloudsTimeline_ = runTimelineOn(clouds_, "Selection/cloudsAnimation.csb");
  fish_ = fromBg("fish");
  fishTimeline_ = runTimelineOn(fish_, "Selection/fishAnimation.csb");
  handArrow_ = Layout::child(layoutNode_, "handArrow", kLayout);

  mainTimeline_->play("zoomingOut", false);
  // Idle motion starts at 1.5 s. At 1.5 + 3.5 = 5.0 s the looping button animation takes over the
  // main timeline from the houses, unless a level was chosen meanwhile.
  layoutNode_->runAction(act::sequence({
      act::wait(1.5f),
      act::call([this] { startIdleAnimations(); }),
      act::wait(3.5f),
      act::call([this] {
        if (!chosen_) mainTimeline_->play("btnsAnimation", true);
      }),
  }));

  exitPopupButton_ = exitMenu::createExitMenu(nullptr, this);
  if (exitPopupButton_) {
    exitPopupButton_->setGlobalZOrder(10);
    addChild(exitPopupButton_, 100);
  }

  Sprite* strip = Sprite::create("black.png");
  strip->setAnchor({0, 0});
  strip->setScale(9.8f, 10.0f);
  strip->setPosition(0, 960);
  addChild(strip, 20, "bannerStrip");
  return true;
}

void GamePlaySceneSelection::startIdleAnimations() {
  if (handArrow_)
    handArrow_->runAction(act::forever(act::sequence({act::rotateBy(0.5f, 10), act::rotateBy(0.5f, -10)})));
  // Each tree waits half a second longer than the one before, and the wait is part of its loop:
  // tree 0 comes round every 0.5 + 3.33 = 3.83 s, tree 5 every 3.0 + 3.33 = 6.33 s, so they drift
  // out of step.
  for (int i = 0; i < 6; ++i) {
    if (!trees_[i]) continue;
    Timeline* tree = treeTimelines_[i];  // an action of the same tree: it lives as long as this forever
    trees_[i]->runAction(act::forever(act::sequence({
        act::wait(0.5f * static_cast<float>(i + 1)),
        act::call([tree] { tree->play("treeAnimation", false); }),
        act::wait(3.33f),
    })));
  }
  if (carTimeline_) carTimeline_->playFrames(20, 45, true);
  if (fishTimeline_) fishTimeline_->play("fishMoveMent", true);
  if (cloudsTimeline_) cloudsTimeline_->play("cloudsMovement", true);
  if (boatTimeline_) boatTimeline_->play("boatAnimation", true);
  // A level chosen early is zooming on this timeline: the houses must not cut it short.
  if (!chosen_) mainTimeline_->play("housesAnimation", false);
}

void GamePlaySceneSelection::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  stopAllEffect();
  stopbackGroundMusic();
  playbackGroundMusic("bg.mp3");
  layoutNode_->runAction(act::call([this] { setUpButtons(); }));
}

// sparkle_ also marks that the set-up has run: a second call returns at once and adds no second
// particle system. It is made before the callbacks are set because levelButtonTouched uses it
// unchecked.
void GamePlaySceneSelection::setUpButtons() {
  // Without the town there is nothing to put the sparkle in, and no button.
  if (!bg_ || sparkle_) return;
  sparkle_ = ParticleSystem::create("particles/successSparkle_small.plist");
  sparkle_->setGlobalZOrder(100);
  sparkle_->setPosition(-100, -100);
  bg_->addChild(sparkle_, 1, "sparkle");
  for (int i = 0; i < 10; ++i) {
    // A layout may leave a button out; the others still work.
    auto* button = dynamic_cast<Widget*>(bg_->child("btns" + std::to_string(i)));
    if (!button) continue;
    button->setCallback([this, i](Widget* w, TouchPhase, const Touch&) { levelButtonTouched(i, w); });
  }
}

// Index, sound and sparkle are handled ahead of the guard, so they follow refused touches too; the
// opening sequence therefore works from its own copy of the index.
void GamePlaySceneSelection::levelButtonTouched(int index, Widget* button) {
  chosenLevelIndex_ = index;
  playEffect("selection.mp3");
  sparkle_->setPosition(button->position());
  sparkle_->restart();
  if (chosen_ || !isSceneTouchEnable()) return;
  logLine("touch is working");
  chosen_ = true;
  menu_->setEnabled(false);
  logf("position x = %f, y = %f", static_cast<double>(button->position().x),
       static_cast<double>(button->position().y));
  // Input is cut before the 2.33 s zoom, so that a tap during it cannot start a second switch.
  Dispatcher::get().removeAll();
  playEffect("sounds/ex_" + std::to_string(petal::randomBelow(2)) + ".mp3");
  // The level is fixed here: nothing later may change which activity opens.
  const int level = index;
  // For button 3 this plays "level_3" and, 2.33 s later, opens levelScreen(3), which is level 4 in
  // LevelUp.
  runAction(act::sequence({
      act::call([this, level] { mainTimeline_->play("level_" + std::to_string(level), false); }),
      act::wait(2.33f),
      act::call([this, level] { runScene(SceneRegistry::create(levelScreen(level))); }),
  }));
}

void GamePlaySceneSelection::eventHandler(MenuItem* sender) {
  // Ends the actions on this layer first, among them a pending level opening, which could
  // otherwise switch screens after the way home has begun.
  stopAllActions();
  stopAllEffect();
  if (sender) sender->setEnabled(false);
  playEffect("sounds/selection.mp3");
  Dispatcher::get().removeAll();
  runScene(MainMenu::createScene());
}
