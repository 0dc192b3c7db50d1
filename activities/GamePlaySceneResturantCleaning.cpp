/*
 * Drives the level as a line of stages in which finishing one brings in the next. The constructor
 * ties the public readings to live state, and init finds the nodes, builds the garbage drag and
 * the sponge rub, and fills the stage table. A stage's handler queues a chain of animations,
 * sounds and waits, and the arm at its end opens the next stage, so a chain that lost its arm
 * could stall the level. The intro opens the garbage stage in the same way, and the magic stick's
 * chain closes the level with the ending sequence.
 */
#include "activities/GamePlaySceneResturantCleaning.h"

#include <initializer_list>

#include "engine/actions.h"
#include "engine/layout.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/timeline.h"

using namespace petal;

namespace {

constexpr const char* kGermsDoneVoice = "restaurant-cleaning/speaking/when-germs-killing-done.mp3";
// Played twice in the level: after the vacuum cleaner has run and again when the dirty spot is
// wiped.
constexpr const char* kWiperDoneVoice = "restaurant-cleaning/speaking/when-wiper-done.mp3";

}  // namespace

Scene* GamePlaySceneResturantCleaning::createScene() { return createActivityScene<GamePlaySceneResturantCleaning>(); }

GamePlaySceneResturantCleaning* GamePlaySceneResturantCleaning::create(PhysicsWorld* world) {
  return createScreen<GamePlaySceneResturantCleaning>(world);
}

// The readings are lambdas that look at the stages, the drag and the sponge when they are asked,
// so nothing has to be kept in step by hand. garbageDrag and sponge are still null here and are
// filled in init, so the garbage, brushHeld and spongeSoundOn readings may be used only after init
// has got that far.
GamePlaySceneResturantCleaning::GamePlaySceneResturantCleaning() : ActivityScene(3) {
  for (int i = 0; i < 6; ++i) {
    // True needs all three: the garbage stage is live, the piece is not in the bin, and it is not
    // on its way back to its home spot.
    garbageReady[i] = {[this, i] {
      return live(Stage::Garbage) && !garbageDrag->delivered(i) && !garbageDrag->flyingHome(i);
    }};
    garbageBinned[i] = {[this, i] { return garbageDrag->delivered(i); }};
  }
  garbageHeld = {[this] { return garbageDrag->busy(); }};
  selectedGarbage = {[this] { return garbageDrag->selected(); }};
  chairReady = liveness(Stage::Chair);
  cleanerReady = liveness(Stage::Cleaner);
  brushReady = liveness(Stage::Sponge);
  brushHeld = {[this] { return sponge->held(); }};
  spongeSoundOn = {[this] { return sponge->soundOn(); }};
  for (int n = 0; n < 2; ++n) {
    // Both sprays use the one bottle node, and both lines the one pencil, so the stage alone tells
    // the first use from the second.
    sprayReady[n] = {[this, n] { return live(n == 0 ? Stage::Spray0 : Stage::Spray1); }};
    pencilReady[n] = {[this, n] { return live(n == 0 ? Stage::Pencil0 : Stage::Pencil1); }};
  }
  stickReady = liveness(Stage::Stick);
}

bool GamePlaySceneResturantCleaning::init(PhysicsWorld* world) {
  // The base goes first because the lookups below start from background_.
  if (!ActivityScene::init(world)) return false;
  Node* root = background_;

  for (int i = 0; i < 6; ++i) {
    // The index builds both names: piece 2 is the node "garbage2" with the timeline file
    // "resturantCleaning/garbage2.csb".
    garbage[i] = childPath(root, {numbered("garbage", i).c_str()});
    garbageTimeline[i] = attachTimeline(garbage[i], numbered("resturantCleaning/garbage", i, ".csb").c_str());
  }
  lamp = childPath(root, {"lamp"});
  attachTimeline(lamp, "mainPage/lampAnim.csb")->play("lampAnimation", true);

  dustBinBack = childPath(root, {"dustBinBack"});
  chair = childPath(root, {"chair"});
  cleaner = childPath(root, {"cleaner"});
  dirtySpot = childPath(root, {"dust1"});
  spray = childPath(root, {"spray"});
  pencil = childPath(root, {"pencil"});
  stick = childPath(root, {"stick"});

  bride = childPath(root, {"girl"});
  brideTimeline = attachTimeline(bride, "skeleton/girl/girlSkeleton.csb");
  introPopup = childPath(root, {"popUp"});
  introPopupTimeline = attachTimeline(introPopup, "resturantCleaning/cleanIt.csb");

  girlLens = addSkeletonEye(bride, girlLensHome);

  spongeBrush = childPath(root, {"cleanBrush"});
  // Looked up under the brush, so spongeBrush must be found first. The dirt then travels with the
  // brush and only needs showing and hiding.
  spongeDirt = childPath(spongeBrush, {"dust"});
  binFront = childPath(root, {"front1"});

  // The pieces share the bin as target and the same hint position; only the home differs. They go
  // in by index, so the i handed to the callbacks below also indexes garbage and garbageTimeline.
  std::vector<DragPiece> pieces;
  for (int i = 0; i < 6; ++i)
    pieces.push_back({.node = garbage[i], .home = kGarbageHome[i], .target = dustBinBack, .hand = kHandOnBin});
  // Built before setStages because the table takes the finished object. While a piece is carried
  // the bin's front is hidden, and binGarbage shows it again when the piece is at the mouth.
  garbageDrag = trigger<Drag>(std::move(pieces), DragRules{
      .picked = [this](int i) {
        playEffect("selection.mp3");
        // All six animations stop at frame 0 on a pickup, not just the chosen piece's. They start
        // again when the piece is back home or has dropped into the bin.
        for (Timeline* timeline : garbageTimeline) timeline->pauseAt(0);
        // Order 2 stays below the 3 that binGarbage gives the bin's front, so the piece falls
        // behind the front and not over it.
        garbage[i]->setLocalZOrder(2);
      },
      .carried = [this](int) { if (binFront) binFront->setVisible(false); },
      .reached = [this](int i) { binGarbage(i); },
      .home = [this](int) { playGarbageAnimations(true); },
      .allIn = [this] {
        steps(background_)
            .sound("restaurant-cleaning/speaking/2.mp3")
            .play("binMoves")
            .wait(1.0f)
            .play("chairAnimation", true)
            .arm(Stage::Chair);
      },
  });
  // The negative step makes rubbing fade the spot, which is both the area to rub and the mark that
  // changes. An opacity of 100 is not yet done, 99 is. Picking the brush up freezes the root
  // timeline on the held frame, and rearming starts the blinking again.
  sponge = trigger<Rub>(RubRules{
      .tool = spongeBrush,
      .area = dirtySpot,
      .marks = {dirtySpot},
      .step = -1,
      .doneAt = kWipedOpacity,
      .loop = "restaurant-cleaning/sponge-cleaning.mp3",
      .hand = kHandOnDirtySpot,
      .home = [] { return kBrushHome; },
      .picked = [this] { backgroundTimeline_->pauseAt(kBrushHeldFrame); },
      .over = [this] { if (spongeDirt) spongeDirt->setVisible(true); },
      .letGo = [this] { if (spongeDirt) spongeDirt->setVisible(false); },
      .rearmed = [this] { backgroundTimeline_->play("brushBlinks", true); },
      .done = [this] { wipeDone(); },
  });

  // Handlers are only stored here and run when their stage is completed. Inside a chain the order
  // is the timing: what stands after a wait happens that much later, so the next stage cannot be
  // armed before its tool has had time to move in.
  setStages({
      {Stage::Garbage, garbageDrag},
      {Stage::Chair, trigger<Tap>(chair, [this] {
         // The waits add up to 2.5 seconds, 1.5 for the chair and 1 for the cleaner to move in,
         // before the blinking starts.
         steps(background_)
             .play("chairSets")
             .sound("selection.mp3")
             .wait(1.5f)
             .sound("restaurant-cleaning/speaking/1.mp3")
             .sound("restaurant-cleaning/chair-on-position.mp3")
             .play("vaccumMovesIn")
             .wait(1.0f)
             .play("vaccumBlinks", true)
             .arm(Stage::Cleaner);
       })},
      {Stage::Cleaner, trigger<Tap>(cleaner, [this] {
         // The cleaner's sound loops, so stopSounds has to end it after the 2.5 seconds of
         // cleaning, and the voice line comes after that stop. With the three later waits the
         // sponge is armed after 5.5 seconds.
         steps(background_)
             .play("vaccumCleanUp")
             .sound("selection.mp3")
             .sound("restaurant-cleaning/cleaner-sound.mp3", true)
             .wait(2.5f)
             .stopSounds()
             .burst()
             .wait(1.0f)
             .sound(kWiperDoneVoice)
             .play("vaccumMovesOut")
             .wait(1.0f)
             .play("brushMovesIn")
             .wait(1.0f)
             .play("brushBlinks", true)
             .arm(Stage::Sponge);
       })},
      {Stage::Sponge, sponge},
      {Stage::Spray0, trigger<Tap>(spray, [this] {
         // sprayGerms returns its main chain, so the blinking and the arm follow 3.6 seconds after
         // the tap, while the voice speaks at 1.16.
         sprayGerms(0, 1.16f, 3.6f).play("sprayBlink1", true).arm(Stage::Spray1);
       })},
      {Stage::Spray1, trigger<Tap>(spray, [this] {
         // After 4 seconds of spraying, four one-second waits take the bottle out, close the germ
         // view, open the second zoom and bring the pencil in, so Pencil0 is armed after 8
         // seconds.
         sprayGerms(1, 1.3f, 4.0f)
             .sound("completion.mp3")
             .play("sprayMovesOut")
             .wait(1.0f)
             .play("germScreenZoomsOut")
             .wait(1.0f)
             .burst()
             .play("zoom2ZoomsIn")
             .wait(1.0f)
             .play("pencilMovesIn")
             .wait(1.0f)
             .pulse(pencil)
             .arm(Stage::Pencil0);
       })},
      {Stage::Pencil0, trigger<Tap>(pencil, [this] {
         // drawLine settles the pencil and leaves its looping sound on, so both the stop and a new
         // pulse are added here.
         drawLine(0, 2.0f).stopSounds().burst().pulse(pencil).arm(Stage::Pencil1);
       })},
      {Stage::Pencil1, trigger<Tap>(pencil, [this] {
         drawLine(1, 10.1f)
             .burst()
             .stopSounds()
             .play("pencilMovesOut")
             .wait(1.0f)
             .burst()
             .play("stickMovesIn")
             .wait(1.0f)
             .pulse(stick)
             .arm(Stage::Stick);
       })},
      {Stage::Stick, trigger<Tap>(stick, [this] {
         // The last stage arms nothing. Its waits of 4, 1.3 and 1.5 seconds let the cloth be laid
         // before the ending starts after 6.8.
         steps(background_)
             .settle(stick)
             .play("stickDrawsCloth")
             .sound("selection.mp3")
             .wait(4.0f)
             .sound("restaurant-cleaning/magic-stick-working-done.mp3")
             .play("thingsMoveOut")
             .wait(1.3f)
             .burst()
             .play("tableClothMoves")
             .wait(1.5f)
             .call([this] { runEndingSequence(); });
       })},
  });
  // The layout keeps the cleaner and the sponge out of reach until they move in.
  arm(Stage::Cleaner);
  arm(Stage::Sponge);
  return true;
}

// ---------------------------------------------------------------- intro

void GamePlaySceneResturantCleaning::firstStep() {
  playEffect("restaurant-cleaning/speaking/start.mp3");
  // The bride walks in on her own chain, beside the popup's: she sets off at 0.3 seconds, arrives
  // at 0.8 and smiles in a loop, before the popup sounds at 1.1.
  steps(bride).wait(0.3f).run(act::moveTo(0.5f, kBrideSpot)).play(brideTimeline, "smiling", true);
  steps(introPopup)
      .wait(1.1f)
      .sound("popup-come.mp3")
      .playFrames(introPopupTimeline, 0, 190)
      .wait(1.0f)
      .sound("restaurant-cleaning/popup.mp3")
      .wait(5.3f)
      .play("basketMovesIn")
      .call([this] {
        // The garbage can be picked up only 1.16 seconds after the basket starts to move, together
        // with the start of its animations.
        steps(background_)
            .wait(1.16f)
            .call([this] { playGarbageAnimations(true); })
            .arm(Stage::Garbage);
      });
}

void GamePlaySceneResturantCleaning::playGarbageAnimations(bool binnedToo) {
  // With true all six animations play without asking the drag. With false the delivered pieces are
  // left out: if only piece 3 is in the bin, 0, 1, 2, 4 and 5 play.
  for (int i = 0; i < 6; ++i) {
    if (binnedToo || !garbageDrag->delivered(i)) garbageTimeline[i]->play(numbered("garbage", i, "Animation"), true);
  }
}

// ---------------------------------------------------------------- stages

void GamePlaySceneResturantCleaning::binGarbage(int i) {
  Node* piece = garbage[i];
  playEffect("restaurant-cleaning/put-in-dustbin.mp3");
  // The two long pieces would stick out of the bin at full size.
  if (i == 1 || i == 3) piece->setScale(0.5f, 0.5f);
  // The piece needs half a second to reach the mouth, then sinks and shrinks to nothing over 1.5
  // seconds, turning once during the first of them. With the short wait, the drag hears of the
  // landing after 2.2 seconds.
  steps(piece)
      .run(act::moveTo(0.5f, kBinMouth))
      .call([this] {
        if (!binFront) return;
        binFront->setLocalZOrder(3);
        binFront->setVisible(true);
      })
      .run(act::spawn({act::moveBy(1.5f, {100, -100}), act::scaleTo(1.5f, 0.0f), act::rotateBy(1.0f, 360)}))
      .run(act::hide())
      .wait(0.2f)
      .call([this] {
        // Tells the drag that the drop is over, then restarts the animations that the pickup had
        // paused, without the delivered pieces.
        garbageDrag->landed();
        playGarbageAnimations(false);
      });
}

void GamePlaySceneResturantCleaning::wipeDone() {
  playEffect(kWiperDoneVoice);
  if (spongeDirt) spongeDirt->setVisible(false);
  // The chain runs on the brush because its first step slides the brush 800 to the right. The
  // slide and the waits take 3.3 seconds, in which the germ view opens and the bottle comes in.
  steps(spongeBrush)
      .run(act::ease(act::moveBy(1.0f, {800, 0}), Ease::BackOut))
      .burst()
      .wait(0.3f)
      .sound("popup-come.mp3")
      .play("germScreenZooms")
      .wait(1.0f)
      .play("sprayMovesIn", true)
      .wait(1.0f)
      .play("sprayBlink0", true)
      .arm(Stage::Spray0);
}

Steps GamePlaySceneResturantCleaning::sprayGerms(int n, float voiceAfter, float doneAfter) {
  // Two chains run side by side: this one sprays and speaks, the other ends the spray and is
  // handed back. doneAfter must be larger than voiceAfter, or stopSounds would come before the
  // looping germs1.mp3 starts and leave it playing.
  steps(this)
      .play(numbered("sprayKillsGerm", n))
      .sound("spray-bottle.mp3", true)
      .wait(voiceAfter)
      .sound(kGermsDoneVoice)
      .sound("germs1.mp3", true);
  Steps done = steps(background_);
  done.wait(doneAfter).stopSounds().burst();
  return done;
}

Steps GamePlaySceneResturantCleaning::drawLine(int n, float doneAfter) {
  Steps done = steps(background_);
  // Settles the pencil's pulse before the line is drawn. The pencil sound loops and is not stopped
  // here, so the caller has to add stopSounds to the returned chain.
  done.settle(pencil).play(numbered("drawsLine", n)).sound("Pencil.mp3", true).wait(doneAfter);
  return done;
}
