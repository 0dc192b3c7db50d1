/*
 * Runs the card-making level as a chain of stages, each armed by the one before it. init looks up
 * the nodes, builds the hidden grid items and ties a tap handler to each stage; firstStep plays
 * the intro and arms the scissor. After the cuts and the pen line the level enters a loop: gridFun
 * shows the page picked by gridCategory and gridPage, itemChosen flies a picture to the card, and
 * itemLanded fixes it there and arms the next choice. decorationDone leaves that loop and
 * letterPosted starts the ending.
 */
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
  // Played at the moment the item is chosen, before the grid closes.
  const char* click;
  const char* flyingNode;
  // A path prefix: the item's number and ".png" are added, so text 4 becomes
  // letterDecoration/text/gridText/4.png.
  const char* gridPictures;
  // In the scene root's coordinates, because the flying node is a child of the root and moveTo
  // works in its parent's space.
  Vec2 target;
  const char* cardNode;
  const char* cardPictures;
  const char* diaryNode;  // the same item on the diary's photo of the card
};
// Indexed by ItemKind, so the rows must stay in the order text, frame, sticker.
constexpr ItemKindValues kKinds[3] = {
    {"selection.mp3", "selecText", "letterDecoration/text/gridText/", {229.88f, 241.68f}, "text",
     "letterDecoration/text/", "photoText"},
    {"dress-up/selection.mp3", "selecFrame", "letterDecoration/frames/gridFrames/", {166.0f, 425.25f}, "faceFrame",
     "letterDecoration/frames/", "photoFrame"},
    {"dress-up/selection.mp3", "selecSticker", "letterDecoration/stickers/gridStickers/", {326.0f, 434.0f},
     "sticker", "letterDecoration/stickers/", "photoSticker"},
};

}  // namespace

Scene* GamePlaySceneInvitationMaking::createScene() { return createActivityScene<GamePlaySceneInvitationMaking>(); }

GamePlaySceneInvitationMaking* GamePlaySceneInvitationMaking::create(PhysicsWorld* world) {
  return createScreen<GamePlaySceneInvitationMaking>(world);
}

GamePlaySceneInvitationMaking::GamePlaySceneInvitationMaking() : ActivityScene(2) {
  // Reads Page rather than Category: Category is disarmed while an item flies, but Page stays live
  // from the pen's end until the tick.
  for (auto& ready : categoryReady) ready = liveness(Stage::Page);
  // During the decoration no item can be chosen only while one flies.
  itemMoving = {[this] { return live(Stage::Page) && !live(Stage::Item); }};
}

bool GamePlaySceneInvitationMaking::init(PhysicsWorld* world) {
  // The base class has to succeed first, as the lookups below start from its background_.
  if (!ActivityScene::init(world)) return false;
  Node* root = background_;

  butterflies = flyButterflies(root);

  workBoard = childPath(root, {"bg1"});
  boardTimeline = attachTimeline(workBoard, "invitationMaking/invitationMaking_0.csb");
  introPopup = childPath(root, {"popUp"});
  introPopupTimeline = attachTimeline(introPopup, "invitationMaking/makeInvite.csb");

  bride = childPath(root, {"girl"});
  brideTimeline = attachTimeline(bride, "skeleton/girl/girlSkeleton.csb");
  brideTimeline->play("smiling", true);
  groom = childPath(root, {"boy"});
  attachTimeline(groom, "skeleton/boy/boySkeleton.csb")->play("boyAnimation", true);

  boyLens = addSkeletonEye(groom, boyLensHome);
  girlLens = addSkeletonEye(bride, girlLensHome);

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
  // The cast gives null when the node is absent or is not a sprite, which is why itemChosen and
  // itemLanded test the pointer before changing its picture or visibility.
  for (int k : {Frame, Sticker, Text}) flyingItem[k] = dynamic_cast<Sprite*>(childPath(root, {kKinds[k].flyingNode}));
  postedLetter = childPath(root, {"letter1"});

  static constexpr const char* kSpriteNames[3] = {"gridText", "gridFrame", "gridSticker"};
  for (int k = 0; k < 3; ++k) {
    for (int n = 1; n <= 6; ++n) {
      Sprite* item = Sprite::create(numbered(kKinds[k].gridPictures, n, ".png"));
      item->setName(numbered(kSpriteNames[k], n));
      // Both pages share the three columns: items 1 and 4 sit in column 0, items 3 and 6 in column
      // 2. Visibility alone decides which page is seen.
      item->setPosition(kGridSlot[(n - 1) % 3]);
      item->setVisible(false);
      itemSprite[k][n - 1] = item;
      held_.push_back(item);
    }
  }

  // Item i of the grid is number i / 3 + 1 of kind i % 3.
  std::vector<Node*> items;
  // The kind changes fastest, and the inner order must match the enum's values 0, 1, 2, because
  // the Item handler decodes the index by arithmetic. Index 7 gives kind 7 % 3 = 1, a frame, and
  // number 7 / 3 + 1 = 3.
  for (int n = 1; n <= 6; ++n) {
    for (int k : {Text, Frame, Sticker}) items.push_back(itemSprite[k][n - 1]);
  }
  setStages({
      {Stage::Scissor, trigger<Tap>(scissor, [this] {
         // Ends the endless shake that cutFinished starts between cuts; otherwise it would go on
         // moving the scissor during the cutting animation.
         scissor->stopAllActions();
         steps(this)
             .sound("selection.mp3")
             .play(boardTimeline, numbered("scissorCutting", cutCount))
             .sound("scissor-loop.mp3", true)
             .wait(kCutTime)
             .call([this] { cutFinished(); });
       })},
      {Stage::Pen, trigger<Tap>(pen, [this] {
         steps(background_)
             .settle(pen)
             .play(boardTimeline, "penDrawsLine")
             .sound("selection.mp3")
             .sound("Pencil.mp3", true)
             .wait(5.0f)
             .stopSounds()
             .burst()
             .play(boardTimeline, "penMovesOut")
             .wait(1.0f)
             .call([this] {
               // The board goes once the pen has had its second to leave, and before the category
               // buttons come in.
               if (workBoard) workBoard->setVisible(false);
             })
             .play("btnsMovesIn")
             .wait(2.6f)
             .play("btnBlinks", true)
             .arm(Stage::Category)
             .arm(Stage::Page)
             .arm(Stage::Item)
             .sound(kBeCreativeVoice);
       })},
      {Stage::Category, trigger<Tap>(std::vector<Node*>(std::begin(categoryButton), std::end(categoryButton)),
                                     [this](int i) {
                                       // Set before gridFun, which reads it to pick the items.
                                       // gridPage is left alone, so a new category opens on the
                                       // page last viewed.
                                       gridCategory = i;
                                       gridFun();
                                     },
                                     TapRules{.staysLive = true})},
      {Stage::Page, trigger<Tap>(std::vector<Node*>{up, down}, [this](int arrow) { pageTurned(arrow); },
                                 TapRules{.answer = Touched::Refused, .staysLive = true, .shownOnly = true})},
      {Stage::Item, trigger<Tap>(items, [this](int i) { itemChosen(i % 3, i / 3 + 1); }, TapRules{.shownOnly = true})},
      {Stage::Tick, trigger<Tap>(tick, [this] { decorationDone(); })},
      {Stage::Capture, trigger<Tap>(captureButton_, [this] { capture(); })},
      {Stage::Letter, trigger<Tap>(postedLetter, [this] { letterPosted(); })},
  });
  return true;
}

// Puts the 18 grid items on this layer, above its children of lower z-order. They stay hidden
// until gridFun shows a page.
void GamePlaySceneInvitationMaking::activityEntered() {
  for (auto& kind : itemSprite) {
    for (Sprite* item : kind) addChild(item, 2);
  }
}

// ---------------------------------------------------------------- intro

void GamePlaySceneInvitationMaking::firstStep() {
  // The intro is one timed chain: pop-up, then board, then scissor. The scissor is armed at the
  // very end, so taps during the intro do not start a cut.
  playEffect("invitation-making/speaking/start.mp3");
  steps(introPopup)
      .wait(2.1f)
      .sound("popup-come.mp3")
      .playFrames(introPopupTimeline, 0, 165)
      .wait(1.0f)
      .sound("invitation-making/popup.mp3")
      .wait(4.5f)
      .burst()
      .play(boardTimeline, "ScreenComes")
      .sound("popup-come.mp3")
      .wait(1.5f)
      .burst()
      .play(boardTimeline, "scissorComes")
      .play(boardTimeline, "scissorBlinks", true)
      .arm(Stage::Scissor);
}

// ---------------------------------------------------------------- stages

void GamePlaySceneInvitationMaking::cutFinished() {
  // The cutting sound was started as a loop, so it has to be stopped here by hand.
  stopAllEffect();
  // cutCount also names the next animation. It goes 0, 1, 2 over the three cuts: the first two
  // raise it and arm the scissor again, while the third finds it at 2, leaves it there and moves
  // on to the pen.
  if (cutCount < 2) {
    ++cutCount;
    arm(Stage::Scissor);
    // A small shake up and down after the first cut, sideways after the second.
    const Vec2 d1 = cutCount == 1 ? Vec2{0, 5} : Vec2{-5, 0};
    // The exact opposite of d1, as the second rotation is of the first, so each round of the shake
    // ends where it began and the scissor does not drift.
    const Vec2 d2 = cutCount == 1 ? Vec2{0, -5} : Vec2{5, 0};
    scissor->runAction(act::forever(act::ease(
        act::sequence({act::spawn({act::rotateBy(0.5f, 3), act::moveBy(0.5f, d1)}),
                       act::spawn({act::rotateBy(0.5f, -3), act::moveBy(0.5f, d2)})}),
        Ease::BounceOut)));
    return;
  }
  steps(background_)
      .sound(kBeCreativeVoice)
      .burst()
      .play(boardTimeline, "scissorMovesOut")
      .wait(1.0f)
      .play(boardTimeline, "penMovesIn")
      .wait(1.0f)
      .pulse(pen)
      .arm(Stage::Pen);
}

// Starts the flight of item n (1 to 6) of a kind. The categories are disarmed so the grid cannot
// be opened again before itemLanded arms them.
void GamePlaySceneInvitationMaking::itemChosen(int kind, int n) {
  const ItemKindValues& v = kKinds[kind];
  Sprite* flying = flyingItem[kind];
  disarm(Stage::Category);
  playEffect(v.click);
  gridFunOut();
  playEffect(kItemVoice);
  if (flying) {
    flying->setPicture(numbered(v.gridPictures, n, ".png"));
    flying->setVisible(true);
  }
  // Live only if an earlier item has landed, so the first choice skips this. Disarming it keeps
  // the decoration from being ended while an item is in the air.
  if (live(Stage::Tick)) {
    disarm(Stage::Tick);
    steps(this).settle(tick);
  }
  // Halts the looping button blink on the root timeline for the length of the flight; itemLanded
  // starts it again.
  backgroundTimeline_->pauseAt(kItemFlightFrame);
  steps(flying).run(act::moveTo(0.5f, v.target)).call([this, kind, n] { itemLanded(kind, n); });
}

void GamePlaySceneInvitationMaking::itemLanded(int kind, int n) {
  // The voice is picked a frame on.
  steps(this).wait(0).call([this] {
    // Yields 0, 1 or 2, which is also the voice's file name: 1 plays
    // invitation-making/speaking/1.mp3.
    expressionIndex = petal::randomBelow(3);
    playEffect(numbered("invitation-making/speaking/", expressionIndex, ".mp3"));
  });
  burst_->restart();
  playEffect(kItemVoice);
  // The diary's photo shows the card as the player made it.
  for (Node* shown : {cardItem[kind], childPath(diary(), {"cardPhoto", kKinds[kind].diaryNode})}) {
    // A missing node or one that is not a sprite is passed over, so the card is still updated if
    // the diary's photo lacks the item.
    if (auto* sprite = dynamic_cast<Sprite*>(shown)) {
      sprite->setPicture(numbered(kKinds[kind].cardPictures, n, ".png"));
      sprite->setVisible(true);
    }
  }
  backgroundTimeline_->play("btnBlinks", true);
  // A chosen text takes the place of the card's sample lines; frames and stickers leave them as
  // they are.
  if (kind == Text) {
    for (Node* placeholder : textPlaceholder) {
      if (placeholder) placeholder->setVisible(false);
    }
  }
  // The flyer is hidden, as the card now shows the picture, and goes back to the middle column.
  // Later flights of this kind therefore start there, whichever column was tapped.
  if (Sprite* flying = flyingItem[kind]) {
    flying->setVisible(false);
    flying->setPosition(kGridSlot[1]);
  }
  // Each button is settled before it pulses, because it may still be pulsing from an earlier
  // landing. The stages are armed last, which opens the next round of the loop.
  steps(this)
      .settle(captureButton_)
      .pulse(captureButton_)
      .settle(tick)
      .pulse(tick)
      .arm(Stage::Category)
      .arm(Stage::Item)
      .arm(Stage::Capture)
      .arm(Stage::Tick);
}

// The categories, arrows, items and camera were live together and would outlast the tick's tap, so
// they are disarmed by name.
void GamePlaySceneInvitationMaking::decorationDone() {
  for (Stage s : {Stage::Category, Stage::Page, Stage::Item, Stage::Capture}) disarm(s);
  // Shrinks the tick to nothing over one second, alongside the chain below rather than before it.
  steps(tick).settle(tick).settle(captureButton_).sound("selection.mp3").run(act::scaleTo(1.0f, 0.0f));
  // A grid left open would show items after the decoration has ended.
  showGrid(false);
  // The letter appears after the buttons' 1.33 s exit, and the Letter stage is armed after that,
  // so she cannot post it before it is in her hand.
  steps(background_)
      .play("btnsMoveOut")
      .wait(1.33f)
      .playFrames(brideTimeline, 0, 110, true)
      .call([this] {
        if (letterInHand) letterInHand->setVisible(true);
        moveHintHand(kHandOnLetter);
      })
      .arm(Stage::Letter)
      .sound("invitation-making/speaking/post-box.mp3");
}

void GamePlaySceneInvitationMaking::letterPosted() {
  parkHintHand();
  // The letter in her hand hangs from her arm bones, so a separate letter under the root is shown
  // in its place and makes the trip.
  if (letterInHand) letterInHand->setVisible(false);
  postedLetter->setVisible(true);
  // The moves run one after the other: half a second to the slot, half a second shrinking to
  // nothing. The ending is called last so that it does not cut the drop short.
  steps(postedLetter)
      .play(brideTimeline, "smiling", true)
      .sound("invitation-making/card-move-in-post-box.mp3")
      .run(act::moveTo(0.5f, kPostBoxSlot))
      .run(act::scaleTo(0.5f, 0.0f))
      .burst()
      .sound("completion.mp3")
      .call([this] { runEndingSequence(); });
}

void GamePlaySceneInvitationMaking::capture() {
  steps(this).settle(captureButton_).sound("Camera.mp3");
  // The result comes back through the callback, so the picture must not be taken as written when
  // this call returns.
  Director::get().captureScreen(kCaptureFile, owner(),
                                [this](bool ok, const std::string& path) { onScreenShot(ok, path); });
}

void GamePlaySceneInvitationMaking::onScreenShot(bool succeeded, const std::string&) {
  if (succeeded) hostmsg::send("savePhoto");
}

// ---------------------------------------------------------------- the grid

void GamePlaySceneInvitationMaking::gridFun() {
  playEffect("selection.mp3");
  // Hides all the items as well, which clears the previous page or category before three are
  // shown.
  showGrid(true);
  for (int j = 0; j < 3; ++j) {
    stopAllEffect();
    // Page 1, column 2 gives index 3 * 1 + 2 = 5, which is item number 6.
    itemSprite[gridCategory][3 * gridPage + j]->setVisible(true);
  }
}

void GamePlaySceneInvitationMaking::pageTurned(int arrow) {
  // Two pages: either arrow turns to the other. The up arrow clicks before the grid shows
  // the page, the down arrow after.
  gridPage = 1 - gridPage;
  if (arrow == 0) playEffect("selection.mp3");
  gridFun();
  // Comes after gridFun because gridFun stops the effects that are playing.
  if (arrow == 1) playEffect("selection.mp3");
}

void GamePlaySceneInvitationMaking::gridFunOut() {
  showGrid(false);
  playEffect("selection.mp3");
}

// Leaves the items hidden even when the grid is shown; gridFun then reveals its three.
void GamePlaySceneInvitationMaking::showGrid(bool shown) {
  for (Node* part : {grid, up, down}) {
    if (part) part->setVisible(shown);
  }
  for (auto& kind : itemSprite) {
    for (Sprite* item : kind) item->setVisible(false);
  }
}
