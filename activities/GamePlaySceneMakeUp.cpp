/*
 * Lets the player pick make-up from a paged grid and puts each pick on the girl's face. A category
 * button sets currentCategory and gridFun shows that category's swatches for currentPage; choose
 * then closes the grid and flies a marker to the face, and apply swaps the picture there when it
 * lands. Category is disarmed between choose and apply, so one pick finishes before the grid can
 * be opened for another. The stages are armed at the end of init, except the camera, which waits
 * for a first choice.
 */
#include "activities/GamePlaySceneMakeUp.h"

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

constexpr const char* kPickVoice = "dress-up/speaking/2.mp3";

// The order a touch tries the categories' swatches in, for each number in turn.
constexpr int kSwatchTryOrder[4] = {GamePlaySceneMakeUp::Lips, GamePlaySceneMakeUp::Cheeks,
                                    GamePlaySceneMakeUp::EyeColour, GamePlaySceneMakeUp::EyeShadow};

// Does nothing when the node is null or is not a sprite, so callers need not check first.
void setPictureOf(Node* node, const std::string& picture) {
  if (auto* sprite = dynamic_cast<Sprite*>(node)) sprite->setPicture(picture);
}

}  // namespace

// Indexed by category, which is also the number of its button. Lips are applied in four parts and
// so list four picture folders; the others have one.
const GamePlaySceneMakeUp::CategoryValues GamePlaySceneMakeUp::kCategories[4] = {
    {"eye/gridLens/", "gridLens", "selecLens", {340.13f, 544.06f}, {40.56f, 488.95f}, {"eye/"}},
    {"cheeks/gridCheeks/", "gridCheeks", "selecLens", {339.91f, 472.79f}, {24.79f, 459.65f}, {"cheeks/"}},
    {"eyeMakeup/gridEyeShades/", "gridEyeShades", "selecEyeShade", {339.33f, 552.53f}, {27.04f, 488.95f},
     {"eyeMakeup/"}},
    {"lips/gridLips/", "gridLips", "selecLips", {341.68f, 451.3f}, {51.82f, 484.44f},
     {"lips/1/", "lips/2/", "lips/3/", "lips/4/"}},
};

Scene* GamePlaySceneMakeUp::createScene() { return createActivityScene<GamePlaySceneMakeUp>(); }

GamePlaySceneMakeUp* GamePlaySceneMakeUp::create(PhysicsWorld* world) {
  return createScreen<GamePlaySceneMakeUp>(world);
}

GamePlaySceneMakeUp::GamePlaySceneMakeUp() : ActivityScene(6) {
  // True from choose to apply, the span in which Category is disarmed.
  choicePending = {[this] { return !live(Stage::Category); }};
}

// The part picks the folder and n the file: lips number 3, part 2 is lips/3/3.png. A part above 0
// is valid for lips alone.
std::string GamePlaySceneMakeUp::appliedPicture(int category, int n, int part) {
  return numbered(kCategories[category].appliedPictures[part], n, ".png");
}

// Eye colour and cheeks share the lens marker. That works because one marker flies at a time and
// apply returns it to the place of the category just used.
Node* GamePlaySceneMakeUp::marker(int category) const {
  switch (category) {
    case EyeShadow: return selecEyeShade;
    case Lips: return selecLips;
    default: return selecLens;
  }
}

bool GamePlaySceneMakeUp::init(PhysicsWorld* world) {
  if (!ActivityScene::init(world)) return false;
  Node* layoutRoot = background_;

  lamp = childPath(layoutRoot, {"lamp"});
  attachTimeline(lamp, "mainPage/lampAnim.csb")->play("lampAnimation", true);
  girl = childPath(layoutRoot, {"girl"});
  girlTimeline = attachTimeline(girl, "skeleton/girl/girlSkeleton_2.csb");
  // Loops until choose pauses it for a flight; apply starts it again.
  girlTimeline->play("smiling", true);
  for (int i = 0; i < 4; ++i) {
    categoryButton[i] = childPath(layoutRoot, {numbered("btn", i).c_str()});
    categoryButtonTimeline[i] = attachTimeline(categoryButton[i], numbered("makeUp/btn", i, "Animation.csb").c_str());
    categoryButtonTimeline[i]->play(numbered("btn", i, "Animation"), true);
  }

  selecLips = childPath(layoutRoot, {"selecLips"});
  selecLens = childPath(layoutRoot, {"selecLens"});
  selecEyeShade = childPath(layoutRoot, {"selecEyeShade"});
  grid = childPath(layoutRoot, {"grid"});
  up = childPath(layoutRoot, {"up"});
  down = childPath(layoutRoot, {"down"});

  Node* face = childPath(girl, {"centreBone", "faceBone"});
  cheekShade = childPath(face, {"cheekShade"});
  eyeShades = childPath(face, {"eyeShades"});
  for (int i = 0; i < 4; ++i) lips[i] = childPath(face, {numbered("lips", i).c_str()});
  girlLens = addSkeletonEye(girl, girlLensHome);

  for (int c = 0; c < 4; ++c) {
    for (int n = 1; n <= kSwatches; ++n) {
      Sprite* s = Sprite::create(numbered(kCategories[c].swatchPictures, n, ".png"));
      s->setName(numbered(kCategories[c].swatchName, n));
      // Pages reuse the same slots, so the first swatch of each page sits in slot 0 and visibility
      // decides which one is seen.
      s->setPosition(kSlot[(n - 1) % kPerPage]);
      s->setVisible(false);
      swatch[c][n - 1] = s;
      held_.push_back(s);
    }
  }
  std::vector<Node*> swatches;
  // Four entries for each number, in try order. The Swatch handler undoes this by arithmetic:
  // index 6 gives kSwatchTryOrder[2], eye colour, and number 6 / 4 + 1 = 2.
  for (int n = 1; n <= kSwatches; ++n)
    for (int c : kSwatchTryOrder) swatches.push_back(swatch[c][n - 1]);

  setStages({
      {Stage::Camera, trigger<Tap>(captureButton_, [this] { takePhoto(); })},
      {Stage::Category, trigger<Tap>(std::vector<Node*>(categoryButton, categoryButton + 4),
                                     [this](int i) { openCategory(i); }, TapRules{.staysLive = true})},
      {Stage::Page, trigger<Tap>(std::vector<Node*>{up, down}, [this](int arrow) { turnPage(arrow == 0 ? 1 : -1); },
                                 TapRules{.answer = Touched::Refused, .staysLive = true, .shownOnly = true})},
      {Stage::Swatch, trigger<Tap>(std::move(swatches), [this](int k) { choose(kSwatchTryOrder[k % 4], k / 4 + 1); },
                                   TapRules{.staysLive = true, .shownOnly = true})},
  });
  // The swatches and arrows can stay live throughout because hidden nodes take no tap, and they
  // are hidden whenever the picker is closed.
  arm(Stage::Category);
  arm(Stage::Page);
  arm(Stage::Swatch);
  return true;
}

void GamePlaySceneMakeUp::activityEntered() {
  for (auto& category : swatch) {
    for (Sprite* s : category) addChild(s, 2);
  }
}

// ---------------------------------------------------------------- the camera

void GamePlaySceneMakeUp::takePhoto() {
  // Disabled until the next choice: it stops bouncing, so it no longer looks alive.
  steps(captureButton_).settle(captureButton_).sound("Camera.mp3");
  // The outcome arrives in the callback, not on return.
  Director::get().captureScreen(kCaptureFile, owner(), [this](bool ok, const std::string& path) { onScreenShot(ok, path); });
}

void GamePlaySceneMakeUp::onScreenShot(bool succeeded, const std::string&) {
  // The host is asked to save only when the capture worked; after a failure nothing is sent.
  if (succeeded) hostmsg::send("savePhoto");
}

// ---------------------------------------------------------------- the picker

void GamePlaySceneMakeUp::gridFun() {
  playEffect("selection.mp3");
  // Also hides the swatches of the page or category shown before.
  setPickerShown(true);
  for (int k = 0; k < kPerPage; ++k) {
    stopAllEffect();
    // The index must stay below kSwatches, so the pages times kPerPage may not exceed it.
    swatch[currentCategory][kPerPage * currentPage + k]->setVisible(true);
  }
}

void GamePlaySceneMakeUp::gridFunOut() { setPickerShown(false); }

void GamePlaySceneMakeUp::setPickerShown(bool shown) {
  for (Node* n : {grid, up, down})
    if (n) n->setVisible(shown);
  // Runs for opening and closing alike; gridFun shows its own page afterwards.
  for (auto& category : swatch) {
    for (Sprite* s : category) s->setVisible(false);
  }
}

void GamePlaySceneMakeUp::openCategory(int category) {
  // Must be set before gridFun reads it. currentPage is kept, so the new category opens on the
  // same page.
  currentCategory = category;
  playEffect("dress-up/selection.mp3");
  gridFun();
}

void GamePlaySceneMakeUp::turnPage(int by) {
  // Adding kPages first keeps the left side from going negative: from page 0, a step of -1 gives
  // kPages - 1, the last page.
  currentPage = (currentPage + kPages + by) % kPages;
  playEffect("makeup/selection.mp3");
  gridFun();
}

// ---------------------------------------------------------------- choosing and applying

void GamePlaySceneMakeUp::choose(int category, int n) {
  // The marker is the sprite that flies; the swatch itself is just hidden with the grid.
  Node* flying = marker(category);
  playEffect("flower-decoration/drag-flower-to-basket.mp3");
  gridFunOut();
  if (category != EyeShadow) playEffect(kPickVoice);
  // Holds the girl on frame 0 while the marker heads for a fixed point on her face.
  girlTimeline->pauseAt(0);
  disarm(Stage::Category);
  // The marker wears the picture to be applied, not the swatch's grid picture.
  setPictureOf(flying, appliedPicture(category, n));
  if (flying) flying->setVisible(true);
  // The camera is armed before the flight starts, while apply waits for the marker to arrive.
  steps(flying)
      .settle(captureButton_)
      .pulse(captureButton_)
      .arm(Stage::Camera)
      .call([this] {
        for (Timeline* timeline : categoryButtonTimeline) timeline->pauseAt(0);
      })
      .run(act::moveTo(0.5f, kCategories[category].flyTo))
      .call([this, category, n] { apply(category, n); });
}

void GamePlaySceneMakeUp::apply(int category, int n) {
  // Drawn and spoken on the layer's next step, one after the other.
  steps(this)
      .wait(0)
      .call([this] { voiceIndex = petal::randomBelow(4); })
      .call([this] { playEffect(numbered("makeup/speaking/", voiceIndex, ".mp3")); });
  // Ends the pending choice, so a category can be opened again from here on.
  arm(Stage::Category);
  burst_->restart();
  playEffect(kPickVoice);
  girlTimeline->play("smiling", true);

  // Cheeks and eye shadow are also made visible, while the lens and the lips just change picture.
  switch (category) {
    case EyeColour:
      setPictureOf(girlLens, appliedPicture(category, n));
      break;
    case Cheeks:
      setPictureOf(cheekShade, appliedPicture(category, n));
      if (cheekShade) cheekShade->setVisible(true);
      break;
    case EyeShadow:
      setPictureOf(eyeShades, appliedPicture(category, n));
      if (eyeShades) eyeShades->setVisible(true);
      break;
    case Lips:
      // The mouth is four separate sprites, each with a picture from its own folder, and they must
      // change together to match.
      for (int part = 0; part < 4; ++part) setPictureOf(lips[part], appliedPicture(category, n, part));
      break;
  }

  // Restarts the button animations that choose paused.
  for (int i = 0; i < 4; ++i) categoryButtonTimeline[i]->play(numbered("btn", i, "Animation"), true);

  // Back to this category's own starting point, ready for the next flight. The shared lens marker
  // rests at a different place after cheeks than after eye colour.
  if (Node* flying = marker(category)) {
    flying->setVisible(false);
    flying->setPosition(kCategories[category].rest);
  }
}
