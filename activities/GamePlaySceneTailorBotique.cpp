/*
 * Moves through the level by timed chains: a tap on the live target starts clips and sounds, and
 * the chain then arms the next target. firstStep arms Button0, the table in init leads on from
 * there, and the stick's chain hands over to runEndingSequence. Pages and outfit cuts are loops,
 * in which pageTurned and outfitCut raise an index and arm the same stage again until the last
 * round. The waits must fit the clips, since nothing here asks a timeline whether it has finished.
 */
#include "activities/GamePlaySceneTailorBotique.h"

#include <initializer_list>

#include "engine/actions.h"
#include "engine/scene.h"
#include "engine/timeline.h"

using namespace petal;

namespace {

constexpr const char* kLineDoneVoice = "dress-making/speaking/5.mp3";

}  // namespace

Scene* GamePlaySceneTailorBotique::createScene() { return createActivityScene<GamePlaySceneTailorBotique>(); }

GamePlaySceneTailorBotique* GamePlaySceneTailorBotique::create(PhysicsWorld* world) {
  return createScreen<GamePlaySceneTailorBotique>(world);
}

GamePlaySceneTailorBotique::GamePlaySceneTailorBotique() : ActivityScene(8) {
  btn0Ready = liveness(Stage::Button0);
  scissorReady = liveness(Stage::DressCut);
  btn1Ready = liveness(Stage::Button1);
  // The lambdas capture the index by value because they run long after the loop is over. Here n
  // picks between two separate stages.
  for (int n = 0; n < 2; ++n) {
    needleReady[n] = {[this, n] { return live(n == 0 ? Stage::Needle0 : Stage::Needle1); }};
    pencilReady[n] = {[this, n] { return live(n == 0 ? Stage::Pencil0 : Stage::Pencil1); }};
  }
  btn2Ready = liveness(Stage::Button2);
  // Page is one stage for all six pages, so the index must match too: with Page live and pageIndex
  // 2, only pageReady[2] is true. cutReady pairs Cut with cutIndex the same way.
  for (int i = 0; i < 6; ++i) pageReady[i] = {[this, i] { return live(Stage::Page) && pageIndex == i; }};
  for (int i = 0; i < 3; ++i) cutReady[i] = {[this, i] { return live(Stage::Cut) && cutIndex == i; }};
  stickReady = liveness(Stage::Stick);
}

bool GamePlaySceneTailorBotique::init(PhysicsWorld* world) {
  if (!ActivityScene::init(world)) return false;
  Node* root = background_;

  lamp = childPath(root, {"lamp"});
  attachTimeline(lamp, "mainPage/lampAnim.csb")->play("lampAnimation", true);
  boy = childPath(root, {"boy"});
  attachTimeline(boy, "manSkelton/boySkelton.csb")->play("mainAnim", true);

  introPopup = childPath(root, {"popUp"});
  introPopupTimeline = attachTimeline(introPopup, "pop/modifyDress1.csb");
  girl = childPath(root, {"girl"});
  girlTimeline = attachTimeline(girl, "skeleton/girl/girlSkeleton_6.csb");

  btn0 = childPath(root, {"btn0"});
  btn1 = childPath(root, {"btn1"});
  btn2 = childPath(root, {"btn2"});
  scissor = childPath(root, {"scissor0"});
  needle = childPath(root, {"needle"});
  pencil = childPath(root, {"pencil"});
  book = childPath(root, {"book"});
  bookTimeline = attachTimeline(book, "tailorBotique/bookAnimation2.csb");
  stick = childPath(root, {"stick"});

  upper0 = childPath(girl, {"centreBone", "upper0"});
  upper1 = childPath(girl, {"centreBone", "upper1"});

  girlLens = addSkeletonEye(girl, girlLensHome);
  boyLenz = childPath(boy, {"mainBone", "headBone", "lenzBone", "lenz"});
  if (boyLenz) boyLenzHome = boyLenz->position();

  // The nodes must be looked up before this table, because the triggers are built on them.
  // Scissor, needle and pencil each serve two stages, so the live stage decides what a tap on them
  // does.
  setStages({
      {Stage::Button0, trigger<Tap>(btn0, [this] {
         steps(background_)
             .play("scissorMovesIn")
             .sound("selection.mp3")
             .wait(1.0f)
             .play("scissorBlinks", true)
             .arm(Stage::DressCut);
       })},
      {Stage::DressCut, trigger<Tap>(scissor, [this] {
         // The cutting sound loops, so it is stopped before the voice line starts. Button1 goes
         // live 3.6 + 1 = 4.6 seconds after the tap.
         steps(background_)
             .play("scissorCuts")
             .sound("scissor-loop.mp3", true)
             .wait(3.6f)
             .stopSounds()
             .sound("modify-dress/speaking/when-cutting-done.mp3")
             .burst()
             .play("scissorMovesOut")
             .wait(1.0f)
             .play("btn1Blinks", true)
             .arm(Stage::Button1);
       })},
      {Stage::Button1, trigger<Tap>(btn1, [this] {
         steps(background_).sound("selection.mp3").play("needleMovesIn").wait(1.0f).sway(needle).arm(Stage::Needle0);
       })},
      {Stage::Needle0, trigger<Tap>(needle, [this] {
         steps(background_)
             .steady(needle)
             .play("needleStitches0")
             .sound("modify-dress/needle.mp3", true)
             .wait(4.5f)
             .stopSounds()
             .burst()
             .sway(needle)
             .arm(Stage::Needle1);
       })},
      {Stage::Needle1, trigger<Tap>(needle, [this] {
         steps(background_)
             .steady(needle)
             .sound("modify-dress/needle.mp3", true)
             .play("needleStitches1")
             .wait(3.5f)
             .stopSounds()
             .burst()
             .play("needleMovesOut")
             .wait(1.0f)
             .play("zoomScreenMovesOut")
             .wait(1.0f)
             .burst()
             .call([this] {
               // The dress parts appear once the needle and the zoom have gone, 3.5 + 1 + 1 = 5.5
               // seconds after the tap. A part that was not found is skipped.
               for (Node* part : {upper0, upper1})
                 if (part) part->setVisible(true);
             })
             .pulse(btn2)
             .arm(Stage::Button2);
       })},
      {Stage::Button2, trigger<Tap>(btn2, [this] {
         steps(background_)
             .settle(btn2)
             .sound("selection.mp3")
             .play("bookScaling")
             .wait(1.0f)
             .call([this] { offerPage(); });
       })},
      {Stage::Page, trigger<Tap>(book, [this] {
         parkHintHand();
         // The page clips belong to the book's own timeline, so it is named here. pageIndex must
         // not change before the 1.2 seconds are over; pageTurned raises it then.
         steps(book)
             .sound("modify-dress/book-touch.mp3")
             .play(bookTimeline, numbered("page", pageIndex, "Turning"))
             .wait(1.2f)
             .call([this] { pageTurned(); });
       })},
      // The pencil keeps the sway it came in with while it draws; the second line adds another.
      {Stage::Pencil0, trigger<Tap>(pencil, [this] { drawLine(0, 11.6f).sway(pencil).arm(Stage::Pencil1); })},
      {Stage::Pencil1, trigger<Tap>(pencil, [this] {
         // These steps join the chain that drawLine returns, so the sway ends only after the
         // line's 10.5 seconds. Cut goes live 2 seconds later.
         drawLine(1, 10.5f)
             .steady(pencil)
             .play("pencilMovesOut")
             .wait(1.0f)
             .burst()
             .play("scissorMOvesIn1")
             .wait(1.0f)
             .play("scissorBlinks0", true)
             .arm(Stage::Cut);
       })},
      {Stage::Cut, trigger<Tap>(scissor, [this] {
         // Clip and duration both go by cutIndex, which must stay within 0 to 2 to fit
         // kCutSeconds. The second cut, index 1, waits 6 seconds before outfitCut stops the looped
         // sound.
         steps(background_)
             .sound("scissor-loop.mp3", true)
             .play(numbered("scissorCuts", cutIndex))
             .wait(kCutSeconds[cutIndex])
             .call([this] { outfitCut(); });
       })},
      {Stage::Stick, trigger<Tap>(stick, [this] {
         steps(background_)
             .steady(stick)
             .play("stickWorking")
             .sound("modify-dress/magic-stick-working.mp3", true)
             .wait(5.0f)
             .stopSounds()
             .burst()
             .wait(1.0f)
             .play("stickMovesOut")
             .wait(1.0f)
             .call([this] { runEndingSequence(); });
       })},
  });
  return true;
}

// ---------------------------------------------------------------- intro

void GamePlaySceneTailorBotique::firstStep() {
  playEffect("modify-dress/speaking/start.mp3");
  // Two chains run side by side. The bride smiles after 0.3 + 0.5 = 0.8 seconds, while the popup's
  // chain waits 2.1 + 1 + 4.5 + 1 + 1.3 = 9.9 seconds before Button0 goes live.
  steps(girl).wait(0.3f).run(act::moveTo(0.5f, kBrideSpot)).play(girlTimeline, "smiling", true);
  steps(introPopup)
      .wait(2.1f)
      .sound("popup-come.mp3")
      .playFrames(introPopupTimeline, 0, 165)
      .wait(1.0f)
      .sound("tailor-shop/popup.mp3")
      .wait(4.5f)
      .sound("popup-come.mp3")
      .play("zoomMovesIn")
      .wait(1.0f)
      .burst()
      .play("btnMovesIn")
      .wait(1.3f)
      .play("btn0Blinks", true)
      .arm(Stage::Button0);
}

// ---------------------------------------------------------------- stages

void GamePlaySceneTailorBotique::offerPage() {
  moveHintHand(kHandOnBook);
  arm(Stage::Page);
}

void GamePlaySceneTailorBotique::pageTurned() {
  // The index ends at 5, the sixth page. A tap at 4 leads to one more offer; the tap at 5 leaves
  // the index alone and brings in the pencil.
  if (pageIndex < 5) {
    ++pageIndex;
    offerPage();
    return;
  }
  steps(background_)
      .burst()
      .sound("completion.mp3")
      .play("bookScalesOut")
      .wait(1.0f)
      .play("zoom2MovesIn")
      .wait(1.0f)
      .play("pencilMovesIn")
      .wait(1.0f)
      .burst()
      .sway(pencil)
      .arm(Stage::Pencil0);
}

Steps GamePlaySceneTailorBotique::drawLine(int n, float doneAfter) {
  // The chain is returned open, so the caller's steps follow the voice and the burst. doneAfter
  // has to cover the clip, as the looped pencil sound stops then.
  Steps done = steps(background_);
  done.play(numbered("pencilDrawsLine", n))
      .sound("Pencil.mp3", true)
      .wait(doneAfter)
      .stopSounds()
      .sound(kLineDoneVoice)
      .burst();
  return done;
}

void GamePlaySceneTailorBotique::outfitCut() {
  Steps next = steps(background_);
  next.stopSounds().burst();
  if (cutIndex < 2) {
    // Raised before the blink clip is named: after the first cut it goes from 0 to 1 and
    // scissorBlinks1 plays. The third cut finds it at 2 and goes on to the stick.
    ++cutIndex;
    next.arm(Stage::Cut).play(numbered("scissorBlinks", cutIndex), true);
    return;
  }
  next.sound("modify-dress/speaking/when-male-dress-making-done.mp3")
      .play("scissorMovesOut1")
      .wait(1.0f)
      .play("stickMovesIn")
      .wait(1.0f)
      .burst()
      .sway(stick)
      .arm(Stage::Stick);
}
