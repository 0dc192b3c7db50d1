#include "activities/GamePlaySceneAccessories.h"

#include "engine/actions.h"
#include "engine/layout.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/timeline.h"

using namespace petal;

Scene* GamePlaySceneAccessories::createScene() { return createActivityScene<GamePlaySceneAccessories>(); }

GamePlaySceneAccessories* GamePlaySceneAccessories::create(PhysicsWorld* world) {
  return createScreen<GamePlaySceneAccessories>(world);
}

GamePlaySceneAccessories::GamePlaySceneAccessories() : ActivityScene(9) {}

bool GamePlaySceneAccessories::init(PhysicsWorld* world) {
  // The frame: cache, edge box, listeners, buttons, music button at (580, 60), burst and
  // sparkle, the diary and its timeline, the layout root running its timeline.
  if (!ActivityScene::init(world)) return false;
  Node* root = background_;
  backgroundTimeline_->play("scurbBrushAnimation", true);

  girl = childPath(root, {"girl"});
  girlTimeline = attachTimeline(girl, "skeleton/girl/girlSkeleton_4.csb");
  boy = childPath(root, {"boy"});
  boyTimeline = attachTimeline(boy, "skeleton/boy/boySkeleton_2.csb");
  for (int i = 0; i < kItems; ++i) {
    card[i] = childPath(root, {numbered("card", i).c_str()});
    inItem[i] = childPath(root, {numbered("inItem", i).c_str()});
  }

  // The bride's pupils first, then the boy's.
  girlLens = childPath(girl, {"centreBone", "faceBone", "lensBone", "lens"});
  if (girlLens) girlLensHome = girlLens->position();
  addEye(girlLens, girlLensHome);
  boyLens = childPath(boy, {"centreBone", "faceBone", "lensBone", "lens"});
  if (boyLens) boyLensHome = boyLens->position();
  addEye(boyLens, boyLensHome);
  return true;
}

// ---------------------------------------------------------------- intro

void GamePlaySceneAccessories::firstStep() {
  playEffect("shopping/speaking/start.mp3");
  girlTimeline->play(numbered("item", itemIndex, "Animation"), true);
}

// ---------------------------------------------------------------- touches

void GamePlaySceneAccessories::activityTouchBegan(Vec2 p) {
  const int i = itemIndex;

  if (cardReady[i] && hit(card[i], p)) {
    cardReady[i] = false;
    girlTimeline->play("breathing", true);
    backgroundTimeline_->play(numbered("card", i, "Goes"), false);
    burst_->restart();
    card[i]->setScale(0.8f, 0.8f);
    playEffect("shopping/touch-on-card.mp3");
    runAction(act::sequence({
        act::wait(1.3f),
        act::call([this] {
          expressionIndex = petal::randomBelow(4);
          playEffect(numbered("shopping/speaking/", expressionIndex, ".mp3"));
        }),
    }));
    orLayer(background_)->runAction(act::sequence({
        act::wait(2.16f),
        act::call([this, i] {
          backgroundTimeline_->play(numbered("door", i, "Opens"), false);
          playEffect("shopping/door-open-for-item.mp3");
        }),
        act::wait(1.0f),
        act::call([this, i] {
          backgroundTimeline_->play(numbered("inItem", i, "Blinks"), true);
          inItemReady[i] = true;
        }),
    }));
  }

  if (inItemReady[i] && hit(inItem[i], p)) {
    inItemReady[i] = false;
    backgroundTimeline_->play(numbered("item", i, "MovesToBasket"), false);
    playEffect("shopping/move-card-in-box.mp3");
    orLayer(background_)->runAction(act::sequence({
        act::wait(2.0f),
        act::call([this, i] { nextItemStep(i); }),
    }));
  }
}

void GamePlaySceneAccessories::nextItemStep(int i) {
  burst_->restart();

  if (i <= 10 && i != 3 && i != 7) {
    showNextItem();
    return;
  }

  if (i == 3 || i == 7) {
    // The boy looks in after the fourth and the eighth item; no card is live meanwhile.
    // Without a boy in the layout the visit keeps its timing and moves nothing.
    auto walk = [this](Vec2 to, float turn) {
      return boy ? act::spawn({act::moveTo(0.5f, to), act::rotateBy(0.5f, turn)}) : act::wait(0.5f);
    };
    orLayer(boy)->runAction(act::sequence({
        walk(kBoyVisiting, -15),
        act::wait(0.5f),
        act::call([this] {
          playEffect("when-any-boy-or-girl-come/boy-speaking-expression (1).mp3");
          boyTimeline->playFrames(0, 90, false);
        }),
        act::wait(3.0f),
        walk(kBoyGone, 15),
        act::call([this] { showNextItem(); }),
    }));
    return;
  }

  // The twelfth item is in the basket.
  burst_->restart();
  runEndingSequence();
}

void GamePlaySceneAccessories::showNextItem() {
  ++itemIndex;
  girlTimeline->play(numbered("item", itemIndex, "Animation"), true);
  cardReady[itemIndex] = true;
}
