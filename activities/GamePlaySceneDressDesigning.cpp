#include "activities/GamePlaySceneDressDesigning.h"

#include "engine/actions.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/timeline.h"

using namespace petal;

Scene* GamePlaySceneDressDesigning::createScene() { return createActivityScene<GamePlaySceneDressDesigning>(); }

GamePlaySceneDressDesigning* GamePlaySceneDressDesigning::create(PhysicsWorld* world) {
  return createScreen<GamePlaySceneDressDesigning>(world);
}

GamePlaySceneDressDesigning::GamePlaySceneDressDesigning() : ActivityScene(7) {}

bool GamePlaySceneDressDesigning::init(PhysicsWorld* world) {
  if (!ActivityScene::init(world)) return false;
  Node* root = background_;
  backgroundTimeline_->pauseAt(0);

  lamp = childPath(root, {"lamp"});
  attachTimeline(lamp, "mainPage/lampAnim.csb")->play("lampAnimation", true);
  popUp = childPath(root, {"popUp"});
  popupTimeline = attachTimeline(popUp, "pop/modifyDress.csb");
  girl = childPath(root, {"girl"});
  girlTimeline = attachTimeline(girl, "skeleton/girl/girlSkeleton_5.csb");
  boy = childPath(root, {"boy"});
  boyTimeline = attachTimeline(boy, "manSkelton/boySkelton.csb");
  boyTimeline->play("mainAnim", true);

  pencil = childPath(root, {"pencil"});
  scissor = childPath(root, {"scissor0"});
  stick = childPath(root, {"stick"});
  machine = childPath(root, {"machine0"});
  clothDone = childPath(root, {"clothDone"});
  colorBrush = childPath(root, {"colorBrush"});
  colorIt = childPath(root, {"colorIt"});
  for (int i = 0; i < 6; ++i) {
    gridItem[i] = childPath(root, {numbered("gridItem", i).c_str()});
    items[i] = childPath(root, {numbered("items", i).c_str()});
    ondress[i] = childPath(root, {"Zoom", numbered("ondress", i).c_str()});
  }
  for (int c = 0; c < 5; ++c) color[c] = childPath(root, {numbered("color", c).c_str()});
  coloredPart = childPath(root, {"Zoom", "coloredPart"});

  girlLens = childPath(girl, {"centreBone", "faceBone", "lensBone", "lens"});
  if (girlLens) girlLensHome = girlLens->position();
  addEye(girlLens, girlLensHome);
  boyLens = childPath(boy, {"mainBone", "headBone", "lenzBone", "lenz"});
  if (boyLens) boyLensHome = boyLens->position();
  addEye(boyLens, boyLensHome);
  return true;
}

void GamePlaySceneDressDesigning::wobble(Node* node) {
  if (node) node->runAction(act::forever(act::sequence({act::rotateBy(0.5f, 5), act::rotateBy(0.5f, -5)})));
}

void GamePlaySceneDressDesigning::shake(Node* node) {
  if (node) node->runAction(act::forever(act::sequence({act::moveBy(0.5f, {3, 0}), act::moveBy(0.5f, {-3, 0})})));
}

bool GamePlaySceneDressDesigning::allPlaced() const {
  for (bool placed : piecePlaced) {
    if (!placed) return false;
  }
  return true;
}

Vec2 GamePlaySceneDressDesigning::overPot(int c) const {
  const Vec2 pot = color[c] ? color[c]->position() : Vec2{};
  return {pot.x, pot.y + 40};
}

// ---------------------------------------------------------------- introduction

void GamePlaySceneDressDesigning::firstStep() {
  playEffect("dress-making/speaking/start.mp3");
  orLayer(girl)->runAction(act::sequence({
      act::wait(0.3f),
      girl ? act::moveTo(0.5f, kBrideSpot) : nullptr,
      act::call([this] { girlTimeline->play("smiling", true); }),
  }));
  orLayer(popUp)->runAction(act::sequence({
      act::wait(2.1f),
      act::call([this] {
        playEffect("popup-come.mp3");
        popupTimeline->playFrames(0, 165, false);
      }),
      act::wait(1.0f),
      act::call([this] { playEffect("wedding-dress/popup.mp3"); }),
      act::wait(4.5f),
      act::call([this] {
        playEffect("popup-come.mp3");
        backgroundTimeline_->play("screenMovesIn", false);
      }),
      act::wait(1.0f),
      act::call([this] {
        burst_->restart();
        backgroundTimeline_->play("pencilMovesIn", false);
      }),
      act::wait(1.0f),
      act::call([this] {
        wobble(pencil);
        pencilReady[stepIndex] = true;
        playEffect("dress-making/speaking/when-draw.mp3");
      }),
  }));
}

// ---------------------------------------------------------------- touches

void GamePlaySceneDressDesigning::activityTouchBegan(Vec2 p) {
  Timeline* main = backgroundTimeline_;

  if (stepIndex < 2 && pencilReady[stepIndex] && hit(pencil, p)) {
    pencilReady[stepIndex] = false;
    pencil->stopAllActions();
    pencil->setScale(1);
    playEffect("Pencil.mp3", true);
    main->play(numbered("pencilDrawsLine", stepIndex), false);
    runAction(act::sequence({act::wait(kStrokeTime[stepIndex]), act::call([this] { pencilStepEnd(); })}));
  }

  if (stepIndex < 3 && scissorReady[stepIndex] && hit(scissor, p)) {
    scissorReady[stepIndex] = false;
    main->play(numbered("scissorCuts", stepIndex), false);
    playEffect("scissor-loop.mp3", true);
    runAction(act::sequence({act::wait(kCutTime[stepIndex]), act::call([this] { scissorStepEnd(); })}));
  }

  if (stickReady && hit(stick, p)) {
    stickReady = false;
    main->play("dressAppears", false);
    playEffect("dress-making/magic-stick-working.mp3", true);
    runAction(act::sequence({
        act::wait(5.6f),
        act::call([this] {
          stopAllEffect();
          playEffect("dress-making/speaking/when-magic-stick-done-working.mp3");
          burst_->restart();
          backgroundTimeline_->play("gridMoves", false);
        }),
        act::wait(1.0f),
        act::call([this] { backgroundTimeline_->play("gridItemsMove", false); }),
        act::wait(6.16f),
        act::call([this] {
          burst_->restart();
          for (int i = 0; i < 6; ++i) {
            wobble(gridItem[i]);
            pieceReady[i] = true;
          }
        }),
    }));
  }

  for (int i = 0; i < 6; ++i) {
    if (pieceReady[i] && !pieceInHand && hit(gridItem[i], p)) {
      pieceInHand = true;
      stepIndex = i;
      playEffect("dress-making/drag-item-on-place.mp3");
      for (Node* piece : gridItem) {
        if (!piece) continue;
        piece->stopAllActions();
        piece->setRotation(0);
      }
      if (items[i]) items[i]->setVisible(true);
      gridItem[i]->setVisible(false);
      takeTouch();
      return;
    }
  }

  for (int c = 0; c < 5; ++c) {
    if (coloursReady && hit(color[c], p)) {
      coloursReady = false;
      selectedColour = c;
      playEffect("dress-making/magic-stick-working.mp3");
      if (auto* paint = dynamic_cast<Sprite*>(coloredPart)) paint->setPicture(numbered("scenes/colors/", c + 1, ".png"));
      if (auto* shown = dynamic_cast<Sprite*>(colorIt)) shown->setPicture(numbered("colors/", c + 1, ".png"));
      // The diary's photo shows the dress in the colour it was painted.
      if (auto* photo = dynamic_cast<Sprite*>(childPath(diary(), {"dressPhoto"})))
        photo->setPicture(numbered("book3/dressDesigning/photo/", c + 1, ".png"));
      for (Node* pot : color) {
        if (!pot) continue;
        pot->stopAllActions();
        pot->setScale(0.7f);
        burst_->restart();
      }
      if (!colorBrush) continue;
      colorBrush->setRotation(kBrushRotation);
      colorBrush->runAction(act::sequence({
          act::moveTo(0.5f, overPot(c)),
          act::wait(1.0f),
          act::call([this] {
            brushReady = true;
            shake(colorBrush);
          }),
      }));
    }
  }

  if (brushReady && !brushHeld && hit(colorBrush, p)) {
    brushHeld = true;
    colorBrush->stopAllActions();
    playEffect("selection.mp3");
    takeTouch();
    return;
  }

  if (machineReady && hit(machine, p)) {
    machineReady = false;
    parkHintHand();
    main->play("sewingCloth", false);
    playEffect("dress-making/sewing-machine.mp3", true);
    runAction(act::sequence({
        act::wait(6.3f),
        act::call([this] {
          burst_->restart();
          stopAllEffect();
        }),
        act::wait(0.4f),
        act::call([this] { backgroundTimeline_->play("machineMovesOut", false); }),
        act::wait(1.0f),
        act::call([this] { backgroundTimeline_->play("basketMovesIn", false); }),
        act::wait(1.0f),
        act::call([this] {
          clothReady = true;
          backgroundTimeline_->play("clothBlinks", true);
        }),
    }));
  }

  if (clothReady && hit(clothDone, p)) {
    clothReady = false;
    main->play("clothGoes", false);
    playEffect("dress-making/drag-item-on-place.mp3");
    runAction(act::sequence({
        act::wait(2.0f),
        act::call([this] {
          playEffect("dress-making/speaking/5.mp3");
          burst_->restart();
          playEffect("completion.mp3");
          runEndingSequence();
        }),
    }));
  }
}

void GamePlaySceneDressDesigning::pencilStepEnd() {
  stopAllEffect();
  burst_->restart();
  if (stepIndex == 0) {
    stepIndex = 1;
    wobble(pencil);
    pencilReady[1] = true;
    return;
  }
  burst_->restart();
  stepIndex = 0;
  backgroundTimeline_->play("oencilMovesOut", false);
  runAction(act::sequence({
      act::wait(1.0f),
      act::call([this] { backgroundTimeline_->play("scissormovesIn0", false); }),
      act::wait(1.0f),
      act::call([this] {
        backgroundTimeline_->play(numbered("scissorBlinks", stepIndex), true);
        scissorReady[stepIndex] = true;
      }),
  }));
}

void GamePlaySceneDressDesigning::scissorStepEnd() {
  stopAllEffect();
  burst_->restart();
  if (stepIndex < 2) {
    ++stepIndex;
    backgroundTimeline_->play(numbered("scissorBlinks", stepIndex), true);
    scissorReady[stepIndex] = true;
    return;
  }
  playEffect("dress-making/speaking/when-dress-cutting-done.mp3");
  backgroundTimeline_->play("scissorMovesOut", false);
  runAction(act::sequence({
      act::wait(1.0f),
      act::call([this] { backgroundTimeline_->play("stickMovesIn", false); }),
      act::wait(1.0f),
      act::call([this] {
        backgroundTimeline_->play("stickAnimates", true);
        stickReady = true;
        playEffect("dress-making/speaking/when-dress-cutting-done.mp3");
      }),
  }));
}

void GamePlaySceneDressDesigning::activityTouchMoved(Vec2 p) {
  if (pieceInHand && pieceReady[stepIndex]) {
    Node* copy = items[stepIndex];
    if (copy) copy->setPosition(p);
    moveHintHand(kDressPlace[stepIndex]);
    // The hand marks the drop spot on the dress.
    if (overlap(copy, hintHand_)) dropPiece(stepIndex);
  }

  if (brushReady && brushHeld) {
    colorBrush->setPosition(p);
    colorBrush->setRotation(kBrushRotation);
    if (colorIt) moveHintHand({colorIt->position().x, colorIt->position().y + 15});
    if (overlap(colorBrush, colorIt)) {
      parkHintHand();
      // One step per move event over the target, however far the finger went.
      if (coloredPart && coloredPart->opacity() < 255)
        coloredPart->setOpacity(static_cast<uint8_t>(coloredPart->opacity() + 1));
      if (!rubSoundOn) {
        rubSoundOn = true;
        playEffect("dress-making/colour-brush.mp3", true);
      }
      if (coloredPart && coloredPart->opacity() > kPaintedOpacity) paintDone();
    } else {
      rubSoundOn = false;
      stopAllEffect();
    }
  }
}

void GamePlaySceneDressDesigning::dropPiece(int i) {
  pieceReady[i] = false;
  piecePlaced[i] = true;
  parkHintHand();
  // Only the drop that completes the dress brings the colours in, however the flights overlap.
  const bool last = allPlaced();
  items[i]->runAction(act::sequence({
      act::moveTo(0.5f, kDressPlace[i]),
      act::call([this, i] {
        burst_->restart();
        items[i]->setVisible(false);
        if (ondress[i]) ondress[i]->setVisible(true);
        playEffect(numbered("dress-making/speaking/", i, ".mp3"));
        pieceInHand = false;
      }),
      act::wait(0.3f),
      act::call([this, last] {
        for (int k = 0; k < 6; ++k) {
          if (!piecePlaced[k]) wobble(gridItem[k]);
        }
        if (last) backgroundTimeline_->play("colorsMoveIn", false);
      }),
      act::wait(last ? 1.0f : 0.0f),
      act::call([this, last] {
        if (!last) return;
        coloursReady = true;
        for (Node* pot : color) wobble(pot);
      }),
  }));
}

void GamePlaySceneDressDesigning::paintDone() {
  rubSoundOn = false;
  stopAllEffect();
  coloredPart->setOpacity(255);
  brushReady = false;
  brushHeld = false;
  burst_->restart();
  colorBrush->runAction(act::sequence({
      act::moveBy(0.5f, {700, 0}),
      act::call([this] { backgroundTimeline_->play("thingsMoveOut", false); }),
      act::wait(2.6f),
      act::call([this] {
        burst_->restart();
        backgroundTimeline_->play("machineMovesIn", false);
      }),
      act::wait(1.0f),
      act::call([this] { backgroundTimeline_->play("clothMovesIn", false); }),
      act::wait(1.0f),
      act::call([this] {
        burst_->restart();
        moveHintHand(kHandOnMachine);
        machineReady = true;
      }),
  }));
}

void GamePlaySceneDressDesigning::activityTouchEnded(Vec2) {
  if (pieceInHand && pieceReady[stepIndex] && !piecePlaced[stepIndex]) returnPiece(stepIndex);

  if (brushReady && brushHeld) {
    brushHeld = false;
    brushReady = false;
    moveHintHand(kHandAfterBrush);
    rubSoundOn = false;
    stopAllEffect();
    colorBrush->stopAllActions();
    // The paint already on the dress stays.
    colorBrush->runAction(act::sequence({
        act::moveTo(0.5f, overPot(selectedColour)),
        act::wait(1.0f),
        act::call([this] {
          brushReady = true;
          shake(colorBrush);
        }),
    }));
  }
}

void GamePlaySceneDressDesigning::returnPiece(int i) {
  pieceReady[i] = false;
  parkHintHand();
  Node* copy = items[i];
  orLayer(copy)->runAction(act::sequence({
      copy ? act::moveTo(0.5f, kTrayPlace[i]) : nullptr,
      act::call([this, i] {
        if (items[i]) items[i]->setVisible(false);
        if (gridItem[i]) gridItem[i]->setVisible(true);
        pieceInHand = false;
        for (int k = 0; k < 6; ++k) {
          if (piecePlaced[k]) continue;
          pieceReady[k] = true;
          wobble(gridItem[k]);
        }
      }),
  }));
}
