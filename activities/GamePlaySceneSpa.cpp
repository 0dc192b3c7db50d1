/*
 * Leads the bride through a fixed line of spa treatments, some done with a tap and three by
 * rubbing a tool over her until a picture's opacity reaches its goal. Init finds the nodes, builds
 * the rubs and fills the stage table, whose handlers queue animations, sounds and waits and then
 * arm the next stage. Opacity also links stages: the shower fades in the drops that the towel must
 * wipe away, and the wax that was rubbed on is faded out once both strips lie on it. The trimmer's
 * chain closes the level with the ending sequence.
 */
#include "activities/GamePlaySceneSpa.h"

#include "engine/actions.h"
#include "engine/layout.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/timeline.h"

using namespace petal;

namespace {

// Shared by two rubs, the face scrub and the arm wax.
constexpr const char* kWaxApply = "spa-scene/wax-apply.mp3";

}  // namespace

Scene* GamePlaySceneSpa::createScene() { return createActivityScene<GamePlaySceneSpa>(); }

GamePlaySceneSpa* GamePlaySceneSpa::create(PhysicsWorld* world) { return createScreen<GamePlaySceneSpa>(world); }

GamePlaySceneSpa::GamePlaySceneSpa() : ActivityScene(5) {}

bool GamePlaySceneSpa::init(PhysicsWorld* world) {
  if (!ActivityScene::init(world)) return false;
  Node* root = background_;
  // The brush is animated from the start because scrubbing is the first stage. Picking it up
  // pauses this animation, and rearming starts it again.
  backgroundTimeline_->play("scurbBrushAnimation", true);

  lamp = childPath(root, {"lamp"});
  attachTimeline(lamp, "mainPage/lampAnim.csb")->play("lampAnimation", true);
  girl = childPath(root, {"girl"});
  girlTimeline = attachTimeline(girl, "skeleton/girl/girlSkeleton_3.csb");
  popUp1 = childPath(root, {"popUp1"});
  bubbleTimeline = attachTimeline(popUp1, "sPa/hurryUp.csb");
  boy = childPath(root, {"boy"});
  boyTimeline = attachTimeline(boy, "skeleton/boy/boySkeleton_2.csb");

  girlLens = addSkeletonEye(girl, girlLensHome);
  boyLens = addSkeletonEye(boy, boyLensHome);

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
  // The two strips are tapped twice each, once to lay them and once to pull them off, so the stage
  // and not the node decides what a tap does.
  for (int i = 0; i < 2; ++i) strip[i] = childPath(root, {numbered("strip", i).c_str()});
  machineBtn = childPath(root, {"machineBtn"});
  machine = childPath(root, {"machine"});
  // The slices, the drops and the scrub hang under the face bone, so they follow the head when the
  // skeleton moves. The girl must be found before them.
  for (int i = 0; i < 2; ++i) cucumber[i] = childPath(girl, {"centreBone", "faceBone", numbered("cucumber", i).c_str()});
  faceDrops = childPath(girl, {"centreBone", "faceBone", "faceDrops"});
  scrub = childPath(girl, {"centreBone", "faceBone", "scrub"});

  // The positive step makes the scrub appear as the face is rubbed, until kScrubbedOpacity is
  // reached. The brush is turned by -180 over the face and set upright when it is let go.
  scrubRub = trigger<Rub>(RubRules{
      .tool = scrubBrush,
      .area = faceRect,
      .marks = {scrub},
      .step = +1,
      .doneAt = kScrubbedOpacity,
      .loop = kWaxApply,
      .hand = kHandOnFace,
      .home = [] { return kScrubBrushHome; },
      .picked = [this] { backgroundTimeline_->pauseAt(kScrubHeldFrame); },
      .over = [this] { scrubBrush->setRotation(-180); },
      .letGo = [this] { scrubBrush->setRotation(0); },
      .rearmed = [this] { backgroundTimeline_->play("scurbBrushAnimation", true); },
      .done = [this] {
        burst_->restart();
        // Reset here as well as in letGo, since the rub can finish while the brush is still turned
        // over the face.
        scrubBrush->setRotation(0);
        steps(scrubBrush)
            .run(act::moveTo(0.5f, kScrubBrushHome))
            .play("cucumberPlateAnimation", true)
            .arm(Stage::Plate);
      },
  });
  // The opposite of the scrub: each step takes opacity from the drops that the shower faded in.
  // The towel's scaling is a hint to pick it up, so it is settled on the pickup and started again
  // on rearming.
  towelRub = trigger<Rub>(RubRules{
      .tool = towel,
      .area = faceRect,
      .marks = {faceDrops},
      .step = -1,
      .doneAt = kDriedOpacity,
      .loop = "spa-scene/towel.mp3",
      .hand = kHandOnFace,
      .home = [] { return kTowelHome; },
      .picked = [this] { steps(this).settle(towel); },
      .rearmed = [this] { simpleScale(towel, 1, 0.8f); },
      .done = [this] {
        burst_->restart();
        // The slices fade on their own chains while the towel leaves, and are gone before its
        // one-second slide ends.
        for (Node* slice : cucumber) steps(slice).run(act::fadeOut(0.6f));
        // The slide and three one-second waits clear the buttons and bring in the bowl and the
        // brush, so waxing is armed after 4 seconds. The voice line starts just after the arm and
        // does not hold the player up.
        steps(towel)
            .run(act::moveBy(1.0f, {700, 0}))
            .play("btnsMOvesOut")
            .wait(1.0f)
            .burst()
            .play("waterBowlMovesIn")
            .wait(1.0f)
            .play("brushMovesIn")
            .wait(1.0f)
            .call([this] { simpleScale(waxBrush, 1, 0.8f); })
            .arm(Stage::Wax)
            .sound("spa-scene/speaking/mask-use.mp3");
      },
  });
  // One rub raises the wax on both arms. The right hand and its wax sway together from the moment
  // the rubbing sound starts, and every way out of the rub goes through stopWaxWobble so that
  // neither is left tilted.
  waxRub = trigger<Rub>(RubRules{
      .tool = waxBrush,
      .area = dummrRect1,
      .marks = {leftWax, rightWax},
      .step = +1,
      .doneAt = kWaxedOpacity,
      .loop = kWaxApply,
      .hand = kHandOnArms,
      .home = [] { return kWaxBrushHome; },
      .picked = [this] { steps(this).settle(waxBrush); },
      .soundStarted = [this] { steps(this).sway(rightHand).sway(rightWax); },
      // The wax lies still with the arm, so coming back starts one wobble, not a second.
      .off = [this] { stopWaxWobble(); },
      .letGo = [this] { stopWaxWobble(); },  // a brush let go over the arm leaves the arm still
      .rearmed = [this] { simpleScale(waxBrush, 1, 0.8f); },
      .done = [this] {
        // Comes first because the rub can finish in the middle of a sway, and the strips are laid
        // on these arms next.
        stopWaxWobble();
        steps(waxBrush)
            .burst()
            .sound("spa-scene/speaking/when-hand-hairs-remove-done.mp3")
            .run(act::moveBy(0.5f, {0, 50}))
            .run(act::ease(act::moveBy(1.0f, {-700, 0}), Ease::BackIn))
            .play("strip0MovesIn")
            .wait(1.0f)
            .sway(strip[0])
            .arm(Stage::Strip0);
      },
  });

  // The laying and pulling stages must keep their order, since Strip0 and Pull0 listen to the same
  // node, as do Strip1 and Pull1.
  setStages({
      {Stage::Scrub, scrubRub},
      {Stage::Plate, trigger<Tap>(plate, [this] {
         steps(background_)
             .play("cucumberApplied")
             .sound("flower-decoration/touch-on-flowers.mp3")
             .wait(1.5f)
             .burst()
             .play("showerMovesIn")
             .wait(1.0f)
             .call([this] { simpleScale(shower, 1, 0.8f); })
             .arm(Stage::Shower)
             .sound("spa-scene/speaking/shower.mp3");
         // The slices appear beside the main chain, the second a tenth of a second later. They are
         // fully shown at 1.0 and 1.1 seconds, before the 1.5 second wait ends in the burst.
         steps(cucumber[0]).wait(0.5f).run(act::fadeIn(0.5f));
         steps(cucumber[1]).wait(0.6f).run(act::fadeIn(0.5f));
       })},
      {Stage::Shower, trigger<Tap>(shower, [this] {
         steps(background_)
             .settle(shower)
             .play("showerWorks")
             .sound("spa-scene/shower.mp3", true)
             .wait(5.0f)
             .stopSounds()
             .burst()
             .wait(0.6f)
             .arm(Stage::TowelButton)
             .play("towelbtnBlinks", true)
             .sound("spa-scene/speaking/towel.mp3");
         // Both fades last the same 5 seconds as the shower's wait, so the scrub is gone and the
         // drops are full when the water stops. A change to one of the three times needs the other
         // two changed with it.
         steps(faceDrops).run(act::fadeIn(5.0f));
         steps(scrub).run(act::fadeOut(5.0f));
       })},
      {Stage::TowelButton, trigger<Tap>(towelbtn, [this] {
         steps(background_)
             .play("towelMovesIn")
             .sound("selection.mp3")
             .wait(1.0f)
             .call([this] { simpleScale(towel, 1, 0.8f); })
             .arm(Stage::Towel);
       })},
      {Stage::Towel, towelRub},
      {Stage::Wax, waxRub},
      {Stage::Strip0, trigger<Tap>(strip[0], [this] {
         // layStrip already waits 1 second, so with the wait here the second strip can be tapped 2
         // seconds after the first.
         layStrip(0).play("strip1MovesIn").wait(1.0f).sway(strip[1]).arm(Stage::Strip1);
       })},
      {Stage::Strip1, trigger<Tap>(strip[1], [this] {
         layStrip(1)
             .wait(1.0f)
             .call([this] {
               for (Node* s : strip) {
                 // The picture belongs to Sprite, not Node. The cast gives null for another kind
                 // of node and for a missing strip, and both are then skipped.
                 if (auto* picture = dynamic_cast<Sprite*>(s)) picture->setPicture("strips.png");
               }
               // The wait of 1.5 seconds after this call covers the longer of the two fades, so
               // the wax has gone before the first strip can be pulled.
               steps(leftWax).run(act::fadeOut(1.0f));
               steps(rightWax).run(act::fadeOut(1.5f));
             })
             .wait(1.5f)
             .burst()
             .call([this] { moveHintHand(kHandOnStrip0); })
             .arm(Stage::Pull0);
       })},
      {Stage::Pull0, trigger<Tap>(strip[0], [this] {
         // A negative distance pulls this strip off to the left, the other goes right. The hand
         // moves on to strip 1 only when the pull is over.
         pullStrip(0, -700).call([this] { moveHintHand(kHandOnStrip1); }).arm(Stage::Pull1);
       })},
      {Stage::Pull1, trigger<Tap>(strip[1], [this] {
         pullStrip(1, 700)
             .call([this] {
               // Both hands fade during the half-second wait that follows, before the bowl moves
               // out.
               steps(leftHand).run(act::fadeOut(0.5f));
               steps(rightHand).run(act::fadeOut(0.5f));
             })
             .wait(0.5f)
             .play("bowlMovesOut")
             .wait(1.0f)
             .burst()
             .play("girlMoves")
             .wait(1.0f)
             .call([this] { groomVisit(); })
             .wait(6.0f)
             .burst()
             .play("machineBtnMovesIn")
             .wait(1.0f)
             .pulse(machineBtn)
             .arm(Stage::MachineButton)
             .sound("spa-scene/speaking/remove-leg-hairs.mp3");
       })},
      {Stage::MachineButton, trigger<Tap>(machineBtn, [this] {
         // Two one-second waits, for the zoom and for the trimmer, come before the machine sways
         // and can be tapped.
         steps(background_)
             .settle(machineBtn)
             .play("screenZooms")
             .sound("selection.mp3")
             .wait(1.0f)
             .play("trimmerMovesIn")
             .wait(1.0f)
             .sway(machine)
             .arm(Stage::Machine);
       })},
      {Stage::Machine, trigger<Tap>(machine, [this] {
         // The trimmer's sound loops for the 9 seconds of work and is then stopped. Two more
         // seconds zoom the view out before the ending, so no further stage is armed.
         steps(background_)
             .steady(machine)
             .play("trimmerWorks")
             .sound("hair-remove.mp3", true)
             .wait(9.0f)
             .stopSounds()
             .burst()
             .wait(1.0f)
             .play("screenZoomsOut")
             .wait(1.0f)
             .burst()
             .sound("completion.mp3")
             .call([this] { runEndingSequence(); });
       })},
  });
  // The brush waits at home from the start.
  arm(Stage::Scrub);
  return true;
}

void GamePlaySceneSpa::stopWaxWobble() {
  // Stops the sway of the arm and its wax. The wax rests at an angle of its own,
  // kRightWaxRotation, and stopping its actions does not turn it back, so the angle is set by
  // hand. stopAllActions would also end a fade on the wax, so this belongs before the stage that
  // fades it out.
  steps(this).steady(rightHand);
  if (rightWax) {
    rightWax->stopAllActions();
    rightWax->setRotation(kRightWaxRotation);
  }
}

// ---------------------------------------------------------------- intro

void GamePlaySceneSpa::firstStep() {
  // Only speaks and animates. No stage is armed here because init has already armed the scrub, so
  // the player may start during the voice line.
  playEffect("spa-scene/speaking/start.mp3");
  if (girl) {
    // Starts the loop over frames 200 to 350 afresh every 8 seconds, for as long as the action
    // runs on her.
    girl->runAction(act::forever(act::sequence({
        act::call([this] { girlTimeline->playFrames(200, 350, true); }),
        act::wait(8.0f),
    })));
  }
}

// ---------------------------------------------------------------- stages

Steps GamePlaySceneSpa::layStrip(int i) {
  // Strip 0 plays "strip0Applied", strip 1 "strip1Applied". The returned chain is already past the
  // one-second wait and the burst, so the caller's steps follow the laying.
  Steps laid = steps(background_);
  laid.settle(strip[i]).sound("selection.mp3").play(numbered("strip", i, "Applied")).wait(1.0f).burst();
  return laid;
}

Steps GamePlaySceneSpa::pullStrip(int i, float dx) {
  // The hand was pointing at this strip, so it is put away before the strip moves.
  parkHintHand();
  playEffect("spa-scene/strip.mp3");
  Steps pulled = steps(strip[i]);
  // Runs on the strip itself: half a second up by 50, then one second sideways by dx, negative for
  // left. What the caller adds comes after these 1.5 seconds and the burst.
  pulled.run(act::moveBy(0.5f, {0, 50})).run(act::ease(act::moveBy(1.0f, {dx, 0}), Ease::BackIn)).burst();
  return pulled;
}

// The groom peeks in, comes to her side, hurries her with the bubble and leaves.
void GamePlaySceneSpa::groomVisit() {
  // He is beside her after 4.3 seconds, starts to leave at 7.3 and is gone at 7.8. The stage that
  // calls this waits only 6 seconds before it goes on, so the leg button already moves in while he
  // is there.
  steps(boy)
      .run(act::ease(act::moveTo(1.0f, kGroomPeek), Ease::BackOut))
      .play(boyTimeline, "other")
      .wait(2.3f)
      .run(act::ease(act::moveTo(1.0f, kGroomBeside), Ease::BackOut))
      .playFrames(boyTimeline, 0, 90)
      .wait(3.0f)
      .run(act::moveTo(0.5f, kGroomGone));
  // The bubble has its own chain and is matched to his by time alone: it opens at 4.5 seconds,
  // just after he arrives, and the sound follows at 5.5. If his times change, this wait has to
  // change too.
  steps(popUp1).wait(4.5f).playFrames(bubbleTimeline, 0, 135).wait(1.0f).sound("hurry.mp3");
}
