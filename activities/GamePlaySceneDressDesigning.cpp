/*
 * Takes the player through making a dress as a chain of stages: two pencil strokes, three cuts,
 * the stick, six dragged decorations, a colour, the painting, the sewing machine and the cloth.
 * firstStep arms the first stage, and from then on the steps started by one stage lead to arming
 * the next. init finds the nodes, while activityEntered builds the stages. The drag trigger is
 * also kept in decorations, whose record of delivered pieces decides which tray pieces sway and
 * when the colours come in.
 */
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

GamePlaySceneDressDesigning::GamePlaySceneDressDesigning() : ActivityScene(7) {
  for (int i = 0; i < 6; ++i) {
    // Reads as one piece's state, but writing to it arms or disarms the Decorations stage as a
    // whole. decorations is assigned in activityEntered, so these readings are for use after
    // entry.
    pieceReady[i] = {[this, i] {
      return live(Stage::Decorations) && !decorations->delivered(i) && !decorations->flyingHome(i);
    }, liveness(Stage::Decorations).write};
    piecePlaced[i] = {[this, i] { return decorations->delivered(i); }};
  }
}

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
  // Each decoration exists three times: gridItem lies in the tray, items is the copy that is
  // carried, and ondress, under Zoom, is shown once the piece has landed.
  for (int i = 0; i < 6; ++i) {
    gridItem[i] = childPath(root, {numbered("gridItem", i).c_str()});
    items[i] = childPath(root, {numbered("items", i).c_str()});
    ondress[i] = childPath(root, {"Zoom", numbered("ondress", i).c_str()});
  }
  for (int c = 0; c < 5; ++c) color[c] = childPath(root, {numbered("color", c).c_str()});
  coloredPart = childPath(root, {"Zoom", "coloredPart"});

  girlLens = addSkeletonEye(girl, girlLensHome);
  // The boy's bones have other names than the ones addSkeletonEye looks for, so his pupil is found
  // and added by hand.
  boyLens = childPath(boy, {"mainBone", "headBone", "lenzBone", "lenz"});
  if (boyLens) boyLensHome = boyLens->position();
  addEye(boyLens, boyLensHome);
  return true;
}

// The decorations land where the hint hand marks their spot on the dress, and the hand
// is made when the screen is entered: so are the stages.
void GamePlaySceneDressDesigning::activityEntered() {
  std::vector<DragPiece> pieces;
  for (int i = 0; i < 6; ++i) {
    pieces.push_back(
        {.node = gridItem[i], .home = kTrayPlace[i], .target = hintHand_, .carried = items[i], .hand = kDressPlace[i]});
  }
  decorations = trigger<Drag>(std::move(pieces), DragRules{
      .picked = [this](int i) {
        // The whole tray is steadied, then tray piece i is swapped for its carried copy. The home
        // rule below undoes the swap and sets the tray swaying again.
        stepIndex = i;
        playEffect("dress-making/drag-item-on-place.mp3");
        for (Node* piece : gridItem) steps(this).steady(piece);
        if (items[i]) items[i]->setVisible(true);
        gridItem[i]->setVisible(false);
      },
      .reached = [this](int i) { placePiece(i); },
      .home = [this](int i) {
        if (items[i]) items[i]->setVisible(false);
        if (gridItem[i]) gridItem[i]->setVisible(true);
        swayTray();
      },
  });
  brush = trigger<Rub>(RubRules{
      .tool = colorBrush,
      .area = colorIt,
      .marks = {coloredPart},
      .step = +1,
      .doneAt = kPaintedOpacity,
      .loop = "dress-making/colour-brush.mp3",
      .home = [this] { return overPot(selectedColour); },
      .restAtHome = 1.0f,
      .picked = [this] { colorBrush->stopAllActions(); },
      .following = [this](Vec2) {
        colorBrush->setRotation(kBrushRotation);
        if (colorIt) moveHintHand({colorIt->position().x, colorIt->position().y + 15});
      },
      .letGo = [this] {
        moveHintHand(kHandAfterBrush);
        colorBrush->stopAllActions();
      },
      .rearmed = [this] { shake(colorBrush); },
      .done = [this] {
        burst_->restart();
        steps(colorBrush)
            .run(act::moveBy(0.5f, {700, 0}))
            .play("thingsMoveOut")
            .wait(2.6f)
            .burst()
            .play("machineMovesIn")
            .wait(1.0f)
            .play("clothMovesIn")
            .wait(1.0f)
            .burst()
            .call([this] { moveHintHand(kHandOnMachine); })
            .arm(Stage::Machine);
      },
  });

  setStages({
      {Stage::Pencil0, trigger<Tap>(pencil, [this] {
         drawStroke(0).call([this] { stepIndex = 1; }).sway(pencil).arm(Stage::Pencil1);
       })},
      {Stage::Pencil1, trigger<Tap>(pencil, [this] {
         // stepIndex goes back to 0 because the cuts are counted from 0 again.
         drawStroke(1).call([this] { stepIndex = 0; }).play("oencilMovesOut").call([this] {
           steps(this)
               .wait(1.0f)
               .play("scissormovesIn0")
               .wait(1.0f)
               .play("scissorBlinks0", true)
               .arm(Stage::Scissor0);
         });
       })},
      {Stage::Scissor0, trigger<Tap>(scissor, [this] {
         // Each cut hands over to the next by number: after cut 0, "scissorBlinks1" plays and
         // Scissor1 goes live; after cut 1, the same happens with 2.
         cut(0).call([this] { stepIndex = 1; }).play("scissorBlinks1", true).arm(Stage::Scissor1);
       })},
      {Stage::Scissor1, trigger<Tap>(scissor, [this] {
         cut(1).call([this] { stepIndex = 2; }).play("scissorBlinks2", true).arm(Stage::Scissor2);
       })},
      {Stage::Scissor2, trigger<Tap>(scissor, [this] {
         cut(2)
             .sound("dress-making/speaking/when-dress-cutting-done.mp3")
             .play("scissorMovesOut")
             .call([this] {
               steps(this)
                   .wait(1.0f)
                   .play("stickMovesIn")
                   .wait(1.0f)
                   .play("stickAnimates", true)
                   .arm(Stage::Stick)
                   .sound("dress-making/speaking/when-dress-cutting-done.mp3");
             });
       })},
      {Stage::Stick, trigger<Tap>(stick, [this] {
         // The waits add up to 12.76 s (5.6 + 1 + 6.16) before the decorations can be dragged. The
         // tray starts to sway just before the stage is armed.
         steps(this)
             .play("dressAppears")
             .sound("dress-making/magic-stick-working.mp3", true)
             .wait(5.6f)
             .stopSounds()
             .sound("dress-making/speaking/when-magic-stick-done-working.mp3")
             .burst()
             .play("gridMoves")
             .wait(1.0f)
             .play("gridItemsMove")
             .wait(6.16f)
             .burst()
             .call([this] { swayTray(); })
             .arm(Stage::Decorations);
       })},
      {Stage::Decorations, decorations},
      {Stage::Colours, trigger<Tap>(std::vector<Node*>(std::begin(color), std::end(color)),
                                    [this](int c) { pickColour(c); })},
      {Stage::Brush, brush},
      {Stage::Machine, trigger<Tap>(machine, [this] {
         // The hand was put on the machine when the painting was done and is no longer needed once
         // the machine is tapped.
         parkHintHand();
         steps(this)
             .play("sewingCloth")
             .sound("dress-making/sewing-machine.mp3", true)
             .wait(6.3f)
             .burst()
             .stopSounds()
             .wait(0.4f)
             .play("machineMovesOut")
             .wait(1.0f)
             .play("basketMovesIn")
             .wait(1.0f)
             .arm(Stage::Cloth)
             .play("clothBlinks", true);
       })},
      {Stage::Cloth, trigger<Tap>(clothDone, [this] {
         // The last stage arms nothing; after its sounds it passes control to the frame's ending.
         steps(this)
             .play("clothGoes")
             .sound("dress-making/drag-item-on-place.mp3")
             .wait(2.0f)
             .sound("dress-making/speaking/5.mp3")
             .burst()
             .sound("completion.mp3")
             .call([this] { runEndingSequence(); });
       })},
  });
}

// The shake has no end, so it lasts until stopAllActions, which the brush rules call when the
// brush is picked up and when it is let go. Every 1 s round goes 3 to the right and 3 back, so the
// node does not drift.
void GamePlaySceneDressDesigning::shake(Node* node) {
  if (node) node->runAction(act::forever(act::sequence({act::moveBy(0.5f, {3, 0}), act::moveBy(0.5f, {-3, 0})})));
}

// c must be 0 to 4. A missing pot counts as (0, 0), which gives (0, 40). The brush rules use this
// with selectedColour as the brush's home, so the brush returns to the pot last chosen.
Vec2 GamePlaySceneDressDesigning::overPot(int c) const {
  const Vec2 pot = color[c] ? color[c]->position() : Vec2{};
  return {pot.x, pot.y + 40};
}

// Delivered pieces are skipped because their tray twins are hidden: with 0 and 2 on the dress,
// only 1, 3, 4 and 5 are set swaying.
void GamePlaySceneDressDesigning::swayTray() {
  for (int i = 0; i < 6; ++i) {
    if (!decorations->delivered(i)) steps(this).sway(gridItem[i]);
  }
}

// ---------------------------------------------------------------- introduction

void GamePlaySceneDressDesigning::firstStep() {
  playEffect("dress-making/speaking/start.mp3");
  steps(girl).wait(0.3f).run(act::moveTo(0.5f, kBrideSpot)).play(girlTimeline, "smiling", true);
  // Runs beside the girl's sequence and alone leads to the first stage. Its waits come to 9.6 s
  // (2.1 + 1 + 4.5 + 1 + 1), so the pencil cannot be tapped before then.
  steps(popUp)
      .wait(2.1f)
      .sound("popup-come.mp3")
      .playFrames(popupTimeline, 0, 165)
      .wait(1.0f)
      .sound("wedding-dress/popup.mp3")
      .wait(4.5f)
      .sound("popup-come.mp3")
      .play("screenMovesIn")
      .wait(1.0f)
      .burst()
      .play("pencilMovesIn")
      .wait(1.0f)
      .sway(pencil)
      .arm(Stage::Pencil0)
      .sound("dress-making/speaking/when-draw.mp3");
}

// ---------------------------------------------------------------- stages

Steps GamePlaySceneDressDesigning::drawStroke(int n) {
  // n is 0 or 1. The steps are returned so that each caller can append what differs: the first
  // stroke arms the second, the second brings in the scissors.
  Steps drawn = steps(this);
  // Settling comes first because the pencil was left swaying when its stage was armed. stopSounds
  // follows the wait, so the drawing sound lasts as long as kStrokeTime[n].
  drawn.settle(pencil)
      .sound("Pencil.mp3", true)
      .play(numbered("pencilDrawsLine", n))
      .wait(kStrokeTime[n])
      .stopSounds()
      .burst();
  return drawn;
}

// n is 0 to 2 and picks both the animation and its length in kCutTime. As with drawStroke, the
// caller appends what follows the cut.
Steps GamePlaySceneDressDesigning::cut(int n) {
  Steps done = steps(this);
  done.play(numbered("scissorCuts", n)).sound("scissor-loop.mp3", true).wait(kCutTime[n]).stopSounds().burst();
  return done;
}

void GamePlaySceneDressDesigning::placePiece(int i) {
  // Only the drop that completes the dress brings the colours in, however the flights overlap.
  const bool last = decorations->allDelivered();
  Steps placed = steps(items[i]);
  placed.run(act::moveTo(0.5f, kDressPlace[i]))
      .burst()
      .call([this, i] {
        // The carried copy is hidden and the piece on the dress shown in the same step, so the
        // decoration neither vanishes nor appears twice.
        items[i]->setVisible(false);
        if (ondress[i]) ondress[i]->setVisible(true);
        decorations->landed();
      })
      .sound(numbered("dress-making/speaking/", i, ".mp3"))
      .wait(0.3f)
      .call([this] { swayTray(); });
  // Appended to the last piece's own steps, so the pots come in after it has landed.
  if (last) placed.play("colorsMoveIn").wait(1.0f).call([this] {
    for (Node* pot : color) steps(this).sway(pot);
  }).arm(Stage::Colours);
}

// Colours count from 0 but their pictures from 1: c = 2 loads "scenes/colors/3.png",
// "colors/3.png" and the diary's photo 3. selectedColour is set before the brush goes live, since
// the brush's home depends on it.
void GamePlaySceneDressDesigning::pickColour(int c) {
  selectedColour = c;
  playEffect("dress-making/magic-stick-working.mp3");
  // The cast gives null for a missing node as well as for one that is not a Sprite, and either is
  // then left as it is.
  if (auto* paint = dynamic_cast<Sprite*>(coloredPart)) paint->setPicture(numbered("scenes/colors/", c + 1, ".png"));
  if (auto* shown = dynamic_cast<Sprite*>(colorIt)) shown->setPicture(numbered("colors/", c + 1, ".png"));
  // The diary's photo shows the dress in the colour it was painted.
  if (auto* photo = dynamic_cast<Sprite*>(childPath(diary(), {"dressPhoto"})))
    photo->setPicture(numbered("book3/dressDesigning/photo/", c + 1, ".png"));
  // All five pots were set swaying when the colours came in, so all are settled and not just the
  // chosen one.
  for (Node* pot : color) steps(this).settle(pot, 0.7f);
  burst_->restart();
  if (!colorBrush) return;
  colorBrush->setRotation(kBrushRotation);
  // The brush goes live 1.5 s after the pick (0.5 moving, 1 waiting). Shaking starts last because
  // it moves the brush relative to where it stands, which has to be above the pot by then.
  steps(colorBrush).run(act::moveTo(0.5f, overPot(c))).wait(1.0f).arm(Stage::Brush).call([this] { shake(colorBrush); });
}
