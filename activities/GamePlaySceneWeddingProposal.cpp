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
constexpr PhoneMessage kMessages[3] = {
    {"purposal-scene/speaking/phone-popup-2.mp3", 3.0f},
    {"purposal-scene/speaking/phone-popup.mp3", 2.0f},
    {"purposal-scene/speaking/phone-popup-3.mp3", 1.0f},
};

void setShown(Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

}  // namespace

Scene* GamePlaySceneWeddingProposal::createScene() { return createActivityScene<GamePlaySceneWeddingProposal>(); }

GamePlaySceneWeddingProposal* GamePlaySceneWeddingProposal::create(PhysicsWorld* world) {
  return createScreen<GamePlaySceneWeddingProposal>(world);
}

GamePlaySceneWeddingProposal::GamePlaySceneWeddingProposal() : ActivityScene(1) {}

bool GamePlaySceneWeddingProposal::init(PhysicsWorld* world) {
  if (!ActivityScene::init(world)) return false;
  Node* root = background_;

  butterflies = childPath(root, {"bFly"});
  attachTimeline(butterflies, "butterfly/butterflyMove1.csb")->play("fly", true);
  attachTimeline(childPath(butterflies, {"butterfly0"}), "butterfly/butterfly_0.csb")->play("fly", true);
  attachTimeline(childPath(butterflies, {"butterfly1"}), "butterfly/butterfly_1.csb")->play("fly", true);

  seatedBride = childPath(root, {"girlGirl"});
  attachTimeline(seatedBride, "weddingProposal/girlSitting.csb")->play("girlAnimating", true);
  brideSkeleton = childPath(seatedBride, {"girl"});
  brideSkeletonTimeline = attachTimeline(brideSkeleton, "skeleton/girl/girlSkeleton_0.csb");
  if (brideSkeleton) {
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

  boyLens = childPath(standingGroom, {"centreBone", "faceBone", "lensBone", "lens"});
  girlLens = childPath(brideSkeleton, {"centreBone", "faceBone", "lensBone", "lens"});
  if (boyLens) boyLensHome = boyLens->position();
  if (girlLens) girlLensHome = girlLens->position();
  addEye(boyLens, boyLensHome);
  addEye(girlLens, girlLensHome);

  flowerBoard = childPath(root, {"flowerMaking"});
  flowerBoardTimeline = attachTimeline(flowerBoard, "weddingProposal/flowerMaking.csb");
  flowerBoardTimeline->pauseAt(0);
  kneelingGroom = childPath(root, {"Boy"});
  eyeBlink(childPath(kneelingGroom, {"eye"}), 0.07f);

  handOverTarget = childPath(root, {"car"});
  phone = childPath(root, {"car2"});
  album = childPath(root, {"album"});
  flowerButton = childPath(flowerBoard, {"btn0"});
  for (int n = 0; n < 3; ++n) {
    const std::string name = numbered("flower", n);
    looseFlower[n] = childPath(flowerBoard, {name.c_str()});
    groomFlower[n] = childPath(kneelingGroom, {"Arm", name.c_str()});
    brideFlower[n] = childPath(seatedBride, {"girlSitting", "rightArm", name.c_str()});
  }
  return true;
}

// ---------------------------------------------------------------- intro

void GamePlaySceneWeddingProposal::firstStep() {
  playEffect("purposal-scene/speaking/start.mp3");
  (seeAlisonPopup ? seeAlisonPopup : this)->runAction(act::sequence({
      act::wait(2.1f),
      act::call([this] { seeAlisonTimeline->playFrames(0, 200, false); }),
      act::wait(1.0f),
      act::call([this] { playEffect("purposal-scene/popups (1).mp3"); }),
      act::wait(5.6f),
      act::call([this] {
        burst_->restart();
        backgroundTimeline_->play("albumAnimation", true);
        albumReady = true;
      }),
  }));
}

// ---------------------------------------------------------------- taps

void GamePlaySceneWeddingProposal::activityTouchBegan(Vec2 p) {
  if (albumReady && hit(album, p)) {
    albumReady = false;
    backgroundTimeline_->pauseAt(0);
    burst_->restart();
    playEffect("purposal-scene/book-open.mp3");
    if (pageBook) {
      pageBook->runAction(act::sequence({
          act::ease(act::scaleTo(1.0f, 1.0f), Ease::ElasticOut, 1.0f),
          act::call([this] {
            pageReady[pageIndex] = true;
            moveHintHand(kHandOnBook);
          }),
      }));
    }
  }

  if (pageReady[pageIndex] && hit(pageBook, p)) {
    pageReady[pageIndex] = false;
    parkHintHand();
    pageBookTimeline->play(numbered("page", pageIndex, "Turning"), false);
    playEffect("purposal-scene/page-turn.mp3");
    pageBook->runAction(act::sequence({
        act::wait(1.2f),
        act::call([this] {
          if (pageIndex < 5) {
            ++pageIndex;
            pageReady[pageIndex] = true;
            moveHintHand(kHandOnBook);
          } else {
            proposalPopup();
          }
        }),
    }));
  }

  if (flowerButtonReady && hit(flowerButton, p)) {
    flowerButtonReady = false;
    flowerBoardTimeline->play("screenZoomsIn", false);
    playEffect("selection.mp3");
    flowerBoard->runAction(act::sequence({
        act::wait(1.2f),
        act::call([this] { flowerBoardTimeline->play("flower0MovesIn", false); }),
        act::wait(1.2f),
        act::call([this] {
          simpleScale(looseFlower[flowerIndex], 1.0f, 0.8f);
          flowerReady[flowerIndex] = true;
        }),
    }));
  }

  if (flowerReady[flowerIndex] && hit(looseFlower[flowerIndex], p)) {
    flowerReady[flowerIndex] = false;
    looseFlower[flowerIndex]->stopAllActions();
    looseFlower[flowerIndex]->setScale(1, 1);
    flowerBoardTimeline->play(numbered("flower", flowerIndex, "Placed"), false);
    playEffect("purposal-scene/flower-touch.mp3");
    flowerBoard->runAction(act::sequence({act::wait(1.2f), act::call([this] { flowerPlaced(); })}));
  }

  if (handOverReady && hit(handOverTarget, p)) {
    handOverReady = false;
    parkHintHand();
    playEffect("purposal-scene/flower-touch.mp3");
    const Vec2 offsets[3] = {{-30, 170}, {-30, 70}, {-30, 70}};
    for (int n = 0; n < 3; ++n) {
      if (!groomFlower[n]) continue;
      // The hand-over follows the first flower only.
      groomFlower[n]->runAction(act::sequence({
          act::moveBy(0.5f, offsets[n]),
          n == 0 ? act::call([this] { handOver(); }) : nullptr,
      }));
    }
    if (!groomFlower[0]) handOver();
  }

  if (phoneReady[phoneIndex] && hit(phone, p)) {
    phoneReady[phoneIndex] = false;
    parkHintHand();
    playEffect("purposal-scene/press-on-cell-button.mp3");
    flowerBoardTimeline->play(numbered("message", phoneIndex), false);
    playEffect(kMessages[phoneIndex].voice);
    runAction(act::sequence({act::wait(kMessages[phoneIndex].delay), act::call([this] { messageRead(); })}));
  }
}

// ---------------------------------------------------------------- timed steps

void GamePlaySceneWeddingProposal::proposalPopup() {
  playEffect("purposal-scene/speaking/when-see-wedding-pics.mp3");
  burst_->restart();
  pageBook->runAction(act::sequence({
      act::wait(0.8f),
      act::ease(act::scaleTo(1.0f, 0.0f), Ease::ElasticOut, 1.0f),
      act::call([this] {
        burst_->restart();
        wantToMarryTimeline->playFrames(0, 105, false);
      }),
      act::wait(1.0f),
      act::call([this] { playEffect("popUpSounds/purposal-scene/popups (2).mp3"); }),
      act::wait(2.5f),
      act::call([this] {
        burst_->restart();
        flowerBoardTimeline->play("btnsMoveIn", false);
      }),
      act::wait(1.0f),
      act::call([this] {
        flowerBoardTimeline->play("btn0Blinks", true);
        flowerButtonReady = true;
      }),
  }));
}

void GamePlaySceneWeddingProposal::flowerPlaced() {
  burst_->restart();
  if (flowerIndex < 2) {
    ++flowerIndex;
    flowerBoard->runAction(act::sequence({
        act::call([this] { flowerBoardTimeline->play(numbered("flower", flowerIndex, "MovesIn"), false); }),
        act::wait(1.2f),
        act::call([this] {
          simpleScale(looseFlower[flowerIndex], 1.0f, 0.8f);
          flowerReady[flowerIndex] = true;
        }),
    }));
    return;
  }
  playEffect("purposal-scene/speaking/when-flower-done.mp3");
  flowerBoard->runAction(act::sequence({
      act::wait(0.3f),
      act::call([this] { flowerBoardTimeline->play("zoomOut", false); }),
      act::wait(1.2f),
      act::call([this] { groomKneels(); }),
  }));
}

void GamePlaySceneWeddingProposal::groomKneels() {
  (standingGroom ? standingGroom : this)->runAction(act::sequence({
      act::moveBy(0.3f, {-5, 0}),
      act::call([this] {
        setShown(standingGroom, false);
        setShown(kneelingGroom, true);
        willYouPopup();
      }),
  }));
}

void GamePlaySceneWeddingProposal::willYouPopup() {
  (willUPopup ? willUPopup : this)->runAction(act::sequence({
      act::wait(0.3f),
      act::call([this] { willUTimeline->playFrames(0, 105, false); }),
      act::wait(1.0f),
      act::call([this] { playEffect("purposal-scene/popups (3).mp3"); }),
      act::wait(2.8f),
      act::call([this] { yesIWillPopupRuns(); }),
  }));
}

void GamePlaySceneWeddingProposal::yesIWillPopupRuns() {
  (yesIWillPopup ? yesIWillPopup : this)->runAction(act::sequence({
      act::wait(0.3f),
      act::call([this] { yesIWillTimeline->playFrames(0, 135, false); }),
      act::wait(1.0f),
      act::call([this] { playEffect("purposal-scene/popups (4).mp3"); }),
      act::wait(3.8f),
      act::call([this] {
        handOverReady = true;
        moveHintHand(kHandOnHandOver);
      }),
  }));
}

void GamePlaySceneWeddingProposal::handOver() {
  burst_->restart();
  for (int n = 0; n < 3; ++n) {
    setShown(groomFlower[n], false);
    setShown(brideFlower[n], true);
  }
  playEffect("purposal-scene/speaking/when-girl-take-flowwer.mp3");
  playEffect("purposal-scene/when-she-got-flowers.mp3");
  (standingGroom ? standingGroom : this)->runAction(act::sequence({
      act::wait(0.2f),
      act::call([this] {
        setShown(kneelingGroom, false);
        setShown(standingGroom, true);
      }),
      act::moveBy(0.5f, {5, 0}),
      act::call([this] { flowerBoardTimeline->play("phoneMovesIn", false); }),
      act::wait(1.0f),
      act::call([this] {
        moveHintHand(kHandOnPhone);
        phoneReady[phoneIndex] = true;
      }),
  }));
}

void GamePlaySceneWeddingProposal::messageRead() {
  if (phoneIndex < 2) {
    ++phoneIndex;
    moveHintHand(kHandOnPhone);
    phoneReady[phoneIndex] = true;
    return;
  }
  burst_->restart();
  flowerBoard->runAction(act::sequence({
      act::call([this] { flowerBoardTimeline->play("phoneMovesOut", false); }),
      act::wait(1.0f),
      act::call([this] { completion(); }),
  }));
}

void GamePlaySceneWeddingProposal::completion() {
  burst_->restart();
  playEffect("completion.mp3");
  runEndingSequence();
}
