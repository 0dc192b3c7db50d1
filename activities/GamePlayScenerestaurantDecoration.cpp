#include "activities/GamePlayScenerestaurantDecoration.h"

#include "engine/actions.h"
#include "engine/layout.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/timeline.h"

using namespace petal;

namespace {

constexpr const char* kLayout = "restaurantDecoration/restaurantDecoration.csb";
constexpr const char* kTouchSound = "flower-decoration/touch-on-flowers.mp3";

// What each bouquet says once it stands on its table; the lines run backwards.
constexpr const char* kBouquetVoice[3] = {
    "flower-decoration/speaking/3.mp3",
    "flower-decoration/speaking/2.mp3",
    "flower-decoration/speaking/1.mp3",
};

void setShown(Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

// Stops a pulsing node and gives it back its scale.
void settle(Node* node, float scale) {
  if (!node) return;
  node->stopAllActions();
  node->setScale(scale, scale);
}

}  // namespace

Scene* GamePlayScenerestaurantDecoration::createScene() {
  return createActivityScene<GamePlayScenerestaurantDecoration>();
}

GamePlayScenerestaurantDecoration* GamePlayScenerestaurantDecoration::create(PhysicsWorld* world) {
  return createScreen<GamePlayScenerestaurantDecoration>(world);
}

GamePlayScenerestaurantDecoration::GamePlayScenerestaurantDecoration() : ActivityScene(4) {}

bool GamePlayScenerestaurantDecoration::init(PhysicsWorld* world) {
  if (!ActivityScene::init(world)) return false;
  Node* root = background_;

  backLayer = childPath(root, {"bg2"});
  lamp = childPath(backLayer, {"lamp"});
  lampTimeline = attachTimeline(lamp, "mainPage/lampAnim.csb");
  scissor = childPath(root, {"scissor"});
  boy = childPath(root, {"boy"});
  boyTimeline = attachTimeline(boy, "skeleton/boy/boySkeleton_0.csb");
  boy1 = childPath(root, {"boy1"});
  boy1Timeline = attachTimeline(boy1, "skeleton/boy/boySkeleton_0.csb");
  introPopup = childPath(root, {"popUp"});
  introPopupTimeline = attachTimeline(introPopup, "restaurantDecoration/iWantDecoration.csb");

  for (int i = 0; i < 2; ++i) basketPart[i] = childPath(root, {numbered("basketFront", i).c_str()});
  for (int i = 0; i < 9; ++i) petals[i] = childPath(root, {numbered("pattle", i).c_str()});
  for (int i = 0; i < 3; ++i) flowers[i] = childPath(root, {numbered("flower", i).c_str()});
  for (int i = 0; i < 3; ++i) bouquetButtons[i] = childPath(root, {numbered("btn", i).c_str()});
  for (int i = 0; i < 3; ++i) bouquets[i] = childPath(root, {numbered("boketFull", i).c_str()});
  cover = childPath(root, {"cover"});
  ribbon = childPath(root, {"ribbon"});
  flowerPot = childPath(root, {"flower"});
  glue = childPath(root, {"glue"});
  flowerParticle = childPath(flowerPot, {"flowerParticle"});

  // Each groom's two eye chains sit somewhere in his skeleton, under his head.
  Node* grooms[2] = {boy, boy1};
  for (int g = 0; g < 2; ++g) {
    for (int e = 0; e < 2; ++e) {
      Node* bone = grooms[g] ? Layout::find(grooms[g], e == 0 ? "centreBone" : "centreBone_0", kLayout) : nullptr;
      lens[2 * g + e] = childPath(bone, {"faceBone", "lensBone", "lens"});
    }
  }
  for (int k = 0; k < 4; ++k) {
    if (lens[k]) lensHome[k] = lens[k]->position();
    addEye(lens[k], lensHome[k]);
  }
  return true;
}

// ---------------------------------------------------------------- intro

void GamePlayScenerestaurantDecoration::firstStep() {
  playEffect("flower-decoration/speaking/start.mp3");
  orLayer(boy)->runAction(act::sequence({
      act::wait(0.3f),
      boy ? act::moveTo(0.5f, kBoySpot) : nullptr,
      act::call([this] {
        boyTimeline->play("boyAnimation", true);
        runAction(act::forever(act::sequence({
            act::wait(5.0f),
            act::call([this] { playEffect("expressions/girl-expressions (5).mp3"); }),
            act::wait(4.0f),
        })));
      }),
  }));
  orLayer(introPopup)->runAction(act::sequence({
      act::wait(2.1f),
      act::call([this] {
        playEffect("popup-come.mp3");
        introPopupTimeline->playFrames(0, 190, false);
      }),
      act::wait(1.0f),
      act::call([this] { playEffect("restaurant-decoratting/popup.mp3"); }),
      act::wait(4.5f),
      act::call([this] {
        backgroundTimeline_->play("flowerAnimation", true);
        basketFlowerReady = true;
      }),
  }));
}

// ---------------------------------------------------------------- touches

void GamePlayScenerestaurantDecoration::activityTouchBegan(Vec2 p) {
  Node* root = background_;
  Timeline* rootTimeline = backgroundTimeline_;

  if (basketFlowerReady && !basketFlowerHeld && hit(flowerPot, p)) {
    basketFlowerHeld = true;
    rootTimeline->pauseAt(kPotHeldFrame);
    setShown(basketPart[0], false);
    playEffect("selection.mp3");
    takeTouch();
    return;
  }

  if (glueReady && hit(glue, p)) {
    glueReady = false;
    settle(glue, 1);
    rootTimeline->play("glueApplies", false);
    playEffect("selection.mp3");
    root->runAction(act::sequence({
        act::wait(3.5f),
        act::call([this] {
          burst_->restart();
          playEffect("flower-decoration/speaking/when-glue-done.mp3");
          backgroundTimeline_->play(numbered("pattle", petalIndex, "MovesIn"), false);
        }),
        act::wait(1.0f),
        act::call([this] {
          ScalingWithBounce(petals[petalIndex]);
          petalReady[petalIndex] = 1;
        }),
    }));
  }

  if (petalReady[petalIndex] && hit(petals[petalIndex], p)) {
    petalReady[petalIndex] = 0;
    settle(petals[petalIndex], 1);
    playEffect(kTouchSound);
    rootTimeline->play(numbered("pattle", petalIndex, "Placed"), false);
    root->runAction(act::sequence({act::wait(1.0f), act::call([this] { petalPlaced(); })}));
  }

  if (cutReady[cutIndex] && hit(scissor, p)) {
    cutReady[cutIndex] = false;
    settle(scissor, 1);
    playEffect("scissor-loop.mp3", true);
    rootTimeline->play(numbered("scissorCuts", cutIndex), false);
    root->runAction(act::sequence({act::wait(kCutTime[cutIndex]), act::call([this] { cutDone(); })}));
  }

  if (flowerReady[flowerIndex] && hit(flowers[flowerIndex], p)) {
    flowerReady[flowerIndex] = false;
    settle(flowers[flowerIndex], 1);
    rootTimeline->play(numbered("flower", flowerIndex, "Placed"), false);
    playEffect(kTouchSound);
    root->runAction(act::sequence({act::wait(1.0f), act::call([this] { flowerPlaced(); })}));
  }

  if (coverReady && hit(cover, p)) {
    coverReady = false;
    settle(cover, 1);
    rootTimeline->play("coverPlaved", false);
    playEffect(kTouchSound);
    root->runAction(act::sequence({
        act::wait(1.0f),
        act::call([this] {
          burst_->restart();
          moveHintHand(kHandOnCover);
          coverApplyReady = true;
        }),
    }));
  }

  if (coverApplyReady && hit(cover, p)) {
    coverApplyReady = false;
    parkHintHand();
    rootTimeline->play("coeverApplied", false);
    burst_->restart();
    playEffect(kTouchSound);
    root->runAction(act::sequence({
        act::wait(0.3f),
        act::call([this] { backgroundTimeline_->play("ribbonMovesIn", false); }),
        act::wait(1.0f),
        act::call([this] {
          simpleScale(ribbon, 1.0f, 0.8f);
          ribbonReady = true;
        }),
    }));
  }

  if (ribbonReady && hit(ribbon, p)) {
    ribbonReady = false;
    settle(ribbon, 1);
    rootTimeline->play("ribbonPlaced", false);
    playEffect(kTouchSound);
    root->runAction(act::sequence({
        act::wait(1.2f),
        act::call([this] { backgroundTimeline_->play("zoom3MovesOut", false); }),
        act::wait(1.0f),
        act::call([this] {
          burst_->restart();
          orLayer(boy1)->runAction(act::sequence({
              boy1 ? act::moveTo(0.5f, kBoy1Spot) : nullptr,
              act::call([this] {
                boy1Timeline->play("boyAnimation", true);
                backgroundTimeline_->play("btnsMovesIn", false);
              }),
              act::wait(2.3f),
              act::call([this] {
                backgroundTimeline_->play("btn0Blinks", true);
                bouquetButtonReady[0] = true;
              }),
          }));
        }),
    }));
  }

  for (int i = 0; i < 3; ++i) {
    if (bouquetButtonReady[i] && hit(bouquetButtons[i], p)) {
      bouquetButtonReady[i] = false;
      rootTimeline->play(numbered("boket", i, "MovesIn"), false);
      playEffect("selection.mp3");
      root->runAction(act::sequence({
          act::wait(1.0f),
          act::call([this, i] {
            simpleScale(bouquets[i], 0.5f, 0.3f);
            bouquetReady[i] = true;
          }),
      }));
    }
  }

  for (int i = 0; i < 3; ++i) {
    if (bouquetReady[i] && hit(bouquets[i], p)) {
      bouquetReady[i] = false;
      settle(bouquets[i], 0.5f);
      rootTimeline->play(numbered("boket", i, "Placed"), false);
      playEffect(kTouchSound);
      root->runAction(act::sequence({act::wait(1.0f), act::call([this, i] { bouquetFollowUp(i); })}));
    }
  }
}

void GamePlayScenerestaurantDecoration::activityTouchMoved(Vec2 p) {
  if (basketFlowerHeld && basketFlowerReady) {
    flowerPot->setPosition(p);
    moveHintHand(kHandOnBasket);
    if (overlap(flowerPot, basketPart[1])) potInBasket();
  }
}

void GamePlayScenerestaurantDecoration::activityTouchEnded(Vec2) {
  if (basketFlowerReady && basketFlowerHeld) {
    basketFlowerReady = false;
    basketFlowerHeld = false;
    parkHintHand();
    flowerPot->runAction(act::sequence({
        act::moveTo(0.5f, kPotHome),
        act::call([this] {
          backgroundTimeline_->play("flowerAnimation", true);
          basketFlowerReady = true;
        }),
    }));
  }
}

// ---------------------------------------------------------------- steps

void GamePlayScenerestaurantDecoration::potInBasket() {
  basketFlowerHeld = false;
  basketFlowerReady = false;
  parkHintHand();
  setShown(basketPart[0], true);
  setShown(basketPart[1], false);
  flowerPot->setPosition(kPotInBasket);
  setShown(flowerParticle, true);
  burst_->restart();
  playEffect("flower-decoration/speaking/when-flower-drop-in-basket.mp3");
  orLayer(backLayer)->runAction(act::sequence({
      act::wait(1.5f),
      act::call([this] { backgroundTimeline_->play("bgScaling", false); }),
      act::wait(1.5f),
      act::call([this] {
        lampTimeline->play("lampAnimation", true);
        playEffect("popup-come.mp3");
        backgroundTimeline_->play("zoomScreenComes", false);
      }),
      act::wait(1.0f),
      act::call([this] { backgroundTimeline_->play("glueMovesIn", false); }),
      act::wait(1.0f),
      act::call([this] {
        simpleScale(glue, 1.0f, 0.8f);
        glueReady = true;
        playEffect("flower-decoration/speaking/glue-add.mp3");
      }),
  }));
}

void GamePlayScenerestaurantDecoration::petalPlaced() {
  setShown(petals[petalIndex], false);
  burst_->restart();
  expressionIndex = petal::randomBelow(3);
  playEffect(numbered("flower-decoration/speaking/", expressionIndex, ".mp3"));
  if (petalIndex < 8) {
    ++petalIndex;
    backgroundTimeline_->play(numbered("pattle", petalIndex, "MovesIn"), false);
    background_->runAction(act::sequence({
        act::wait(1.0f),
        act::call([this] {
          setShown(petals[petalIndex], true);
          ScalingWithBounce(petals[petalIndex]);
          petalReady[petalIndex] = 1;
        }),
    }));
    return;
  }
  playEffect("flower-decoration/speaking/when-flower-making-done.mp3");
  background_->runAction(act::sequence({
      act::wait(0.3f),
      act::call([this] { backgroundTimeline_->play("zoomScreenMovesOut", false); }),
      act::wait(1.2f),
      act::call([this] {
        burst_->restart();
        playEffect("popup-come.mp3");
        backgroundTimeline_->play("zoom2MovesIn", false);
      }),
      act::wait(1.2f),
      act::call([this] { backgroundTimeline_->play("scissorMovesIn", false); }),
      act::wait(1.0f),
      act::call([this] {
        ScalingWithBounce(scissor);
        cutReady[cutIndex] = true;
      }),
  }));
}

void GamePlayScenerestaurantDecoration::cutDone() {
  stopAllEffect();
  burst_->restart();
  if (cutIndex < 2) {
    ++cutIndex;
    ScalingWithBounce(scissor);
    cutReady[cutIndex] = true;
    return;
  }
  burst_->restart();
  background_->runAction(act::sequence({
      act::wait(0.3f),
      act::call([this] { backgroundTimeline_->play("zoom2MovesOut", false); }),
      act::wait(1.0f),
      act::call([this] {
        playEffect("popup-come.mp3");
        backgroundTimeline_->play("zoom3MovesIn", false);
      }),
      act::wait(1.0f),
      act::call([this] { backgroundTimeline_->play(numbered("flower", flowerIndex, "MovesIn"), false); }),
      act::wait(1.0f),
      act::call([this] {
        simpleScale(flowers[flowerIndex], 1.0f, 0.8f);
        flowerReady[flowerIndex] = true;
      }),
  }));
}

void GamePlayScenerestaurantDecoration::flowerPlaced() {
  expressionIndex = petal::randomBelow(3);
  playEffect(numbered("flower-decoration/speaking/", expressionIndex, ".mp3"));
  burst_->restart();
  if (flowerIndex < 2) {
    ++flowerIndex;
    backgroundTimeline_->play(numbered("flower", flowerIndex, "MovesIn"), false);
    background_->runAction(act::sequence({
        act::wait(1.0f),
        act::call([this] {
          simpleScale(flowers[flowerIndex], 1.0f, 0.8f);
          flowerReady[flowerIndex] = true;
        }),
    }));
    return;
  }
  burst_->restart();
  backgroundTimeline_->play("coverMovesIn", false);
  background_->runAction(act::sequence({
      act::wait(1.0f),
      act::call([this] {
        simpleScale(cover, 1.0f, 0.8f);
        coverReady = true;
      }),
  }));
}

void GamePlayScenerestaurantDecoration::bouquetFollowUp(int i) {
  playEffect(kBouquetVoice[i]);
  burst_->restart();
  if (i < 2) {
    backgroundTimeline_->play(numbered("btn", i + 1, "Blinks"), true);
    bouquetButtonReady[i + 1] = true;
    return;
  }
  backgroundTimeline_->play("btnsMoveOut", false);
  background_->runAction(act::sequence({
      act::wait(2.3f),
      act::call([this] {
        burst_->restart();
        runEndingSequence();
      }),
  }));
}
