/*
 * Carries an activity screen from loading to its ending, driven by one row of the values table.
 * init creates the layouts, buttons and particles, onEnter places them, and 3 s after the entry
 * transition control passes to the activity's firstStep. Touches come through one listener: the
 * top-row buttons are tested first, then the activity's stages, and what they do not claim drives
 * the finger sparkle. What init creates waits in held_ until it is added, so init has to run
 * before entry. The ending shares the diary, the burst and the level popup with the rest of the
 * frame.
 */
#include "activities/ActivityScene.h"

#include "core/LevelUp.h"
#include "engine/actions.h"
#include "engine/application.h"
#include "engine/layout.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/timeline.h"
#include "promotion/exitMenu.h"

using namespace petal;

namespace {

// Half of kVisibleSize on each axis (640 / 2, 960 / 2), so a change of the design size has to be
// made in both.
constexpr Vec2 kCentre{320, 480};
constexpr Size kVisibleSize{640, 960};
constexpr const char* kSparkle = "particles/tinyExp.plist";

// Every activity's values for the frame, one row per level.
const ActivityValues kActivities[10] = {
    {.level = 1, .className = "GamePlaySceneWeddingProposal", .mainLayout = "weddingProposal/weddingProposal.csb",
     .diaryLayout = "book3/proposalBook.csb", .diaryAnimation = "proposalBook1", .nextLevel = 2, .startSound = false},
    {.level = 2, .className = "GamePlaySceneInvitationMaking", .mainLayout = "invitationMaking/invitationMaking.csb",
     .diaryLayout = "book3/inviteMaking.csb", .diaryAnimation = "inviteMaking", .placesCapture = true,
     .captureButton = {250, 900}, .nextLevel = 3},
    {.level = 3, .className = "GamePlaySceneResturantCleaning", .mainLayout = "resturantCleaning/resturantCleaning.csb",
     .diaryLayout = "book3/cleaningDiry.csb", .diaryAnimation = "cleaning", .nextLevel = 4},
    {.level = 4, .className = "GamePlayScenerestaurantDecoration",
     .mainLayout = "restaurantDecoration/restaurantDecoration.csb", .diaryLayout = "book3/diary3.csb",
     .diaryAnimation = "diary3Animation", .nextLevel = 5},
    {.level = 5, .className = "GamePlaySceneSpa", .mainLayout = "sPa/Spa.csb", .diaryLayout = "book3/spaDiary.csb",
     .diaryAnimation = "spaDiary", .nextLevel = 6},
    {.level = 6, .className = "GamePlaySceneMakeUp", .mainLayout = "makeUp/makeUp.csb", .placesCapture = true,
     .captureButton = {300, 900}, .nextLevel = 7, .idleLoop = IdleLoop::DressUp, .backgroundZ = 1,
     .burstParticles = "explosion.plist", .enterSound = "makeup/speaking/start.mp3", .hintHandOnEnter = false,
     .squeezeAfterAd = true},
    {.level = 7, .className = "GamePlaySceneDressDesigning", .mainLayout = "dressDesigning/dressDesigning_0.csb",
     .diaryLayout = "book3/dressDesigning.csb", .diaryAnimation = "dressDesigning", .musicButton = {580, 810},
     .nextLevel = 8},
    {.level = 8, .className = "GamePlaySceneTailorBotique", .mainLayout = "tailorBotique/tailorBotique.csb",
     .diaryLayout = "book3/tailorBotique.csb", .diaryAnimation = "tailorBotique", .nextLevel = 9},
    {.level = 9, .className = "GamePlaySceneAccessories", .mainLayout = "Accessories/Accessories.csb",
     .diaryLayout = "book3/aceesoriesDiry.csb", .diaryAnimation = "aceesoriesDiary", .musicButton = {580, 60},
     .nextLevel = 10},
    {.level = 10, .className = "GamePlaySceneWedding", .mainLayout = "Marriage/marriage.csb", .musicButton = {580, 60},
     .placesCapture = true, .captureButton = {150, 900}},
};

}  // namespace

// Rows are indexed by level - 1, so level 7 reads kActivities[6]; they must stay in level order
// without gaps. The pointer leads to static storage and stays good for the whole run.
const ActivityValues* activityValues(int level) {
  if (level < 1 || level > 10) return nullptr;
  return &kActivities[level - 1];
}

// The level must be 1 to 10, because the null returned for other numbers would be dereferenced
// here. values_ refers to the table's row and is not a copy.
ActivityScene::ActivityScene(int level) : values_(*activityValues(level)) {}

ActivityScene::~ActivityScene() {
  // The listener's handlers capture this, so it must not outlive the layer.
  if (touchListener_) Dispatcher::get().remove(touchListener_);
}

// Adds no leading zeros: numbered("card", 3) gives "card3".
std::string ActivityScene::numbered(const std::string& stem, int n, const std::string& tail) {
  return stem + std::to_string(n) + tail;
}

// A subclass calls this first, since it looks up its own nodes under background_. onEnter uses the
// buttons, particles and background made here without testing them.
bool ActivityScene::init(PhysicsWorld* world) {
  // Every activity starts with no cached textures.
  TextureCache::get().clear();

  // Sets world_, which the test below reads, so it comes before the contact handlers.
  setPhyWorld(world);
  if (world_) {
    world_->setContactHandlers({[this] { return onContactBegin(); }, [this] { return onContactPreSolve(); },
                                [this] { onContactPostSolve(); }});
  }
  // The desktop has no accelerometer events; the handler stays empty on every platform.
  Accelerometer::setEnabled(true);
  Accelerometer::addListener(this, [this](const Acceleration&) { onAcceleration(); });

  listenForTouches();

  homeButton_ = Sprite::create("home.png");
  homeButton_->setName("home.png");
  nextButton_ = Sprite::create("next_btn.png");
  nextButton_->setName("next_btn.png");
  captureButton_ = Sprite::create("capture.png");
  captureButton_->setName("capture.png");
  addSoundButton(values_.musicButton.x, values_.musicButton.y, this);

  burst_ = ParticleSystem::create(values_.burstParticles);
  burst_->setName("burst");
  fingerSparkle_ = ParticleSystem::create(kSparkle);
  fingerSparkle_->setName("fingerSparkle");

  // Levels 6 and 10 have no diary page: diary_ and diaryTimeline_ stay null there, and onEnter and
  // runEndingSequence test diary_ before using either.
  if (values_.diaryLayout) {
    diary_ = Layout::load(values_.diaryLayout);
    diaryTimeline_ = Timeline::load(values_.diaryLayout);
    // The diary's timeline is held as well because it runs on nothing until onEnter; the
    // background's is already running on its node.
    held_.insert(held_.end(), {diary_, diaryTimeline_});
  }
  background_ = Layout::load(values_.mainLayout);
  backgroundTimeline_ = Timeline::load(values_.mainLayout);
  backgroundTimeline_->runOn(background_);

  held_.insert(held_.end(), {homeButton_, nextButton_, captureButton_, burst_, fingerSparkle_, background_});
  return true;
}

void ActivityScene::listenForTouches() {
  // Dropping the earlier listener first lets this be called again without a touch arriving twice.
  if (touchListener_) Dispatcher::get().remove(touchListener_);
  TouchHandlers handlers;
  handlers.began = [this](const Touch& t) { return onTouchBegan(t); };
  handlers.moved = [this](const Touch& t) { onTouchMoved(t); };
  handlers.ended = [this](const Touch& t) { onTouchEnded(t); };
  // A cancelled touch takes the normal end, so the sparkle stops and the eyes go back in that case
  // too.
  handlers.cancelled = [this](const Touch& t) { onTouchEnded(t); };
  touchListener_ = Dispatcher::get().addTouch(this, std::move(handlers), true);
}

// Keeps the world and adds a node in the middle of the screen, at (320, 480), to carry the edge
// box. With a null world the node is still added, without a box.
void ActivityScene::setPhyWorld(PhysicsWorld* world) {
  world_ = world;
  Node* edgeNode = Node::create();
  edgeNode->setName("edgeBox");
  edgeNode->setPosition(kVisibleSize.w / 2, kVisibleSize.h / 2);
  if (world_) world_->addEdgeBox({edgeNode, kVisibleSize, {0.1f, 0.5f, 0.5f}, 3.0f});
  addChild(edgeNode);
}

void ActivityScene::onEnter() {
  // Added before the buttons, which share z-order 1 with it at level 6.
  addChild(background_, values_.backgroundZ);

  homeButton_->setPosition(60, 900);
  addChild(homeButton_, 1);
  // Level 10 has nextLevel 0 and so gets no next button.
  if (values_.nextLevel) {
    nextButton_->setPosition(580, 900);
    nextButton_->setScale(1.0f);
    addChild(nextButton_, 1);
  }
  // Only levels 2, 6 and 10 place the camera; elsewhere the sprite is merely held.
  if (values_.placesCapture) {
    captureButton_->setPosition(values_.captureButton);
    addChild(captureButton_, 1);
  }
  if (values_.enterSound) playEffect(values_.enterSound);

  loadInterAd(this, nullptr);
  if (values_.squeezeAfterAd) setSceneScale(this);

  startIdleLoop();

  if (diary_) {
    diary_->setPosition(kCentre);
    // Scale 0 keeps the diary in the scene but out of sight until runEndingSequence grows it to
    // 0.75.
    diary_->setScale(0);
    diary_->setAnchor({0.5f, 0.5f});
    addChild(diary_, 6);
    diaryTimeline_->runOn(diary_);
    diaryTimeline_->pauseAt(0);
  }

  burst_->setPosition(kCentre);
  addChild(burst_, 5);
  // Stopped as soon as it is added, so nothing shows until restart() is called; the same goes for
  // the sparkle below.
  burst_->stop();
  fingerSparkle_->setPosition(kCentre);
  addChild(fingerSparkle_, 6);
  fingerSparkle_->stop();

  // Level 6 makes no hand: hintHand_ stays null and moveHintHand does nothing.
  if (values_.hintHandOnEnter) {
    hintHand_ = Sprite::create("hand-XS.png");
    hintHand_->setName("hintHand");
    hintHand_->setPosition(kHandParked);
    verticalExponentialMovementDown(hintHand_);
    addChild(hintHand_, 3);
  }

  exitPopup_ = exitMenu::createExitMenu(nullptr, this);
  if (exitPopup_) {
    exitPopup_->setGlobalZOrder(10);
    addChild(exitPopup_, 100);
  }

  // Covers everything above the design area, so the strip a banner squeeze frees is black.
  bannerStrip_ = Sprite::create("black.png");
  bannerStrip_->setName("bannerStrip");
  // With the anchor in the lower left corner, y = 960 puts the strip's bottom edge on the top of
  // the design area.
  bannerStrip_->setAnchor({0, 0});
  bannerStrip_->setScale(9.8f, 10.0f);
  bannerStrip_->setPosition(0, 960);
  addChild(bannerStrip_, 20);

  // Called once the frame's nodes are placed, so an override can rely on hintHand_ and the diary.
  activityEntered();
  loadAd::onEnter();
}

// The number is picked in one step and read in a later one, 2 s apart, through expressionIndex.
// Whatever writes the field in between decides the line: if the loop picks 9 and a card tap at
// level 9 then picks 2, "expressions/2.mp3" is played.
void ActivityScene::startIdleLoop() {
  if (values_.idleLoop == IdleLoop::DressUp) {
    // One round lasts 13 s (1 + 2 + 10), against 12 s for the other loop.
    runAction(act::forever(act::sequence({
        act::wait(1.0f),
        act::call([this] { expressionIndex = petal::randomBelow(4); }),
        act::wait(2.0f),
        act::call([this] { playEffect(numbered("dress-up/speaking/", expressionIndex, ".mp3")); }),
        act::wait(10.0f),
    })));
    return;
  }
  runAction(act::forever(act::sequence({
      act::call([this] { expressionIndex = petal::randomBelow(13); }),
      act::wait(2.0f),
      act::call([this] { playEffect(numbered("expressions/", expressionIndex, ".mp3")); }),
      act::wait(10.0f),
  })));
}

void ActivityScene::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  if (values_.startSound) playEffect("sounds/start_.mp3");
  // The wait is an action on the layer, so pressing home, which stops the layer's actions, also
  // cancels a start that is still pending.
  runAction(act::sequence({act::wait(3.0f), act::call([this] { firstStep(); })}));
}

void ActivityScene::addEye(Node* eye, Vec2 rest) {
  // Missing eyes are left out here, which lets eyesFollow and restEyes use the nodes untested.
  if (eye) eyes_.push_back({eye, rest});
}

Node* ActivityScene::addSkeletonEye(Node* skeleton, Vec2& rest) {
  Node* lens = childPath(skeleton, {"centreBone", "faceBone", "lensBone", "lens"});
  // When the pupil is missing, rest keeps the value the caller gave it.
  if (lens) rest = lens->position();
  addEye(lens, rest);
  return lens;
}

void ActivityScene::eyesFollow(Vec2 p) {
  for (const Eye& e : eyes_) iMover(4, e.node, e.rest, p);
}

void ActivityScene::moveHintHand(Vec2 p) {
  if (hintHand_) hintHand_->setPosition(p);
}

void ActivityScene::leaveFor(const char* className) {
  // Until a screen is part of the build there is nowhere to go; the screen below stays
  // with its lock closed, as it would be during the fade.
  leavingScreen();
  if (Scene* scene = SceneRegistry::create(className)) runWithInterScene(scene);
}

// Works in a fixed order: scene lock, eyes, top row, activity, sparkle. A touch stopped by the
// lock is turned away before the eyes move, so nothing has to be put back for it.
bool ActivityScene::onTouchBegan(const Touch& touch) {
  if (!isSceneTouchEnable()) return false;
  const Vec2 p = toLocal(touch.location);
  eyesFollow(p);

  // The buttons of the top row may overlap (home and the wedding's camera): a touch acts
  // on the one drawn on top only, and one that leaves the screen is the touch's only target.
  Node* next = values_.nextLevel ? nextButton_ : nullptr;
  // A camera that is not live is left out of the contest, so it cannot win a touch over the home
  // button it overlaps.
  Node* camera = cameraLive() ? captureButton_ : nullptr;
  Node* pressed = drawnOnTop({hit(homeButton_, p) ? homeButton_ : nullptr, hit(next, p) ? next : nullptr,
                              hit(camera, p) ? camera : nullptr});
  // A press on the camera does not count as leaving: it goes on to activityTouchBegan, where the
  // activity tests the button.
  const bool leaving = pressed && pressed != camera;
  // pressed is tested for null before each comparison. At level 10 next is null, and a touch that
  // hit no button would otherwise match it and ask for level 0, which has no row.
  if (pressed && pressed == homeButton_) {
    disableSceneTouch();
    stopAllActions();
    stopAllEffect();
    playEffect("sounds/selection.mp3");
    Dispatcher::get().removeAll();
    leaveFor("GamePlaySceneSelection");
  } else if (pressed && pressed == next) {
    disableSceneTouch();
    stopAllEffect();
    Dispatcher::get().removeAll();
    leaveFor(activityValues(values_.nextLevel)->className);
  }

  // Both flags are cleared before the call because takeTouch and refuseTouch only set them; an old
  // value would be taken for this touch's answer.
  touchTaken_ = false;
  touchRefused_ = false;
  if (!leaving) activityTouchBegan(p);
  if (touchRefused_) {
    // No end follows a refused touch: the eyes go back now.
    restEyes();
    return false;
  }
  if (touchTaken_) return true;

  // Reached by unclaimed touches and also by presses on home and next.
  fingerSparkle_->setPosition(p);
  fingerSparkle_->restart();
  return true;
}

// Turns the stage table's answer into the two flags. A tap is handled like a miss here: its stage
// has acted, but the touch stays unclaimed and the sparkle plays.
void ActivityScene::activityTouchBegan(Vec2 p) {
  switch (stages_.began(p)) {
    case Touched::Taken:
      takeTouch();
      break;
    case Touched::Refused:
      refuseTouch();
      break;
    case Touched::No:
    case Touched::Tapped:
      break;
  }
}

void ActivityScene::onTouchMoved(const Touch& touch) {
  const Vec2 p = toLocal(touch.location);
  eyesFollow(p);
  fingerSparkle_->setPosition(p);
  activityTouchMoved(p);
}

void ActivityScene::restEyes() {
  for (const Eye& e : eyes_) e.node->setPosition(e.rest);
}

// Also runs for cancelled touches, so an override of activityTouchEnded cannot take the call as
// proof that the finger was lifted.
void ActivityScene::onTouchEnded(const Touch& touch) {
  fingerSparkle_->stop();
  restEyes();
  activityTouchEnded(toLocal(touch.location));
}

void ActivityScene::runEndingSequence() {
  levelUp_ = LevelUp::createLevelUp(nullptr, this, values_.level);
  if (levelUp_) addChild(levelUp_, 20);
  nextButton_->setScale(0);
  homeButton_->setScale(0);
  playEffect(numbered("sounds/success_", petal::randomBelow(3), ".mp3"));
  if (!diary_) return;
  diary_->runAction(act::sequence({
      act::ease(act::scaleTo(0.3f, 0.75f), Ease::CubicInOut),
      act::call([this] { diaryTimeline_->play(values_.diaryAnimation, false); }),
      act::call([this] { playEffect(numbered("sounds/mu_", petal::randomBelow(4), ".mp3")); }),
      act::wait(4.3f),
      act::call([this] { burst_->restart(); }),
      act::ease(act::scaleTo(0.3f, 0.0f), Ease::CubicInOut),
      act::call([this] {
        if (levelUp_) levelUp_->showLevel();
      }),
  }));
}

// Copes with a layout that has no "bFly": childPath passes the null on, and the timelines are
// loaded and held without running on a node.
petal::Node* ActivityScene::flyButterflies(petal::Node* root) {
  petal::Node* pair = childPath(root, {"bFly"});
  attachTimeline(pair, "butterfly/butterflyMove1.csb")->play("fly", true);
  attachTimeline(childPath(pair, {"butterfly0"}), "butterfly/butterfly_0.csb")->play("fly", true);
  attachTimeline(childPath(pair, {"butterfly1"}), "butterfly/butterfly_1.csb")->play("fly", true);
  return pair;
}

petal::Timeline* ActivityScene::attachTimeline(petal::Node* node, const char* file) {
  petal::Timeline* timeline = petal::Timeline::load(file);
  // Held before the node is tested, so callers can chain play() on the result even when node is
  // null.
  held_.push_back(timeline);
  if (node) timeline->runOn(node);
  return timeline;
}

// Goes down one level per name: {"Zoom", "coloredPart"} finds Zoom under from, then coloredPart
// under Zoom. The first miss ends the walk, and a null start gives null.
petal::Node* ActivityScene::childPath(petal::Node* from, std::initializer_list<const char*> names) const {
  for (const char* name : names) {
    if (!from) return nullptr;
    from = petal::Layout::child(from, name, values_.mainLayout);
  }
  return from;
}
