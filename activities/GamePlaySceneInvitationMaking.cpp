#include "activities/GamePlaySceneInvitationMaking.h"

#include <initializer_list>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/layout.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/timeline.h"
#include "promotion/HostMessages.h"

using namespace petal;

namespace {

constexpr const char* kBeCreativeVoice = "invitation-making/speaking/be_creative.mp3";
constexpr const char* kItemVoice = "dress-up/speaking/2.mp3";

// Each kind of item: its click, the node that flies to the card, the grid's pictures, where
// it lands, the node on the card that shows it and the card's pictures.
struct ItemKindValues {
  const char* click;
  const char* flyingNode;
  const char* gridPictures;
  Vec2 target;
  const char* cardNode;
  const char* cardPictures;
  const char* diaryNode;  // the same item on the diary's photo of the card
};
constexpr ItemKindValues kKinds[3] = {
    {"selection.mp3", "selecText", "letterDecoration/text/gridText/", {229.88f, 241.68f}, "text",
     "letterDecoration/text/", "photoText"},
    {"dress-up/selection.mp3", "selecFrame", "letterDecoration/frames/gridFrames/", {166.0f, 425.25f}, "faceFrame",
     "letterDecoration/frames/", "photoFrame"},
    {"dress-up/selection.mp3", "selecSticker", "letterDecoration/stickers/gridStickers/", {326.0f, 434.0f},
     "sticker", "letterDecoration/stickers/", "photoSticker"},
};

bool shownAndHit(Node* node, Vec2 p) { return node && node->visible() && ActivityScene::hit(node, p); }

void setShown(Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

}  // namespace

Scene* GamePlaySceneInvitationMaking::createScene() { return createActivityScene<GamePlaySceneInvitationMaking>(); }

GamePlaySceneInvitationMaking* GamePlaySceneInvitationMaking::create(PhysicsWorld* world) {
  return createScreen<GamePlaySceneInvitationMaking>(world);
}

GamePlaySceneInvitationMaking::GamePlaySceneInvitationMaking() : ActivityScene(2) {}

bool GamePlaySceneInvitationMaking::init(PhysicsWorld* world) {
  if (!ActivityScene::init(world)) return false;
  Node* root = background_;

  butterflies = childPath(root, {"bFly"});
  attachTimeline(butterflies, "butterfly/butterflyMove1.csb")->play("fly", true);
  attachTimeline(childPath(butterflies, {"butterfly0"}), "butterfly/butterfly_0.csb")->play("fly", true);
  attachTimeline(childPath(butterflies, {"butterfly1"}), "butterfly/butterfly_1.csb")->play("fly", true);

  workBoard = childPath(root, {"bg1"});
  boardTimeline = attachTimeline(workBoard, "invitationMaking/invitationMaking_0.csb");
  introPopup = childPath(root, {"popUp"});
  introPopupTimeline = attachTimeline(introPopup, "invitationMaking/makeInvite.csb");

  bride = childPath(root, {"girl"});
  brideTimeline = attachTimeline(bride, "skeleton/girl/girlSkeleton.csb");
  brideTimeline->play("smiling", true);
  groom = childPath(root, {"boy"});
  attachTimeline(groom, "skeleton/boy/boySkeleton.csb")->play("boyAnimation", true);

  boyLens = childPath(groom, {"centreBone", "faceBone", "lensBone", "lens"});
  girlLens = childPath(bride, {"centreBone", "faceBone", "lensBone", "lens"});
  if (boyLens) boyLensHome = boyLens->position();
  if (girlLens) girlLensHome = girlLens->position();
  addEye(boyLens, boyLensHome);
  addEye(girlLens, girlLensHome);

  letterInHand = childPath(bride, {"centreBone", "rightArmUpperBone", "rightArmLowerBone", "rightHandBone", "wletter"});
  tick = childPath(root, {"tick"});
  scissor = childPath(workBoard, {"scissor0"});
  pen = childPath(workBoard, {"pen"});
  card = childPath(root, {"zoomInScreen"});
  for (int i = 0; i < 3; ++i) {
    categoryButton[i] = childPath(root, {numbered("btn", i).c_str()});
    textPlaceholder[i] = childPath(card, {numbered("text", i).c_str()});
  }
  for (int k = 0; k < 3; ++k) cardItem[k] = childPath(card, {kKinds[k].cardNode});
  grid = childPath(root, {"grid"});
  up = childPath(root, {"up"});
  down = childPath(root, {"down"});
  for (int k : {Frame, Sticker, Text}) flyingItem[k] = dynamic_cast<Sprite*>(childPath(root, {kKinds[k].flyingNode}));
  postedLetter = childPath(root, {"letter1"});

  static constexpr const char* kSpriteNames[3] = {"gridText", "gridFrame", "gridSticker"};
  for (int k = 0; k < 3; ++k) {
    for (int n = 1; n <= 6; ++n) {
      Sprite* item = Sprite::create(numbered(kKinds[k].gridPictures, n, ".png"));
      item->setName(numbered(kSpriteNames[k], n));
      item->setPosition(kGridSlot[(n - 1) % 3]);
      item->setVisible(false);
      itemSprite[k][n - 1] = item;
      held_.push_back(item);
    }
  }
  return true;
}

void GamePlaySceneInvitationMaking::activityEntered() {
  for (auto& kind : itemSprite) {
    for (Sprite* item : kind) addChild(item, 2);
  }
}

// ---------------------------------------------------------------- intro

void GamePlaySceneInvitationMaking::firstStep() {
  playEffect("invitation-making/speaking/start.mp3");
  orLayer(introPopup)->runAction(act::sequence({
      act::wait(2.1f),
      act::call([this] {
        playEffect("popup-come.mp3");
        introPopupTimeline->playFrames(0, 165, false);
      }),
      act::wait(1.0f),
      act::call([this] { playEffect("invitation-making/popup.mp3"); }),
      act::wait(4.5f),
      act::call([this] {
        burst_->restart();
        boardTimeline->play("ScreenComes", false);
        playEffect("popup-come.mp3");
      }),
      act::wait(1.5f),
      act::call([this] {
        burst_->restart();
        boardTimeline->play("scissorComes", false);
        boardTimeline->play("scissorBlinks", true);
        scissorReady = true;
      }),
  }));
}

// ---------------------------------------------------------------- taps

void GamePlaySceneInvitationMaking::activityTouchBegan(Vec2 p) {
  if (scissorReady && hit(scissor, p)) {
    scissorReady = false;
    scissor->stopAllActions();
    playEffect("selection.mp3");
    boardTimeline->play(numbered("scissorCutting", cutCount), false);
    playEffect("scissor-loop.mp3", true);
    runAction(act::sequence({act::wait(kCutTime), act::call([this] { cutFinished(); })}));
  }

  if (penReady && hit(pen, p)) {
    penReady = false;
    pen->stopAllActions();
    pen->setScale(1, 1);
    boardTimeline->play("penDrawsLine", false);
    playEffect("selection.mp3");
    playEffect("Pencil.mp3", true);
    background_->runAction(act::sequence({
        act::wait(5.0f),
        act::call([this] {
          stopAllEffect();
          burst_->restart();
          boardTimeline->play("penMovesOut", false);
        }),
        act::wait(1.0f),
        act::call([this] {
          setShown(workBoard, false);
          backgroundTimeline_->play("btnsMovesIn", false);
        }),
        act::wait(2.6f),
        act::call([this] {
          backgroundTimeline_->play("btnBlinks", true);
          for (bool& ready : categoryReady) ready = true;
          playEffect(kBeCreativeVoice);
        }),
    }));
  }

  for (int i = 0; i < 3; ++i) {
    if (!itemMoving && categoryReady[i] && hit(categoryButton[i], p)) {
      gridCategory = i;
      gridFun();
    }
  }

  // The arrows turn the page and keep the touch to themselves.
  if (shownAndHit(up, p)) {
    gridPage = (gridPage + 1) % 2;
    playEffect("selection.mp3");
    gridFun();
    refuseTouch();
    return;
  }
  if (shownAndHit(down, p)) {
    gridPage = gridPage == 0 ? 1 : gridPage - 1;
    gridFun();
    playEffect("selection.mp3");
    refuseTouch();
    return;
  }

  for (int n = 1; n <= 6; ++n) {
    for (int k : {Text, Frame, Sticker}) {
      if (shownAndHit(itemSprite[k][n - 1], p)) itemChosen(k, n);
    }
  }

  if (tickReady && hit(tick, p)) {
    tickReady = false;
    captureReady = false;
    tick->stopAllActions();
    captureButton_->stopAllActions();
    tick->setScale(1, 1);
    captureButton_->setScale(1, 1);
    playEffect("selection.mp3");
    for (bool& ready : categoryReady) ready = false;
    // A grid left open would let an item be chosen after the decoration has ended.
    hideGridItems();
    backgroundTimeline_->play("btnsMoveOut", false);
    tick->runAction(act::scaleTo(1.0f, 0.0f));
    background_->runAction(act::sequence({
        act::wait(1.33f),
        act::call([this] {
          brideTimeline->playFrames(0, 110, true);
          setShown(letterInHand, true);
          moveHintHand(kHandOnLetter);
          letterReady = true;
          playEffect("invitation-making/speaking/post-box.mp3");
        }),
    }));
  }

  if (letterReady && hit(postedLetter, p)) {
    letterReady = false;
    parkHintHand();
    setShown(letterInHand, false);
    postedLetter->setVisible(true);
    brideTimeline->play("smiling", true);
    playEffect("invitation-making/card-move-in-post-box.mp3");
    postedLetter->runAction(act::sequence({
        act::moveTo(0.5f, kPostBoxSlot),
        act::scaleTo(0.5f, 0.0f),
        act::call([this] { completion(); }),
    }));
  }

  if (captureReady && hit(captureButton_, p)) {
    captureReady = false;
    captureButton_->stopAllActions();
    captureButton_->setScale(1, 1);
    playEffect("Camera.mp3");
    Director::get().captureScreen(kCaptureFile, owner(),
                                  [this](bool ok, const std::string& path) { onScreenShot(ok, path); });
  }
}

void GamePlaySceneInvitationMaking::onScreenShot(bool succeeded, const std::string&) {
  if (succeeded) hostmsg::send("savePhoto");
}

// ---------------------------------------------------------------- the grid

void GamePlaySceneInvitationMaking::gridFun() {
  playEffect("selection.mp3");
  setShown(grid, true);
  setShown(up, true);
  setShown(down, true);
  for (auto& kind : itemSprite) {
    for (Sprite* item : kind) item->setVisible(false);
  }
  for (int j = 0; j < 3; ++j) {
    stopAllEffect();
    itemSprite[gridCategory][3 * gridPage + j]->setVisible(true);
  }
}

void GamePlaySceneInvitationMaking::gridFunOut() {
  setShown(grid, false);
  setShown(up, false);
  setShown(down, false);
  playEffect("selection.mp3");
  for (auto& kind : itemSprite) {
    for (Sprite* item : kind) item->setVisible(false);
  }
}

void GamePlaySceneInvitationMaking::hideGridItems() {
  setShown(grid, false);
  setShown(up, false);
  setShown(down, false);
  for (auto& kind : itemSprite) {
    for (Sprite* item : kind) item->setVisible(false);
  }
}

// ---------------------------------------------------------------- timed steps

void GamePlaySceneInvitationMaking::cutFinished() {
  stopAllEffect();
  if (cutCount < 2) {
    ++cutCount;
    scissorReady = true;
    // A small shake up and down after the first cut, sideways after the second.
    const Vec2 d1 = cutCount == 1 ? Vec2{0, 5} : Vec2{-5, 0};
    const Vec2 d2 = cutCount == 1 ? Vec2{0, -5} : Vec2{5, 0};
    scissor->runAction(act::forever(act::ease(
        act::sequence({act::spawn({act::rotateBy(0.5f, 3), act::moveBy(0.5f, d1)}),
                       act::spawn({act::rotateBy(0.5f, -3), act::moveBy(0.5f, d2)})}),
        Ease::BounceOut)));
    return;
  }
  playEffect(kBeCreativeVoice);
  burst_->restart();
  boardTimeline->play("scissorMovesOut", false);
  background_->runAction(act::sequence({
      act::wait(1.0f),
      act::call([this] { boardTimeline->play("penMovesIn", false); }),
      act::wait(1.0f),
      act::call([this] {
        ScalingWithBounce(pen);
        penReady = true;
      }),
  }));
}

void GamePlaySceneInvitationMaking::itemChosen(int kind, int n) {
  const ItemKindValues& v = kKinds[kind];
  Sprite* flying = flyingItem[kind];
  playEffect(v.click);
  gridFunOut();
  playEffect(kItemVoice);
  itemMoving = true;
  if (flying) {
    flying->setPicture(numbered(v.gridPictures, n, ".png"));
    flying->setVisible(true);
  }
  if (tickReady) {
    if (tick) {
      tick->stopAllActions();
      tick->setScale(1, 1);
    }
    tickReady = false;
  }
  backgroundTimeline_->pauseAt(kItemFlightFrame);
  orLayer(flying)->runAction(act::sequence({
      flying ? act::moveTo(0.5f, v.target) : act::wait(0.5f),
      act::call([this, kind, n] { itemLanded(kind, n); }),
  }));
}

void GamePlaySceneInvitationMaking::itemLanded(int kind, int n) {
  runAction(act::call([this] {
    expressionIndex = petal::randomBelow(3);
    playEffect(numbered("invitation-making/speaking/", expressionIndex, ".mp3"));
  }));
  itemMoving = false;
  burst_->restart();
  playEffect(kItemVoice);
  // The diary's photo shows the card as the player made it.
  for (Node* shown : {cardItem[kind], childPath(diary(), {"cardPhoto", kKinds[kind].diaryNode})}) {
    if (auto* sprite = dynamic_cast<Sprite*>(shown)) {
      sprite->setPicture(numbered(kKinds[kind].cardPictures, n, ".png"));
      sprite->setVisible(true);
    }
  }
  backgroundTimeline_->play("btnBlinks", true);
  if (kind == Text) {
    for (Node* placeholder : textPlaceholder) setShown(placeholder, false);
  }
  if (Sprite* flying = flyingItem[kind]) {
    flying->setVisible(false);
    flying->setPosition(kGridSlot[1]);
  }
  for (Node* button : {static_cast<Node*>(captureButton_), tick}) {
    if (!button) continue;
    button->stopAllActions();
    button->setScale(1, 1);
    ScalingWithBounce(button);
  }
  captureReady = true;
  tickReady = true;
}

void GamePlaySceneInvitationMaking::completion() {
  burst_->restart();
  playEffect("completion.mp3");
  runEndingSequence();
}
