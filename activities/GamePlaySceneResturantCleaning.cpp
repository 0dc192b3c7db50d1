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
constexpr const char* kWiperDoneVoice = "restaurant-cleaning/speaking/when-wiper-done.mp3";

}  // namespace

Scene* GamePlaySceneResturantCleaning::createScene() { return createActivityScene<GamePlaySceneResturantCleaning>(); }

GamePlaySceneResturantCleaning* GamePlaySceneResturantCleaning::create(PhysicsWorld* world) {
  return createScreen<GamePlaySceneResturantCleaning>(world);
}

GamePlaySceneResturantCleaning::GamePlaySceneResturantCleaning() : ActivityScene(3) {}

bool GamePlaySceneResturantCleaning::init(PhysicsWorld* world) {
  // The frame: cache, edge box, listeners, buttons, music button at (150, 900), burst and
  // sparkle, the cleaning diary and its timeline, the scene root running its timeline.
  if (!ActivityScene::init(world)) return false;
  Node* root = background_;

  for (int i = 0; i < 6; ++i) {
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

  girlLens = childPath(bride, {"centreBone", "faceBone", "lensBone", "lens"});
  if (girlLens) girlLensHome = girlLens->position();
  addEye(girlLens, girlLensHome);

  spongeBrush = childPath(root, {"cleanBrush"});
  spongeDirt = childPath(spongeBrush, {"dust"});
  binFront = childPath(root, {"front1"});
  return true;
}

// ---------------------------------------------------------------- intro

void GamePlaySceneResturantCleaning::firstStep() {
  playEffect("restaurant-cleaning/speaking/start.mp3");
  orLayer(bride)->runAction(act::sequence({
      act::wait(0.3f),
      bride ? act::moveTo(0.5f, kBrideSpot) : nullptr,
      act::call([this] { brideTimeline->play("smiling", true); }),
  }));
  orLayer(introPopup)->runAction(act::sequence({
      act::wait(1.1f),
      act::call([this] {
        playEffect("popup-come.mp3");
        introPopupTimeline->playFrames(0, 190, false);
      }),
      act::wait(1.0f),
      act::call([this] { playEffect("restaurant-cleaning/popup.mp3"); }),
      act::wait(5.3f),
      act::call([this] {
        backgroundTimeline_->play("basketMovesIn", false);
        background_->runAction(act::sequence({
            act::wait(1.16f),
            act::call([this] {
              playGarbageAnimations(true);
              for (bool& ready : garbageReady) ready = true;
            }),
        }));
      }),
  }));
}

void GamePlaySceneResturantCleaning::playGarbageAnimations(bool binnedToo) {
  for (int i = 0; i < 6; ++i) {
    if (binnedToo || !garbageBinned[i]) garbageTimeline[i]->play(numbered("garbage", i, "Animation"), true);
  }
}

// ---------------------------------------------------------------- touches

void GamePlaySceneResturantCleaning::activityTouchBegan(Vec2 p) {
  Node* root = background_;
  Timeline* rootTimeline = backgroundTimeline_;

  for (int i = 0; i < 6; ++i) {
    if (!garbageHeld && garbageReady[i] && hit(garbage[i], p)) {
      garbageHeld = true;
      playEffect("selection.mp3");
      for (Timeline* timeline : garbageTimeline) timeline->pauseAt(0);
      selectedGarbage = i;
      garbage[i]->setLocalZOrder(2);
      takeTouch();
      return;
    }
  }

  if (chairReady && hit(chair, p)) {
    chairReady = false;
    rootTimeline->play("chairSets", false);
    playEffect("selection.mp3");
    root->runAction(act::sequence({
        act::wait(1.5f),
        act::call([this] {
          playEffect("restaurant-cleaning/speaking/1.mp3");
          playEffect("restaurant-cleaning/chair-on-position.mp3");
          backgroundTimeline_->play("vaccumMovesIn", false);
        }),
        act::wait(1.0f),
        act::call([this] {
          backgroundTimeline_->play("vaccumBlinks", true);
          cleanerReady = true;
        }),
    }));
  }

  if (cleanerReady && hit(cleaner, p)) {
    cleanerReady = false;
    rootTimeline->play("vaccumCleanUp", false);
    playEffect("selection.mp3");
    playEffect("restaurant-cleaning/cleaner-sound.mp3", true);
    root->runAction(act::sequence({
        act::wait(2.5f),
        act::call([this] {
          stopAllEffect();
          burst_->restart();
        }),
        act::wait(1.0f),
        act::call([this] {
          playEffect(kWiperDoneVoice);
          backgroundTimeline_->play("vaccumMovesOut", false);
        }),
        act::wait(1.0f),
        act::call([this] { backgroundTimeline_->play("brushMovesIn", false); }),
        act::wait(1.0f),
        act::call([this] {
          backgroundTimeline_->play("brushBlinks", true);
          brushReady = true;
        }),
    }));
  }

  if (brushReady && !brushHeld && hit(spongeBrush, p)) {
    brushHeld = true;
    rootTimeline->pauseAt(kBrushHeldFrame);
    playEffect("selection.mp3");
    takeTouch();
    return;
  }

  if (sprayReady[0] && hit(spray, p)) {
    sprayReady[0] = false;
    rootTimeline->play("sprayKillsGerm0", false);
    playEffect("spray-bottle.mp3", true);
    runAction(act::sequence({
        act::wait(1.16f),
        act::call([this] {
          playEffect(kGermsDoneVoice);
          playEffect("germs1.mp3", true);
        }),
    }));
    root->runAction(act::sequence({
        act::wait(3.6f),
        act::call([this] {
          stopAllEffect();
          burst_->restart();
          backgroundTimeline_->play("sprayBlink1", true);
          sprayReady[1] = true;
        }),
    }));
  }

  if (sprayReady[1] && hit(spray, p)) {
    sprayReady[1] = false;
    rootTimeline->play("sprayKillsGerm1", false);
    playEffect("spray-bottle.mp3", true);
    runAction(act::sequence({
        act::wait(1.3f),
        act::call([this] {
          playEffect(kGermsDoneVoice);
          playEffect("germs1.mp3", true);
        }),
    }));
    root->runAction(act::sequence({
        act::wait(4.0f),
        act::call([this] {
          stopAllEffect();
          burst_->restart();
          playEffect("completion.mp3");
          backgroundTimeline_->play("sprayMovesOut", false);
        }),
        act::wait(1.0f),
        act::call([this] { backgroundTimeline_->play("germScreenZoomsOut", false); }),
        act::wait(1.0f),
        act::call([this] {
          burst_->restart();
          backgroundTimeline_->play("zoom2ZoomsIn", false);
        }),
        act::wait(1.0f),
        act::call([this] { backgroundTimeline_->play("pencilMovesIn", false); }),
        act::wait(1.0f),
        act::call([this] {
          ScalingWithBounce(pencil);
          pencilReady[0] = true;
        }),
    }));
  }

  if (pencilReady[0] && hit(pencil, p)) {
    pencilReady[0] = false;
    pencil->stopAllActions();
    pencil->setScale(1, 1);
    rootTimeline->play("drawsLine0", false);
    playEffect("Pencil.mp3", true);
    root->runAction(act::sequence({
        act::wait(2.0f),
        act::call([this] {
          stopAllEffect();
          burst_->restart();
          ScalingWithBounce(pencil);
          pencilReady[1] = true;
        }),
    }));
  }

  if (pencilReady[1] && hit(pencil, p)) {
    pencilReady[1] = false;
    pencil->stopAllActions();
    pencil->setScale(1, 1);
    rootTimeline->play("drawsLine1", false);
    playEffect("Pencil.mp3", true);
    root->runAction(act::sequence({
        act::wait(10.1f),
        act::call([this] {
          burst_->restart();
          stopAllEffect();
          backgroundTimeline_->play("pencilMovesOut", false);
        }),
        act::wait(1.0f),
        act::call([this] {
          burst_->restart();
          backgroundTimeline_->play("stickMovesIn", false);
        }),
        act::wait(1.0f),
        act::call([this] {
          ScalingWithBounce(stick);
          stickReady = true;
        }),
    }));
  }

  if (stickReady && hit(stick, p)) {
    stickReady = false;
    stick->stopAllActions();
    stick->setScale(1, 1);
    rootTimeline->play("stickDrawsCloth", false);
    playEffect("selection.mp3");
    root->runAction(act::sequence({
        act::wait(4.0f),
        act::call([this] {
          playEffect("restaurant-cleaning/magic-stick-working-done.mp3");
          backgroundTimeline_->play("thingsMoveOut", false);
        }),
        act::wait(1.3f),
        act::call([this] {
          burst_->restart();
          backgroundTimeline_->play("tableClothMoves", false);
        }),
        act::wait(1.5f),
        act::call([this] { runEndingSequence(); }),
    }));
  }
}

void GamePlaySceneResturantCleaning::activityTouchMoved(Vec2 p) {
  if (garbageHeld && garbageReady[selectedGarbage]) {
    Node* piece = garbage[selectedGarbage];
    piece->setPosition(p);
    if (binFront) binFront->setVisible(false);
    moveHintHand(kHandOnBin);
    if (overlap(piece, dustBinBack)) binGarbage(selectedGarbage);
  }

  if (brushHeld && brushReady) {
    spongeBrush->setPosition(p);
    moveHintHand(kHandOnDirtySpot);
    if (overlap(spongeBrush, dirtySpot)) {
      parkHintHand();
      // One step per move event over the spot, however far the finger went.
      if (dirtySpot->opacity() > 0) dirtySpot->setOpacity(static_cast<uint8_t>(dirtySpot->opacity() - 1));
      if (spongeDirt) spongeDirt->setVisible(true);
      if (!spongeSoundOn) {
        spongeSoundOn = true;
        playEffect("restaurant-cleaning/sponge-cleaning.mp3", true);
      }
      if (dirtySpot->opacity() < kWipedOpacity) wipeDone();
    } else {
      spongeSoundOn = false;
      stopAllEffect();
    }
  }
}

void GamePlaySceneResturantCleaning::binGarbage(int i) {
  Node* piece = garbage[i];
  parkHintHand();
  garbageBinned[i] = true;
  garbageReady[i] = false;
  playEffect("restaurant-cleaning/put-in-dustbin.mp3");
  // The two long pieces would stick out of the bin at full size.
  if (i == 1 || i == 3) piece->setScale(0.5f, 0.5f);
  piece->runAction(act::sequence({
      act::moveTo(0.5f, kBinMouth),
      act::call([this] {
        if (!binFront) return;
        binFront->setLocalZOrder(3);
        binFront->setVisible(true);
      }),
      act::spawn({act::moveBy(1.5f, {100, -100}), act::scaleTo(1.5f, 0.0f), act::rotateBy(1.0f, 360)}),
      act::hide(),
      act::wait(0.2f),
      act::call([this] {
        garbageHeld = false;
        playGarbageAnimations(false);
      }),
  }));

  for (bool binned : garbageBinned) {
    if (!binned) return;
  }
  playEffect("restaurant-cleaning/speaking/2.mp3");
  backgroundTimeline_->play("binMoves", false);
  background_->runAction(act::sequence({
      act::wait(1.0f),
      act::call([this] {
        backgroundTimeline_->play("chairAnimation", true);
        chairReady = true;
      }),
  }));
}

void GamePlaySceneResturantCleaning::wipeDone() {
  // The sponge loop is stopped before the voice line starts, so the line is heard.
  spongeSoundOn = false;
  stopAllEffect();
  playEffect(kWiperDoneVoice);
  brushHeld = false;
  brushReady = false;
  dirtySpot->setOpacity(0);
  if (spongeDirt) spongeDirt->setVisible(false);
  spongeBrush->runAction(act::sequence({
      act::ease(act::moveBy(1.0f, {800, 0}), Ease::BackOut),
      act::call([this] { burst_->restart(); }),
      act::wait(0.3f),
      act::call([this] {
        playEffect("popup-come.mp3");
        backgroundTimeline_->play("germScreenZooms", false);
      }),
      act::wait(1.0f),
      act::call([this] { backgroundTimeline_->play("sprayMovesIn", true); }),
      act::wait(1.0f),
      act::call([this] {
        backgroundTimeline_->play("sprayBlink0", true);
        sprayReady[0] = true;
      }),
  }));
}

void GamePlaySceneResturantCleaning::activityTouchEnded(Vec2) {
  if (garbageHeld && garbageReady[selectedGarbage] && !garbageBinned[selectedGarbage]) {
    const int i = selectedGarbage;
    garbageReady[i] = false;
    parkHintHand();
    garbage[i]->runAction(act::sequence({
        act::moveTo(0.5f, kGarbageHome[i]),
        act::call([this, i] {
          garbageReady[i] = true;
          garbageHeld = false;
          playGarbageAnimations(true);
        }),
    }));
  }

  if (brushHeld && brushReady && dirtySpot && dirtySpot->opacity() >= kWipedOpacity) {
    brushHeld = false;
    brushReady = false;
    spongeSoundOn = false;
    stopAllEffect();
    parkHintHand();
    if (spongeDirt) spongeDirt->setVisible(false);
    spongeBrush->runAction(act::sequence({
        act::moveTo(0.5f, kBrushHome),
        act::call([this] {
          brushReady = true;
          backgroundTimeline_->play("brushBlinks", true);
        }),
    }));
  }
}
