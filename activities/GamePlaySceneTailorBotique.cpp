#include "activities/GamePlaySceneTailorBotique.h"

#include "engine/actions.h"
#include "engine/particles.h"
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

GamePlaySceneTailorBotique::GamePlaySceneTailorBotique() : ActivityScene(8) {}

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

  girlLens = childPath(girl, {"centreBone", "faceBone", "lensBone", "lens"});
  if (girlLens) girlLensHome = girlLens->position();
  addEye(girlLens, girlLensHome);
  boyLenz = childPath(boy, {"mainBone", "headBone", "lenzBone", "lenz"});
  if (boyLenz) boyLenzHome = boyLenz->position();
  return true;
}

void GamePlaySceneTailorBotique::sway(Node* tool) {
  if (!tool) return;
  tool->runAction(act::forever(act::sequence({act::rotateBy(0.5f, 5), act::rotateBy(0.5f, -5)})));
}

void GamePlaySceneTailorBotique::stopSway(Node* tool) {
  tool->stopAllActions();
  tool->setRotation(0);
}

// ---------------------------------------------------------------- intro

void GamePlaySceneTailorBotique::firstStep() {
  playEffect("modify-dress/speaking/start.mp3");
  orLayer(girl)->runAction(act::sequence({
      act::wait(0.3f),
      girl ? act::moveTo(0.5f, kBrideSpot) : nullptr,
      act::call([this] { girlTimeline->play("smiling", true); }),
  }));
  orLayer(introPopup)->runAction(act::sequence({
      act::wait(2.1f),
      act::call([this] {
        playEffect("popup-come.mp3");
        introPopupTimeline->playFrames(0, 165, false);
      }),
      act::wait(1.0f),
      act::call([this] { playEffect("tailor-shop/popup.mp3"); }),
      act::wait(4.5f),
      act::call([this] {
        playEffect("popup-come.mp3");
        backgroundTimeline_->play("zoomMovesIn", false);
      }),
      act::wait(1.0f),
      act::call([this] {
        burst_->restart();
        backgroundTimeline_->play("btnMovesIn", false);
      }),
      act::wait(1.3f),
      act::call([this] {
        backgroundTimeline_->play("btn0Blinks", true);
        btn0Ready = true;
      }),
  }));
}

// ---------------------------------------------------------------- touches

void GamePlaySceneTailorBotique::activityTouchBegan(Vec2 p) {
  Node* root = background_;
  Timeline* timeline = backgroundTimeline_;

  if (btn0Ready && hit(btn0, p)) {
    btn0Ready = false;
    timeline->play("scissorMovesIn", false);
    playEffect("selection.mp3");
    root->runAction(act::sequence({
        act::wait(1.0f),
        act::call([this] {
          backgroundTimeline_->play("scissorBlinks", true);
          scissorReady = true;
        }),
    }));
  }

  if (scissorReady && hit(scissor, p)) {
    scissorReady = false;
    timeline->play("scissorCuts", false);
    playEffect("scissor-loop.mp3", true);
    root->runAction(act::sequence({
        act::wait(3.6f),
        act::call([this] {
          stopAllEffect();
          playEffect("modify-dress/speaking/when-cutting-done.mp3");
          burst_->restart();
          backgroundTimeline_->play("scissorMovesOut", false);
        }),
        act::wait(1.0f),
        act::call([this] {
          backgroundTimeline_->play("btn1Blinks", true);
          btn1Ready = true;
        }),
    }));
  }

  if (btn1Ready && hit(btn1, p)) {
    btn1Ready = false;
    playEffect("selection.mp3");
    timeline->play("needleMovesIn", false);
    root->runAction(act::sequence({
        act::wait(1.0f),
        act::call([this] {
          sway(needle);
          needleReady[0] = true;
        }),
    }));
  }

  if (needleReady[0] && hit(needle, p)) {
    needleReady[0] = false;
    stopSway(needle);
    timeline->play("needleStitches0", false);
    playEffect("modify-dress/needle.mp3", true);
    root->runAction(act::sequence({
        act::wait(4.5f),
        act::call([this] {
          stopAllEffect();
          burst_->restart();
          sway(needle);
          needleReady[1] = true;
        }),
    }));
  }

  if (needleReady[1] && hit(needle, p)) {
    needleReady[1] = false;
    stopSway(needle);
    playEffect("modify-dress/needle.mp3", true);
    timeline->play("needleStitches1", false);
    root->runAction(act::sequence({
        act::wait(3.5f),
        act::call([this] {
          stopAllEffect();
          burst_->restart();
          backgroundTimeline_->play("needleMovesOut", false);
        }),
        act::wait(1.0f),
        act::call([this] { backgroundTimeline_->play("zoomScreenMovesOut", false); }),
        act::wait(1.0f),
        act::call([this] {
          burst_->restart();
          if (upper0) upper0->setVisible(true);
          if (upper1) upper1->setVisible(true);
          ScalingWithBounce(btn2);
          btn2Ready = true;
        }),
    }));
  }

  if (btn2Ready && hit(btn2, p)) {
    btn2Ready = false;
    btn2->stopAllActions();
    btn2->setScale(1, 1);
    playEffect("selection.mp3");
    timeline->play("bookScaling", false);
    root->runAction(act::sequence({
        act::wait(1.0f),
        act::call([this] {
          moveHintHand(kHandOnBook);
          pageReady[pageIndex] = true;
        }),
    }));
  }

  if (pageReady[pageIndex] && hit(book, p)) {
    pageReady[pageIndex] = false;
    parkHintHand();
    playEffect("modify-dress/book-touch.mp3");
    bookTimeline->play(numbered("page", pageIndex, "Turning"), false);
    book->runAction(act::sequence({act::wait(1.2f), act::call([this] { pageStep(); })}));
  }

  if (pencilReady[0] && hit(pencil, p)) {
    // The pencil keeps the sway it came in with while it draws.
    pencilReady[0] = false;
    timeline->play("pencilDrawsLine0", false);
    playEffect("Pencil.mp3", true);
    root->runAction(act::sequence({
        act::wait(11.6f),
        act::call([this] {
          stopAllEffect();
          playEffect(kLineDoneVoice);
          burst_->restart();
          sway(pencil);
          pencilReady[1] = true;
        }),
    }));
  }

  if (pencilReady[1] && hit(pencil, p)) {
    pencilReady[1] = false;
    timeline->play("pencilDrawsLine1", false);
    playEffect("Pencil.mp3", true);
    root->runAction(act::sequence({
        act::wait(10.5f),
        act::call([this] {
          stopAllEffect();
          playEffect(kLineDoneVoice);
          burst_->restart();
          stopSway(pencil);
          backgroundTimeline_->play("pencilMovesOut", false);
        }),
        act::wait(1.0f),
        act::call([this] {
          burst_->restart();
          backgroundTimeline_->play("scissorMOvesIn1", false);
        }),
        act::wait(1.0f),
        act::call([this] {
          backgroundTimeline_->play("scissorBlinks0", true);
          cutReady[cutIndex] = true;
        }),
    }));
  }

  if (cutReady[cutIndex] && hit(scissor, p)) {
    cutReady[cutIndex] = false;
    playEffect("scissor-loop.mp3", true);
    timeline->play(numbered("scissorCuts", cutIndex), false);
    root->runAction(act::sequence({act::wait(kCutSeconds[cutIndex]), act::call([this] { cutStep(); })}));
  }

  if (stickReady && hit(stick, p)) {
    stickReady = false;
    stopSway(stick);
    timeline->play("stickWorking", false);
    playEffect("modify-dress/magic-stick-working.mp3", true);
    root->runAction(act::sequence({
        act::wait(5.0f),
        act::call([this] {
          stopAllEffect();
          burst_->restart();
        }),
        act::wait(1.0f),
        act::call([this] { backgroundTimeline_->play("stickMovesOut", false); }),
        act::wait(1.0f),
        act::call([this] { runEndingSequence(); }),
    }));
  }
}

void GamePlaySceneTailorBotique::pageStep() {
  if (pageIndex < 5) {
    ++pageIndex;
    pageReady[pageIndex] = true;
    moveHintHand(kHandOnBook);
    return;
  }
  burst_->restart();
  playEffect("completion.mp3");
  backgroundTimeline_->play("bookScalesOut", false);
  background_->runAction(act::sequence({
      act::wait(1.0f),
      act::call([this] { backgroundTimeline_->play("zoom2MovesIn", false); }),
      act::wait(1.0f),
      act::call([this] { backgroundTimeline_->play("pencilMovesIn", false); }),
      act::wait(1.0f),
      act::call([this] {
        burst_->restart();
        sway(pencil);
        pencilReady[0] = true;
      }),
  }));
}

void GamePlaySceneTailorBotique::cutStep() {
  stopAllEffect();
  burst_->restart();
  if (cutIndex < 2) {
    ++cutIndex;
    cutReady[cutIndex] = true;
    backgroundTimeline_->play(numbered("scissorBlinks", cutIndex), true);
    return;
  }
  playEffect("modify-dress/speaking/when-male-dress-making-done.mp3");
  backgroundTimeline_->play("scissorMovesOut1", false);
  background_->runAction(act::sequence({
      act::wait(1.0f),
      act::call([this] { backgroundTimeline_->play("stickMovesIn", false); }),
      act::wait(1.0f),
      act::call([this] {
        burst_->restart();
        sway(stick);
        stickReady = true;
      }),
  }));
}
