#include "activities/GamePlaySceneSpa.h"

#include "engine/actions.h"
#include "engine/layout.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/timeline.h"

using namespace petal;

namespace {

constexpr const char* kWaxApply = "spa-scene/wax-apply.mp3";
constexpr const char* kStripSound = "spa-scene/strip.mp3";

// One opacity step up or down, kept inside 0..255.
void stepOpacity(Node* node, int step) {
  const int value = node->opacity() + step;
  node->setOpacity(static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value));
}

}  // namespace

Scene* GamePlaySceneSpa::createScene() { return createActivityScene<GamePlaySceneSpa>(); }

GamePlaySceneSpa* GamePlaySceneSpa::create(PhysicsWorld* world) { return createScreen<GamePlaySceneSpa>(world); }

GamePlaySceneSpa::GamePlaySceneSpa() : ActivityScene(5) {}

bool GamePlaySceneSpa::init(PhysicsWorld* world) {
  if (!ActivityScene::init(world)) return false;
  Node* root = background_;
  playOnLayout("scurbBrushAnimation", true);

  lamp = childPath(root, {"lamp"});
  attachTimeline(lamp, "mainPage/lampAnim.csb")->play("lampAnimation", true);
  girl = childPath(root, {"girl"});
  girlTimeline = attachTimeline(girl, "skeleton/girl/girlSkeleton_3.csb");
  popUp1 = childPath(root, {"popUp1"});
  bubbleTimeline = attachTimeline(popUp1, "sPa/hurryUp.csb");
  boy = childPath(root, {"boy"});
  boyTimeline = attachTimeline(boy, "skeleton/boy/boySkeleton_2.csb");

  girlLens = childPath(girl, {"centreBone", "faceBone", "lensBone", "lens"});
  if (girlLens) girlLensHome = girlLens->position();
  addEye(girlLens, girlLensHome);
  boyLens = childPath(boy, {"centreBone", "faceBone", "lensBone", "lens"});
  if (boyLens) boyLensHome = boyLens->position();
  addEye(boyLens, boyLensHome);

  scrubBrush = childPath(root, {"scrubBrush"});
  faceRect = childPath(root, {"faceRect"});
  plate = childPath(root, {"plate"});
  shower = childPath(root, {"shower"});
  towelbtn = childPath(root, {"towelbtn"});
  towel = childPath(root, {"towel"});
  waxBrush = childPath(root, {"waxBrush"});
  dummrRect1 = childPath(root, {"dummrRect1"});
  leftWax = childPath(root, {"leftWax"});
  rightWax = childPath(root, {"rightWax"});
  leftHand = childPath(root, {"leftHand"});
  rightHand = childPath(root, {"rightHand"});
  for (int i = 0; i < 2; ++i) strip[i] = childPath(root, {numbered("strip", i).c_str()});
  machineBtn = childPath(root, {"machineBtn"});
  machine = childPath(root, {"machine"});
  for (int i = 0; i < 2; ++i) cucumber[i] = childPath(girl, {"centreBone", "faceBone", numbered("cucumber", i).c_str()});
  faceDrops = childPath(girl, {"centreBone", "faceBone", "faceDrops"});
  scrub = childPath(girl, {"centreBone", "faceBone", "scrub"});
  return true;
}

void GamePlaySceneSpa::playOnLayout(const char* name, bool loop) { backgroundTimeline_->play(name, loop); }

void GamePlaySceneSpa::wobble(Node* node) {
  if (!node) return;
  node->runAction(act::forever(act::sequence({act::rotateBy(0.5f, 5), act::rotateBy(0.5f, -5)})));
}

void GamePlaySceneSpa::stopWaxWobble() {
  if (rightHand) {
    rightHand->stopAllActions();
    rightHand->setRotation(0);
  }
  if (rightWax) {
    rightWax->stopAllActions();
    rightWax->setRotation(kRightWaxRotation);
  }
}

// ---------------------------------------------------------------- intro

void GamePlaySceneSpa::firstStep() {
  playEffect("spa-scene/speaking/start.mp3");
  if (girl) {
    girl->runAction(act::forever(act::sequence({
        act::call([this] { girlTimeline->playFrames(200, 350, true); }),
        act::wait(8.0f),
    })));
  }
}

// ---------------------------------------------------------------- touches

void GamePlaySceneSpa::activityTouchBegan(Vec2 p) {
  if (scrubReady && !toolHeld && hit(scrubBrush, p)) {
    toolHeld = true;
    backgroundTimeline_->pauseAt(kScrubHeldFrame);
    playEffect("selection.mp3");
    takeTouch();
    return;
  }
  if (plateReady && hit(plate, p)) tapPlate();
  if (showerReady && hit(shower, p)) tapShower();
  if (towelButtonReady && hit(towelbtn, p)) tapTowelButton();
  if (towelReady && !towelHeld && hit(towel, p)) {
    towelHeld = true;
    towel->stopAllActions();
    towel->setScale(1);
    playEffect("selection.mp3");
    takeTouch();
    return;
  }
  if (waxReady && !toolHeld && hit(waxBrush, p)) {
    toolHeld = true;
    waxBrush->stopAllActions();
    waxBrush->setScale(1);
    playEffect("selection.mp3");
    takeTouch();
    return;
  }
  if (strip0Ready && hit(strip[0], p)) tapStrip0();
  if (strip1Ready && hit(strip[1], p)) tapStrip1();
  if (strip0PullReady && hit(strip[0], p)) pullStrip0();
  if (strip1PullReady && hit(strip[1], p)) pullStrip1();
  if (machineButtonReady && hit(machineBtn, p)) tapMachineButton();
  if (machineReady && hit(machine, p)) tapMachine();
}

// Stage 2: the cucumber slices go on the eyes and the shower comes in.
void GamePlaySceneSpa::tapPlate() {
  plateReady = false;
  playOnLayout("cucumberApplied");
  playEffect("flower-decoration/touch-on-flowers.mp3");
  if (cucumber[0]) cucumber[0]->runAction(act::sequence({act::wait(0.5f), act::fadeIn(0.5f)}));
  if (cucumber[1]) cucumber[1]->runAction(act::sequence({act::wait(0.6f), act::fadeIn(0.5f)}));
  background_->runAction(act::sequence({
      act::wait(1.5f),
      act::call([this] {
        burst_->restart();
        playOnLayout("showerMovesIn");
      }),
      act::wait(1.0f),
      act::call([this] {
        simpleScale(shower, 1, 0.8f);
        showerReady = true;
        playEffect("spa-scene/speaking/shower.mp3");
      }),
  }));
}

// Stage 3: the shower washes the scrub off and leaves the face wet.
void GamePlaySceneSpa::tapShower() {
  showerReady = false;
  shower->stopAllActions();
  shower->setScale(1);
  playOnLayout("showerWorks");
  playEffect("spa-scene/shower.mp3", true);
  if (faceDrops) faceDrops->runAction(act::fadeIn(5.0f));
  if (scrub) scrub->runAction(act::fadeOut(5.0f));
  background_->runAction(act::sequence({
      act::wait(5.0f),
      act::call([this] {
        stopAllEffect();
        burst_->restart();
      }),
      act::wait(0.6f),
      act::call([this] {
        towelButtonReady = true;
        playOnLayout("towelbtnBlinks", true);
        playEffect("spa-scene/speaking/towel.mp3");
      }),
  }));
}

// Stage 4: the towel comes out of its button.
void GamePlaySceneSpa::tapTowelButton() {
  towelButtonReady = false;
  playOnLayout("towelMovesIn");
  playEffect("selection.mp3");
  background_->runAction(act::sequence({
      act::wait(1.0f),
      act::call([this] {
        simpleScale(towel, 1, 0.8f);
        towelReady = true;
      }),
  }));
}

// Stage 7: the first strip goes on the left arm; the second comes in.
void GamePlaySceneSpa::tapStrip0() {
  strip0Ready = false;
  strip[0]->stopAllActions();
  strip[0]->setScale(1);
  playEffect("selection.mp3");
  playOnLayout("strip0Applied");
  background_->runAction(act::sequence({
      act::wait(1.0f),
      act::call([this] {
        burst_->restart();
        playOnLayout("strip1MovesIn");
      }),
      act::wait(1.0f),
      act::call([this] {
        wobble(strip[1]);
        strip1Ready = true;
      }),
  }));
}

// Stage 8: the second strip goes on the right arm; the wax sets into both strips.
void GamePlaySceneSpa::tapStrip1() {
  strip1Ready = false;
  strip[1]->stopAllActions();
  strip[1]->setScale(1);
  playEffect("selection.mp3");
  playOnLayout("strip1Applied");
  background_->runAction(act::sequence({
      act::wait(1.0f),
      act::call([this] { burst_->restart(); }),
      act::wait(1.0f),
      act::call([this] {
        for (Node* s : strip) {
          if (auto* picture = dynamic_cast<Sprite*>(s)) picture->setPicture("strips.png");
        }
        if (leftWax) leftWax->runAction(act::fadeOut(1.0f));
        if (rightWax) rightWax->runAction(act::fadeOut(1.5f));
      }),
      act::wait(1.5f),
      act::call([this] {
        burst_->restart();
        moveHintHand(kHandOnStrip0);
        strip0PullReady = true;
      }),
  }));
}

// Stage 9: the first strip is pulled off to the left.
void GamePlaySceneSpa::pullStrip0() {
  strip0PullReady = false;
  parkHintHand();
  playEffect(kStripSound);
  strip[0]->runAction(act::sequence({
      act::moveBy(0.5f, {0, 50}),
      act::ease(act::moveBy(1.0f, {-700, 0}), Ease::BackIn),
      act::call([this] {
        burst_->restart();
        moveHintHand(kHandOnStrip1);
        strip1PullReady = true;
      }),
  }));
}

// Stage 10: the second strip is pulled off to the right, the arms go, the bride moves
// and the groom drops by; then the trimmer button comes in.
void GamePlaySceneSpa::pullStrip1() {
  strip1PullReady = false;
  parkHintHand();
  playEffect(kStripSound);
  strip[1]->runAction(act::sequence({
      act::moveBy(0.5f, {0, 50}),
      act::ease(act::moveBy(1.0f, {700, 0}), Ease::BackIn),
      act::call([this] {
        burst_->restart();
        if (leftHand) leftHand->runAction(act::fadeOut(0.5f));
        if (rightHand) rightHand->runAction(act::fadeOut(0.5f));
      }),
      act::wait(0.5f),
      act::call([this] { playOnLayout("bowlMovesOut"); }),
      act::wait(1.0f),
      act::call([this] {
        burst_->restart();
        playOnLayout("girlMoves");
      }),
      act::wait(1.0f),
      act::call([this] { groomVisit(); }),
      act::wait(6.0f),
      act::call([this] {
        burst_->restart();
        playOnLayout("machineBtnMovesIn");
      }),
      act::wait(1.0f),
      act::call([this] {
        ScalingWithBounce(machineBtn);
        machineButtonReady = true;
        playEffect("spa-scene/speaking/remove-leg-hairs.mp3");
      }),
  }));
}

// The groom peeks in, comes to her side, hurries her with the bubble and leaves.
void GamePlaySceneSpa::groomVisit() {
  if (boy) {
    boy->runAction(act::sequence({
        act::ease(act::moveTo(1.0f, kGroomPeek), Ease::BackOut),
        act::call([this] { boyTimeline->play("other", false); }),
        act::wait(2.3f),
        act::ease(act::moveTo(1.0f, kGroomBeside), Ease::BackOut),
        act::call([this] { boyTimeline->playFrames(0, 90, false); }),
        act::wait(3.0f),
        act::moveTo(0.5f, kGroomGone),
    }));
  }
  if (popUp1) {
    popUp1->runAction(act::sequence({
        act::wait(4.5f),
        act::call([this] { bubbleTimeline->playFrames(0, 135, false); }),
        act::wait(1.0f),
        act::call([this] { playEffect("hurry.mp3"); }),
    }));
  }
}

// Stage 11: the close-up of the legs and the trimmer.
void GamePlaySceneSpa::tapMachineButton() {
  machineButtonReady = false;
  machineBtn->stopAllActions();
  machineBtn->setScale(1);
  playOnLayout("screenZooms");
  playEffect("selection.mp3");
  background_->runAction(act::sequence({
      act::wait(1.0f),
      act::call([this] { playOnLayout("trimmerMovesIn"); }),
      act::wait(1.0f),
      act::call([this] {
        wobble(machine);
        machineReady = true;
      }),
  }));
}

// Stage 12: the trimmer works over the legs, then the level is done.
void GamePlaySceneSpa::tapMachine() {
  machineReady = false;
  machine->stopAllActions();
  machine->setRotation(0);
  playOnLayout("trimmerWorks");
  playEffect("hair-remove.mp3", true);
  background_->runAction(act::sequence({
      act::wait(9.0f),
      act::call([this] {
        stopAllEffect();
        burst_->restart();
      }),
      act::wait(1.0f),
      act::call([this] { playOnLayout("screenZoomsOut"); }),
      act::wait(1.0f),
      act::call([this] {
        burst_->restart();
        playEffect("completion.mp3");
        runEndingSequence();
      }),
  }));
}

// ---------------------------------------------------------------- drags

void GamePlaySceneSpa::activityTouchMoved(Vec2 p) {
  if (toolHeld && scrubReady) {
    scrubBrush->setPosition(p);
    moveHintHand(kHandOnFace);
    if (overlap(scrubBrush, faceRect)) {
      parkHintHand();
      scrubBrush->setRotation(-180);
      // One step per move event over the face, however far the finger went.
      if (scrub) stepOpacity(scrub, +1);
      if (!rubSoundOn) {
        rubSoundOn = true;
        playEffect(kWaxApply, true);
      }
      if (scrub && scrub->opacity() > kScrubbedOpacity) scrubDone();
    } else {
      rubSoundOn = false;
      stopAllEffect();
    }
  }

  if (towelHeld && towelReady) {
    towel->setPosition(p);
    moveHintHand(kHandOnFace);
    if (overlap(towel, faceRect)) {
      parkHintHand();
      if (faceDrops) stepOpacity(faceDrops, -1);
      if (!rubSoundOn) {
        rubSoundOn = true;
        playEffect("spa-scene/towel.mp3", true);
      }
      if (faceDrops && faceDrops->opacity() < kDriedOpacity) towelDone();
    } else {
      rubSoundOn = false;
      stopAllEffect();
    }
  }

  if (toolHeld && waxReady) {
    waxBrush->setPosition(p);
    moveHintHand(kHandOnArms);
    if (overlap(waxBrush, dummrRect1)) {
      parkHintHand();
      if (leftWax) stepOpacity(leftWax, +1);
      if (rightWax) stepOpacity(rightWax, +1);
      if (!rubSoundOn) {
        rubSoundOn = true;
        playEffect(kWaxApply, true);
        wobble(rightHand);
        wobble(rightWax);
      }
      if ((leftWax && leftWax->opacity() > kWaxedOpacity) || (rightWax && rightWax->opacity() > kWaxedOpacity)) {
        waxDone();
      }
    } else {
      // The wax lies still with the arm, so coming back starts one wobble, not a second.
      stopWaxWobble();
      rubSoundOn = false;
      stopAllEffect();
    }
  }
}

void GamePlaySceneSpa::scrubDone() {
  rubSoundOn = false;
  stopAllEffect();
  burst_->restart();
  toolHeld = false;
  scrubReady = false;
  scrub->setOpacity(255);
  scrubBrush->setRotation(0);
  scrubBrush->runAction(act::sequence({
      act::moveTo(0.5f, kScrubBrushHome),
      act::call([this] {
        playOnLayout("cucumberPlateAnimation", true);
        plateReady = true;
      }),
  }));
}

void GamePlaySceneSpa::towelDone() {
  towelHeld = false;
  towelReady = false;
  burst_->restart();
  faceDrops->setOpacity(0);
  rubSoundOn = false;
  stopAllEffect();
  for (Node* slice : cucumber) {
    if (slice) slice->runAction(act::fadeOut(0.6f));
  }
  towel->runAction(act::sequence({
      act::moveBy(1.0f, {700, 0}),
      act::call([this] { playOnLayout("btnsMOvesOut"); }),
      act::wait(1.0f),
      act::call([this] {
        burst_->restart();
        playOnLayout("waterBowlMovesIn");
      }),
      act::wait(1.0f),
      act::call([this] { playOnLayout("brushMovesIn"); }),
      act::wait(1.0f),
      act::call([this] {
        simpleScale(waxBrush, 1, 0.8f);
        waxReady = true;
        playEffect("spa-scene/speaking/mask-use.mp3");
      }),
  }));
}

void GamePlaySceneSpa::waxDone() {
  rubSoundOn = false;
  stopWaxWobble();
  stopAllEffect();
  waxReady = false;
  toolHeld = false;
  if (leftWax) leftWax->setOpacity(255);
  if (rightWax) rightWax->setOpacity(255);
  burst_->restart();
  playEffect("spa-scene/speaking/when-hand-hairs-remove-done.mp3");
  waxBrush->runAction(act::sequence({
      act::moveBy(0.5f, {0, 50}),
      act::ease(act::moveBy(1.0f, {-700, 0}), Ease::BackIn),
      act::call([this] { playOnLayout("strip0MovesIn"); }),
      act::wait(1.0f),
      act::call([this] {
        wobble(strip[0]);
        strip0Ready = true;
      }),
  }));
}

// ---------------------------------------------------------------- releases

void GamePlaySceneSpa::activityTouchEnded(Vec2) {
  if (toolHeld && scrubReady && scrub && scrub->opacity() <= kScrubbedOpacity) {
    toolHeld = false;
    scrubReady = false;
    scrubBrush->setRotation(0);
    parkHintHand();
    rubSoundOn = false;
    stopAllEffect();
    // The scrub stays as far as it got; the next drag goes on from there.
    scrubBrush->runAction(act::sequence({
        act::moveTo(0.5f, kScrubBrushHome),
        act::call([this] {
          scrubReady = true;
          playOnLayout("scurbBrushAnimation", true);
        }),
    }));
  }

  if (towelHeld && towelReady && faceDrops && faceDrops->opacity() >= kDriedOpacity) {
    towelHeld = false;
    towelReady = false;
    rubSoundOn = false;
    stopAllEffect();
    parkHintHand();
    towel->runAction(act::sequence({
        act::moveTo(0.5f, kTowelHome),
        act::call([this] {
          towelReady = true;
          simpleScale(towel, 1, 0.8f);
        }),
    }));
  }

  if (toolHeld && waxReady && !(leftWax && leftWax->opacity() > kWaxedOpacity) &&
      !(rightWax && rightWax->opacity() > kWaxedOpacity)) {
    toolHeld = false;
    waxReady = false;
    rubSoundOn = false;
    stopWaxWobble();  // a brush let go over the arm leaves the arm still
    stopAllEffect();
    parkHintHand();
    waxBrush->runAction(act::sequence({
        act::moveTo(0.5f, kWaxBrushHome),
        act::call([this] {
          simpleScale(waxBrush, 1, 0.8f);
          waxReady = true;
        }),
    }));
  }
}
