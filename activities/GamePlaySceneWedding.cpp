#include "activities/GamePlaySceneWedding.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/layout.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/timeline.h"
#include "screens/GamePlaySceneSnapShot.h"

using namespace petal;

namespace {

constexpr const char* kCaptureFile = "GalleryImageName.png";
constexpr const char* kPlaceSound = "dress-making/drag-item-on-place.mp3";

}  // namespace

Scene* GamePlaySceneWedding::createScene() { return createActivityScene<GamePlaySceneWedding>(); }

GamePlaySceneWedding* GamePlaySceneWedding::create(PhysicsWorld* world) {
  return createScreen<GamePlaySceneWedding>(world);
}

GamePlaySceneWedding::GamePlaySceneWedding() : ActivityScene(10) {}

bool GamePlaySceneWedding::init(PhysicsWorld* world) {
  if (!ActivityScene::init(world)) return false;
  Node* root = background_;

  popUp = childPath(root, {"popUp"});
  popUpTimeline = attachTimeline(popUp, "pop/happiestday.csb");
  popUp1 = childPath(root, {"popUp1"});
  popUp1Timeline = attachTimeline(popUp1, "pop/letsCelebrate.csb");
  bride = childPath(root, {"girl"});
  brideTimeline = attachTimeline(bride, "skeleton/girl/girlSkeleton_6.csb");
  groom = childPath(root, {"boy"});
  groomTimeline = attachTimeline(groom, "skeleton/boy/boySkeleton.csb");
  partyBride = childPath(root, {"girl2"});
  partyBrideTimeline = attachTimeline(partyBride, "skeleton/girl/girlSkeleton_6.csb");
  partyGroom = childPath(root, {"boy2"});
  partyGroomTimeline = attachTimeline(partyGroom, "skeleton/boy/boySkeleton.csb");

  pen = childPath(root, {"pen"});
  for (int r = 0; r < 2; ++r) ringBox[r] = childPath(root, {numbered("ringBox", r).c_str()});
  for (int g = 0; g < 2; ++g) {
    mouthBox[g] = childPath(root, {numbered("box", g).c_str()});
    guest[g] = childPath(root, {numbered("girl", g).c_str()});
    lipsClosed[g] = childPath(guest[g], {"lips0"});
    lipsOpen[g] = childPath(guest[g], {"lips1"});
    guestEyes[g] = childPath(guest[g], {numbered("girl", g, "Eyes").c_str()});
  }
  for (int d = 0; d < 4; ++d) food[d] = childPath(root, {numbered("food", d + 1).c_str()});

  // The guests blink once as the screen is set up.
  if (guestEyes[0]) guestEyes[0]->runAction(act::blink(2.0f, 1));
  if (guestEyes[1]) guestEyes[1]->runAction(act::blink(3.0f, 1));

  for (Node* person : {bride, groom, partyBride, partyGroom}) {
    Node* lens = childPath(person, {"centreBone", "faceBone", "lensBone", "lens"});
    if (lens) addEye(lens, lens->position());
  }
  return true;
}

void GamePlaySceneWedding::play(const std::string& name, bool loop) { backgroundTimeline_->play(name, loop); }

// ---------------------------------------------------------------- introduction

void GamePlaySceneWedding::firstStep() {
  playEffect("church-wedding/speaking/start.mp3");
  background_->runAction(act::sequence({
      act::wait(0.3f),
      act::call([this] { play("girlComes"); }),
      act::wait(1.16f),
      act::call([this] {
        groomTimeline->play("boyAnimation", true);
        brideTimeline->play("smiling", true);
        play("PopComes");
      }),
      act::wait(1.0f),
      act::call([this] {
        playEffect("completion.mp3");
        burst_->restart();
        orLayer(popUp)->runAction(act::sequence({
            act::wait(0.8f),
            act::call([this] { popUpTimeline->playFrames(0, 135, false); }),
            act::wait(1.0f),
            act::call([this] { playEffect("celebration/popup (1).mp3"); }),
            act::wait(3.5f),
            act::call([this] { play("zoomScreenMovesIn"); }),
            act::wait(1.0f),
            act::call([this] {
              burst_->restart();
              play("hand0MovesIn");
            }),
            act::wait(1.0f),
            act::call([this] {
              burst_->restart();
              play("boxesMoveIn");
            }),
            act::wait(1.16f),
            act::call([this] {
              play(numbered("ring", ringIndex, "Blinks"), true);
              ringReady[ringIndex] = true;
            }),
        }));
      }),
  }));
}

// ---------------------------------------------------------------- touches

void GamePlaySceneWedding::activityTouchBegan(Vec2 p) {
  if (captureReady && hit(captureButton_, p)) {
    captureReady = false;
    captureButton_->stopAllActions();
    captureButton_->setScale(1);
    playEffect("Camera.mp3");
    homeButton_->setVisible(false);
    captureButton_->setVisible(false);
    for (int g = 0; g < 2; ++g) {
      if (!guestEyes[g]) continue;
      guestEyesShown_[g] = guestEyes[g]->visible();
      guestEyes[g]->stopAllActions();
      guestEyes[g]->setVisible(false);
    }
    // The photo is taken of the whole design area, without the banner's squeeze.
    squeezeBeforePhoto_ = scaleY();
    setScaleY(1);
    // Nothing hears a touch or key while the capture is taken; a failed one gives them back.
    Dispatcher::get().setEnabled(false);
    Director::get().captureScreen(kCaptureFile, owner(),
                                  [this](bool ok, const std::string& path) { onScreenShot(ok, path); });
  }

  if (ringReady[ringIndex] && hit(ringBox[ringIndex], p)) {
    ringReady[ringIndex] = false;
    playEffect("selection.mp3");
    play(numbered("ring", ringIndex, "GoesToHand"));
    playEffect("church-wedding/speaking/when-wear-ring.mp3");
    background_->runAction(act::sequence({act::wait(3.7f), act::call([this] { ringStepEnd(); })}));
  }

  if (signatureReady[signatureIndex] && hit(pen, p)) {
    signatureReady[signatureIndex] = false;
    play(numbered("signature", signatureIndex));
    playEffect("Pencil.mp3", true);
    background_->runAction(act::sequence({
        act::wait(signatureIndex == 0 ? 6.0f : 6.3f),
        act::call([this] { signatureStepEnd(); }),
    }));
  }

  // Dishes stand in front of each other: the one drawn on top where the finger is is picked.
  std::vector<Node*> dishesHit;
  for (int d = 0; d < 4; ++d)
    if (foodReady[d] && !foodInHand && hit(food[d], p)) dishesHit.push_back(food[d]);
  if (Node* picked = drawnOnTop(dishesHit)) {
    const int d = static_cast<int>(std::find(std::begin(food), std::end(food), picked) - std::begin(food));
    foodInHand = true;
    foodIndex = d;
    playEffect("selection.mp3");
    openMouth(d % 2, true);
    for (int e = 0; e < 4; ++e) {
      if (!foodReady[e] || foodEaten[e]) continue;
      food[e]->stopAllActions();
      food[e]->setScale(1);
    }
    takeTouch();
  }
}

void GamePlaySceneWedding::ringStepEnd() {
  playEffect("completion.mp3");
  burst_->restart();
  play(numbered("hand", ringIndex, "MovesOut"));
  playEffect(kPlaceSound);
  if (ringIndex == 0) {
    background_->runAction(act::sequence({
        act::wait(1.0f),
        act::call([this] {
          ringIndex = 1;
          play("hand1MovesIn");
        }),
        act::wait(1.0f),
        act::call([this] {
          play(numbered("ring", ringIndex, "Blinks"), true);
          ringReady[ringIndex] = true;
        }),
    }));
    return;
  }
  background_->runAction(act::sequence({
      act::wait(1.0f),
      act::wait(0.5f),
      act::call([this] {
        playEffect(kPlaceSound);
        play("thingsMoveOut");
      }),
      act::wait(2.0f),
      act::call([this] {
        burst_->restart();
        play("cardMovesIn");
      }),
      act::wait(1.3f),
      act::call([this] {
        burst_->restart();
        play("penMovesIn");
      }),
      act::wait(1.3f),
      act::call([this] {
        startPenWobble();
        signatureReady[signatureIndex] = true;
      }),
  }));
}

void GamePlaySceneWedding::startPenWobble() {
  if (pen) pen->runAction(act::forever(act::sequence({act::rotateBy(0.5f, 5), act::rotateBy(0.5f, -5)})));
}

void GamePlaySceneWedding::signatureStepEnd() {
  stopAllEffect();
  burst_->restart();
  if (signatureIndex == 0) {
    signatureIndex = 1;
    startPenWobble();
    signatureReady[signatureIndex] = true;
    return;
  }
  play("penMovesOut");
  background_->runAction(act::sequence({
      act::wait(1.0f),
      act::call([this] {
        burst_->restart();
        play("cardMovesOut");
      }),
      act::wait(1.3f),
      act::call([this] {
        orLayer(popUp1)->runAction(act::sequence({
            act::call([this] { popUp1Timeline->playFrames(0, 165, false); }),
            act::wait(1.0f),
            act::call([this] { playEffect("celebration/popup (2).mp3"); }),
            act::wait(3.5f),
            act::call([this] {
              play("bg2MovesIn");
              background_->runAction(act::sequence({
                  act::wait(1.0f),
                  act::call([this] {
                    burst_->restart();
                    play("characterMovesIn");
                  }),
                  act::wait(1.16f),
                  act::call([this] {
                    partyGroomTimeline->play("boyAnimation", true);
                    partyBrideTimeline->play("smiling", true);
                    play("sofaMovesin");
                  }),
                  act::wait(1.16f),
                  act::call([this] { play("girlsComes"); }),
                  act::wait(1.16f),
                  act::call([this] {
                    playEffect("completion.mp3");
                    playEffect("expressions/girl-expressions (7).mp3");
                    play("platesFalls");
                  }),
                  act::wait(3.0f),
                  act::call([this] { pulseDishes(true); }),
              }));
            }),
        }));
      }),
  }));
}

// Every dish not eaten pulses again; `arm` also makes each of them ready.
void GamePlaySceneWedding::pulseDishes(bool arm) {
  for (int d = 0; d < 4; ++d) {
    if (foodEaten[d] || !food[d]) continue;
    if (arm) foodReady[d] = true;
    if (foodReady[d]) simpleScale(food[d], 1.0f, 0.8f);
  }
}

void GamePlaySceneWedding::openMouth(int g, bool open) {
  if (lipsClosed[g]) lipsClosed[g]->setVisible(!open);
  if (lipsOpen[g]) lipsOpen[g]->setVisible(open);
}

void GamePlaySceneWedding::activityTouchMoved(Vec2 p) {
  if (!foodInHand || !foodReady[foodIndex]) return;
  food[foodIndex]->setPosition(p);
  if (overlap(food[foodIndex], mouthBox[foodIndex % 2])) dishEaten(foodIndex);
}

void GamePlaySceneWedding::dishEaten(int d) {
  const int g = d % 2;
  foodReady[d] = false;
  playEffect(g == 0 ? "church-wedding/eat1.mp3" : "church-wedding/eat2.mp3", true);
  food[d]->runAction(act::sequence({
      act::spawn({act::moveTo(kFlightTime[d], kMouthPoint[d]), act::scaleTo(kFlightTime[d], 0.0f)}),
      act::call([this, d, g] {
        stopAllEffect();
        openMouth(g, false);
        foodEaten[d] = true;
        foodInHand = false;
        pulseDishes(false);
        for (bool eaten : foodEaten) {
          if (!eaten) return;
        }
        ScalingWithBounce(captureButton_);
        captureReady = true;
        if (g == 1) playEffect("completion.mp3");
      }),
  }));
}

void GamePlaySceneWedding::activityTouchEnded(Vec2) {
  if (!foodInHand || !foodReady[foodIndex] || foodEaten[foodIndex]) return;
  const int d = foodIndex;
  foodReady[d] = false;
  openMouth(d % 2, false);
  food[d]->runAction(act::sequence({
      act::moveTo(0.5f, kFoodHome[d]),
      act::call([this] {
        foodInHand = false;
        pulseDishes(true);
      }),
  }));
}

// ---------------------------------------------------------------- the photo

void GamePlaySceneWedding::onScreenShot(bool succeeded, const std::string&) {
  if (succeeded) {
    Director::get().replaceScene(GamePlaySceneSnapShot::createScene(), kPhotoFade);
    return;
  }
  // A failed photo would leave the player with no button and no touch: everything the
  // photo step took away comes back (touches, back key, music button, the banner's squeeze,
  // the guests' eyes), with home and the camera ready for another try.
  Dispatcher::get().setEnabled(true);
  setScaleY(squeezeBeforePhoto_);
  for (int g = 0; g < 2; ++g)
    if (guestEyes[g]) guestEyes[g]->setVisible(guestEyesShown_[g]);
  homeButton_->setVisible(true);
  captureButton_->setVisible(true);
  ScalingWithBounce(captureButton_);
  captureReady = true;
}
