/*
 * Runs the proposal as a string of tap stages over nodes found by name in the layout. init looks
 * the nodes up, attaches their timelines and pairs each stage with its trigger; firstStep then
 * shows the opening popup and arms the album. A tap starts a chain of timed steps, and a later
 * step, or a method the chain calls, arms the stage to be tapped next. pageIndex, flowerIndex and
 * phoneIndex tell the repeating stages which item is current, and each is raised before its stage
 * is armed again.
 */
#include "activities/GamePlaySceneWeddingProposal.h"

#include <initializer_list>

#include "engine/actions.h"
#include "engine/layout.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/timeline.h"

using namespace petal;

namespace {

// Each phone message: its voice line and how long it runs before the next one may be read.
// The files do not follow the messages' order.
struct PhoneMessage {
  const char* voice;
  float delay;
};
// Indexed by phoneIndex: message 0 plays phone-popup-2.mp3 and holds the chain for 3 seconds,
// message 1 plays phone-popup.mp3 and holds it for 2.
constexpr PhoneMessage kMessages[3] = {
    {"purposal-scene/speaking/phone-popup-2.mp3", 3.0f},
    {"purposal-scene/speaking/phone-popup.mp3", 2.0f},
    {"purposal-scene/speaking/phone-popup-3.mp3", 1.0f},
};

}  // namespace

Scene* GamePlaySceneWeddingProposal::createScene() { return createActivityScene<GamePlaySceneWeddingProposal>(); }

GamePlaySceneWeddingProposal* GamePlaySceneWeddingProposal::create(PhysicsWorld* world) {
  return createScreen<GamePlaySceneWeddingProposal>(world);
}

GamePlaySceneWeddingProposal::GamePlaySceneWeddingProposal() : ActivityScene(1) {
  // The loop bounds match the array sizes in the header and the last indices tested further down:
  // 5 in pageTurned, 2 in flowerPlaced and messageRead. A change in the number of items has to
  // reach all of them.
  for (int i = 0; i < 6; ++i) pageReady[i] = liveness(Stage::Page, pageIndex, i);
  for (int i = 0; i < 3; ++i) {
    flowerReady[i] = liveness(Stage::Flower, flowerIndex, i);
    phoneReady[i] = liveness(Stage::Phone, phoneIndex, i);
  }
}

bool GamePlaySceneWeddingProposal::init(PhysicsWorld* world) {
  // The base goes first and its failure ends init, because the lookups below start from
  // background_.
  if (!ActivityScene::init(world)) return false;
  Node* root = background_;

  butterflies = flyButterflies(root);

  seatedBride = childPath(root, {"girlGirl"});
  attachTimeline(seatedBride, "weddingProposal/girlSitting.csb")->play("girlAnimating", true);
  brideSkeleton = childPath(seatedBride, {"girl"});
  brideSkeletonTimeline = attachTimeline(brideSkeleton, "skeleton/girl/girlSkeleton_0.csb");
  if (brideSkeleton) {
    // Frames 0 to 100 are started afresh every 8 seconds; the call stands before the wait so that
    // the first run begins at once.
    brideSkeleton->runAction(act::forever(act::sequence({
        act::call([this] { brideSkeletonTimeline->playFrames(0, 100, true); }),
        act::wait(8.0f),
    })));
  }

  seeAlisonPopup = childPath(root, {"seeALisonpopUp"});
  wantToMarryPopup = childPath(root, {"wantToMarry"});
  willUPopup = childPath(root, {"willU"});
  yesIWillPopup = childPath(root, {"yesIWill"});
  seeAlisonTimeline = attachTimeline(seeAlisonPopup, "weddingProposal/poup/seeAlison.csb");
  wantToMarryTimeline = attachTimeline(wantToMarryPopup, "weddingProposal/poup/wantToMarry.csb");
  willUTimeline = attachTimeline(willUPopup, "weddingProposal/poup/willU.csb");
  yesIWillTimeline = attachTimeline(yesIWillPopup, "weddingProposal/poup/yesIWill.csb");
  pageBook = childPath(root, {"Book"});
  pageBookTimeline = attachTimeline(pageBook, "weddingProposal/book/bookAnimation.csb");
  standingGroom = childPath(root, {"boy"});
  attachTimeline(standingGroom, "skeleton/boy/boySkeleton.csb")->play("boyAnimation", true);

  boyLens = addSkeletonEye(standingGroom, boyLensHome);
  girlLens = addSkeletonEye(brideSkeleton, girlLensHome);

  flowerBoard = childPath(root, {"flowerMaking"});
  flowerBoardTimeline = attachTimeline(flowerBoard, "weddingProposal/flowerMaking.csb");
  // The board rests on its first frame until proposalPopup plays "btnsMoveIn".
  flowerBoardTimeline->pauseAt(0);
  kneelingGroom = childPath(root, {"Boy"});
  eyeBlink(childPath(kneelingGroom, {"eye"}), 0.07f);

  handOverTarget = childPath(root, {"car"});
  phone = childPath(root, {"car2"});
  album = childPath(root, {"album"});
  flowerButton = childPath(flowerBoard, {"btn0"});
  for (int n = 0; n < 3; ++n) {
    // One name, such as "flower1", is looked up under three parents, so index n pairs the groom's
    // flower with the bride's when handOver swaps them.
    const std::string name = numbered("flower", n);
    looseFlower[n] = childPath(flowerBoard, {name.c_str()});
    groomFlower[n] = childPath(kneelingGroom, {"Arm", name.c_str()});
    brideFlower[n] = childPath(seatedBride, {"girlSitting", "rightArm", name.c_str()});
  }

  // Fixed nodes are handed to their triggers here, so the lookups above come first. The Flower
  // stage passes a function instead, because its node changes with flowerIndex.
  setStages({
      {Stage::Album, trigger<Tap>(album, [this] {
         // Page is armed after the one-second scaling, so a tap on the book while it is still
         // opening does not turn a page.
         steps(pageBook)
             .call([this] { backgroundTimeline_->pauseAt(0); })
             .burst()
             .sound("purposal-scene/book-open.mp3")
             .run(act::ease(act::scaleTo(1.0f, 1.0f), Ease::ElasticOut, 1.0f))
             .arm(Stage::Page)
             .call([this] { moveHintHand(kHandOnBook); });
       })},
      {Stage::Page, trigger<Tap>(pageBook, [this] { pageTurned(); })},
      {Stage::FlowerButton, trigger<Tap>(flowerButton, [this] {
         // The chain methods hand back the chain itself, which lets flowerMovesIn append to it:
         // the first flower sets off 1.2 seconds after the zoom starts.
         flowerMovesIn(steps(flowerBoard)
                           .play(flowerBoardTimeline, "screenZoomsIn")
                           .sound("selection.mp3")
                           .wait(1.2f));
       })},
      {Stage::Flower, trigger<Tap>([this] { return looseFlower[flowerIndex]; }, [this] {
         steps(flowerBoard)
             .settle(looseFlower[flowerIndex])
             .play(flowerBoardTimeline, numbered("flower", flowerIndex, "Placed"))
             .sound("purposal-scene/flower-touch.mp3")
             .wait(1.2f)
             .call([this] { flowerPlaced(); });
       })},
      {Stage::HandOver, trigger<Tap>(handOverTarget, [this] { handOverTapped(); })},
      {Stage::Phone, trigger<Tap>(phone, [this] { messageTapped(); })},
  });
  return true;
}

// ---------------------------------------------------------------- intro

void GamePlaySceneWeddingProposal::firstStep() {
  playEffect("purposal-scene/speaking/start.mp3");
  // The waits add up to 2.1 + 1.0 + 5.6 = 8.7 seconds before the album can be tapped.
  popup(seeAlisonPopup, seeAlisonTimeline, 2.1f, 200, "purposal-scene/popups (1).mp3", 5.6f)
      .burst()
      .play("albumAnimation", true)
      .arm(Stage::Album);
}

Steps GamePlaySceneWeddingProposal::popup(Node* node, Timeline* timeline, float before, int lastFrame,
                                          const char* sound, float stay) {
  Steps shown = steps(node);
  // Playing the frames does not hold up the chain, so a popup takes `before` + 1 + `stay` seconds
  // whatever lastFrame is.
  shown.wait(before).playFrames(timeline, 0, lastFrame).wait(1.0f).sound(sound).wait(stay);
  return shown;
}

// ---------------------------------------------------------------- stages

void GamePlaySceneWeddingProposal::pageTurned() {
  parkHintHand();
  Steps turn = steps(pageBook);
  turn.play(pageBookTimeline, numbered("page", pageIndex, "Turning")).sound("purposal-scene/page-turn.mp3").wait(1.2f);
  // The sixth page ends the stage: pageIndex stays at 5 and Page is not armed again.
  if (pageIndex == 5) {
    turn.call([this] { proposalPopup(); });
    return;
  }
  // The index goes up before the stage is armed, so the tap after "page0Turning" plays
  // "page1Turning".
  turn.call([this] { ++pageIndex; }).arm(Stage::Page).call([this] { moveHintHand(kHandOnBook); });
}

void GamePlaySceneWeddingProposal::proposalPopup() {
  // The book shrinks to nothing before the popup's frames start. With that second included, the
  // button answers after 0.8 + 1.0 + 1.0 + 2.5 + 1.0 = 6.3 seconds.
  steps(pageBook)
      .sound("purposal-scene/speaking/when-see-wedding-pics.mp3")
      .burst()
      .wait(0.8f)
      .run(act::ease(act::scaleTo(1.0f, 0.0f), Ease::ElasticOut, 1.0f))
      .burst()
      .playFrames(wantToMarryTimeline, 0, 105)
      .wait(1.0f)
      .sound("popUpSounds/purposal-scene/popups (2).mp3")
      .wait(2.5f)
      .burst()
      .play(flowerBoardTimeline, "btnsMoveIn")
      .wait(1.0f)
      .play(flowerBoardTimeline, "btn0Blinks", true)
      .arm(Stage::FlowerButton);
}

Steps& GamePlaySceneWeddingProposal::flowerMovesIn(Steps& chain) {
  // The clip name is built at once, but the pulse reads flowerIndex when its turn comes. The index
  // must therefore be right before this call and stay unchanged until the flower is tapped.
  return chain.play(flowerBoardTimeline, numbered("flower", flowerIndex, "MovesIn"))
      .wait(1.2f)
      .call([this] { simpleScale(looseFlower[flowerIndex], 1.0f, 0.8f); })
      .arm(Stage::Flower);
}

void GamePlaySceneWeddingProposal::flowerPlaced() {
  burst_->restart();
  // Flowers 0 and 1 bring in the next one; after flower 2 the board zooms out and the groom
  // kneels.
  if (flowerIndex < 2) {
    ++flowerIndex;
    // The board's next step: the flower moves in a frame on.
    flowerMovesIn(steps(flowerBoard).wait(0));
    return;
  }
  steps(flowerBoard)
      .sound("purposal-scene/speaking/when-flower-done.mp3")
      .wait(0.3f)
      .play(flowerBoardTimeline, "zoomOut")
      .wait(1.2f)
      .call([this] { groomKneels(); });
}

void GamePlaySceneWeddingProposal::groomKneels() {
  // This slide of 5 to the left is undone by the slide to the right in handOver; change the two
  // together.
  steps(standingGroom).run(act::moveBy(0.3f, {-5, 0})).call([this] {
    groomKneeling(true);
    // The second popup is started from the first one's last step, so they never overlap. The
    // hand-over can be tapped (0.3 + 1 + 2.8) + (0.3 + 1 + 3.8) = 9.2 seconds after he kneels.
    popup(willUPopup, willUTimeline, 0.3f, 105, "purposal-scene/popups (3).mp3", 2.8f).call([this] {
      popup(yesIWillPopup, yesIWillTimeline, 0.3f, 135, "purposal-scene/popups (4).mp3", 3.8f)
          .arm(Stage::HandOver)
          .call([this] { moveHintHand(kHandOnHandOver); });
    });
  });
}

void GamePlaySceneWeddingProposal::groomKneeling(bool kneeling) {
  if (standingGroom) standingGroom->setVisible(!kneeling);
  if (kneelingGroom) kneelingGroom->setVisible(kneeling);
}

void GamePlaySceneWeddingProposal::handOverTapped() {
  parkHintHand();
  playEffect("purposal-scene/flower-touch.mp3");
  // Offsets from where each flower is now. All three moves last 0.5 seconds, so the end of one can
  // time the swap for all.
  const Vec2 offsets[3] = {{-30, 170}, {-30, 70}, {-30, 70}};
  for (int n = 0; n < 3; ++n) {
    Steps move = steps(groomFlower[n]);
    move.run(act::moveBy(0.5f, offsets[n]));
    // The hand-over follows the first flower only.
    if (n == 0) move.call([this] { handOver(); });
  }
}

void GamePlaySceneWeddingProposal::handOver() {
  burst_->restart();
  for (int n = 0; n < 3; ++n) {
    if (groomFlower[n]) groomFlower[n]->setVisible(false);
    if (brideFlower[n]) brideFlower[n]->setVisible(true);
  }
  // The standing groom is shown again before he slides back, so that the move is seen.
  steps(standingGroom)
      .sound("purposal-scene/speaking/when-girl-take-flowwer.mp3")
      .sound("purposal-scene/when-she-got-flowers.mp3")
      .wait(0.2f)
      .call([this] { groomKneeling(false); })
      .run(act::moveBy(0.5f, {5, 0}))
      .play(flowerBoardTimeline, "phoneMovesIn")
      .wait(1.0f)
      .call([this] { moveHintHand(kHandOnPhone); })
      .arm(Stage::Phone);
}

void GamePlaySceneWeddingProposal::messageTapped() {
  // phoneIndex does not change until messageRead, so clip, voice and delay belong to the same
  // message.
  const PhoneMessage& message = kMessages[phoneIndex];
  parkHintHand();
  steps(this)
      .sound("purposal-scene/press-on-cell-button.mp3")
      .play(flowerBoardTimeline, numbered("message", phoneIndex))
      .sound(message.voice)
      .wait(message.delay)
      .call([this] { messageRead(); });
}

void GamePlaySceneWeddingProposal::messageRead() {
  // After messages 0 and 1 the phone can be tapped again at once; after message 2 it moves out and
  // the level ends.
  if (phoneIndex < 2) {
    ++phoneIndex;
    moveHintHand(kHandOnPhone);
    arm(Stage::Phone);
    return;
  }
  burst_->restart();
  steps(flowerBoard)
      .wait(0)  // the board's next step, a frame on
      .play(flowerBoardTimeline, "phoneMovesOut")
      .wait(1.0f)
      .burst()
      .sound("completion.mp3")
      .call([this] { runEndingSequence(); });
}
