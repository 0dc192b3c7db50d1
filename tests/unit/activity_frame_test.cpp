// The activity frame: its table, what it places when entered, the 3 s start, the
// eyes, the touch lock, home and next during the fade, and the ending sequence.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "activities/ActivityScene.h"
#include "core/GameKeys.h"
#include "core/LevelUp.h"
#include "engine/actions.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/sprite.h"
#include "engine/timeline.h"
#include "tests/support/game_fixture.h"

using namespace petal;

namespace {

// A bare activity on the frame: the row of level L, no stages of its own.
template <int L>
class ProbeActivity : public ActivityScene {
 public:
  // L is handed to the base class as the level, so the row of the activity table is fixed per
  // template instance and startProbe<3>() runs with level 3's values.
  ProbeActivity() : ActivityScene(L) {}
  bool init(PhysicsWorld* world) { return ActivityScene::init(world); }
  static Scene* createScene() { return createActivityScene<ProbeActivity<L>>(); }
  using ActivityScene::addEye;
  using ActivityScene::flyButterflies;

  // Both counters start at 0 with each new probe. The overrides below only count, so a test reads
  // here how often the frame called them.
  int firstSteps = 0;
  int touchesSeen = 0;

 protected:
  void firstStep() override { ++firstSteps; }
  // The point is ignored; what matters is whether the frame passed the touch on. With the scene
  // touch lock closed this must not be reached.
  void activityTouchBegan(Vec2) override { ++touchesSeen; }
};

// Raised inside the stub factories, so a value of 1 means that a button had its screen built
// exactly once. SetUp zeroes both, but only once per test: a test that loops over cases has to
// zero them itself.
int gMapBuilt = 0;
int gLevel2Built = 0;
// "isOnLoading" as the last screen built after an activity found it.
bool gLoadingSeenByNext = false;

// Stands in for the screen a button leads to. Its only child is a plain Layer, and "Layer" is the
// name by which the next button's test recognises it in the scene trace.
Scene* stubScene() {
  Scene* s = Scene::create();
  s->addChild(Layer::create());
  return s;
}

// Runs a probe activity with the map and level 2 replaced by stubs, so leaving a level can be
// observed without building the real screens.
class ActivityFrameTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    gMapBuilt = gLevel2Built = 0;
    // Home leads to this entry. isOnLoading is copied while the factory runs, because that is the
    // moment a new screen would read it; a look at the key after the tap could not tell whether it
    // was cleared before or after the build.
    SceneRegistry::add("GamePlaySceneSelection", [] {
      ++gMapBuilt;
      gLoadingSeenByNext = keys::get(keys::isOnLoading);
      return stubScene();
    });
    // The next button of level 1 leads here. It records the flag the same way, so both exits can
    // be checked by one loop.
    SceneRegistry::add("GamePlaySceneInvitationMaking", [] {
      ++gLevel2Built;
      gLoadingSeenByNext = keys::get(keys::isOnLoading);
      return stubScene();
    });
  }

  // createScene returns a Scene that wraps the activity, so the probe is fetched as the first
  // child of the running scene. The cast gives null if that child is of another type. After a
  // Director reset the tests call this again and drop the earlier pointer.
  template <int L>
  ProbeActivity<L>* startProbe() {
    start(ProbeActivity<L>::createScene());
    return dynamic_cast<ProbeActivity<L>*>(Director::get().runningScene()->children().front());
  }

  // File names in the order they were played since the trace was last cleared, so back() is the
  // latest sound.
  std::vector<std::string> soundsPlayed() {
    std::vector<std::string> out;
    for (auto& e : trace_.of("sound")) out.push_back(e.field("file"));
    return out;
  }
  static int count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
  }
};

TEST_F(ActivityFrameTest, TableHasOneRowPerLevelChainedByTheNextButton) {
  // Levels run from 1 to 10; the numbers just outside give null, not the nearest row.
  EXPECT_EQ(activityValues(0), nullptr);
  EXPECT_EQ(activityValues(11), nullptr);
  std::set<std::string> names;
  for (int level = 1; level <= 10; ++level) {
    const ActivityValues* v = activityValues(level);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->level, level);
    // A set drops duplicates, so two levels sharing a class name would leave fewer than the 10
    // entries expected after the loop.
    names.insert(v->className);
    // Every next button leads one level on; the last level has none.
    EXPECT_EQ(v->nextLevel, level < 10 ? level + 1 : 0) << level;
    // A diary page and its animation come together.
    EXPECT_EQ(v->diaryLayout == nullptr, v->diaryAnimation == nullptr) << level;
  }
  EXPECT_EQ(names.size(), 10u);
}

TEST_F(ActivityFrameTest, EnteringPlacesButtonsOverlaysAndTheEdgeBox) {
  auto* a = startProbe<1>();
  ASSERT_NE(a, nullptr);
  struct Placed {
    Node* node;
    Vec2 pos;
    int z;
  };
  // Each row holds a node, its place and its local z. The z values fix the stacking: buttons at 1,
  // hint hand at 3, burst at 5, diary and finger sparkle at 6.
  for (const Placed& p : {Placed{a->homeButton(), {60, 900}, 1}, Placed{a->nextButton(), {580, 900}, 1},
                          Placed{a->hintHand(), ActivityScene::kHandParked, 3}, Placed{a->diary(), {320, 480}, 6},
                          Placed{a->burst(), {320, 480}, 5}, Placed{a->fingerSparkle(), {320, 480}, 6}}) {
    ASSERT_NE(p.node, nullptr);
    EXPECT_EQ(p.node->parent(), a) << p.node->name();
    EXPECT_NEAR(p.node->position().x, p.pos.x, 0.01f) << p.node->name();
    EXPECT_EQ(p.node->localZ(), p.z) << p.node->name();
  }
  // Not placed by level 1: the camera button.
  EXPECT_EQ(a->captureButton()->parent(), nullptr);
  EXPECT_FLOAT_EQ(a->nextButton()->scale(), 1.0f);
  // The diary is already a child of the screen but has scale 0, so it stays unseen until the
  // ending sequence grows it. Its timeline waits at frame 0 for the same reason.
  EXPECT_FLOAT_EQ(a->diary()->scale(), 0.0f);
  EXPECT_EQ(a->diaryTimeline()->currentFrame(), 0);
  EXPECT_FALSE(a->diaryTimeline()->isPlaying());
  EXPECT_FALSE(a->burst()->isActive());
  EXPECT_FALSE(a->fingerSparkle()->isActive());
  ASSERT_NE(a->exitPopupButton(), nullptr);
  // Local z 100 keeps this button above its siblings, among them the banner strip and the level-up
  // popup, which both use 20.
  EXPECT_EQ(a->exitPopupButton()->localZ(), 100);
  EXPECT_FLOAT_EQ(a->exitPopupButton()->globalZ(), 10.0f);
  ASSERT_NE(a->soundButton(), nullptr);
  EXPECT_EQ(a->soundButton()->position(), a->values().musicButton);
  EXPECT_EQ(a->background()->parent(), a);

  Node* strip = a->child("bannerStrip");
  ASSERT_NE(strip, nullptr);
  // With anchor (0, 0) at y 960 the strip begins where the 960 high play area ends and extends
  // beyond it.
  EXPECT_EQ(strip->position(), Vec2(0, 960));
  EXPECT_EQ(strip->anchor(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(strip->scaleX(), 9.8f);
  EXPECT_FLOAT_EQ(strip->scaleY(), 10.0f);
  EXPECT_EQ(strip->localZ(), 20);

  ASSERT_NE(a->physicsWorld(), nullptr);
  ASSERT_EQ(a->physicsWorld()->bodies().size(), 1u);
  const EdgeBoxBody& box = a->physicsWorld()->bodies().front();
  EXPECT_EQ(box.size, (Size{640, 960}));
  EXPECT_FLOAT_EQ(box.border, 3.0f);
  // The box is placed by its centre: (320, 480) is half of 640 x 960, so its edges run along the
  // borders of the play area.
  EXPECT_EQ(box.node->position(), Vec2(320, 480));
  // The handlers are tested as booleans: false means that none is set, which is right for a level
  // without contacts of its own.
  EXPECT_FALSE(a->physicsWorld()->contactHandlers().begin());
  EXPECT_FALSE(a->physicsWorld()->contactHandlers().preSolve());
  // The interstitial overlay goes up with the screen.
  EXPECT_NE(a->interstitialOverlay(), nullptr);
}

TEST_F(ActivityFrameTest, FirstStepComesThreeSecondsAfterTheEntryTransition) {
  auto* quiet = startProbe<1>();  // level 1 speaks instead of the start sound
  // At 30 frames a second 3 s are 90 frames. Nothing may happen in the first 88 and the step must
  // have come by the 90th; the two frames between leave room for the one that entering used up.
  frames(3 * 30 - 2);
  EXPECT_EQ(quiet->firstSteps, 0);
  frames(2);
  EXPECT_EQ(quiet->firstSteps, 1);
  // Five more seconds show that the step comes once and is not repeated.
  frames(5 * 30);
  EXPECT_EQ(quiet->firstSteps, 1);
  EXPECT_EQ(count(soundsPlayed(), "sounds/start_.mp3"), 0);

  Director::get().reset();
  // Without this the second count would also include sounds of the first probe.
  trace_.clear();
  auto* loud = startProbe<3>();
  // Checked before any further frame runs: the start sound belongs to entering, not to the first
  // step 3 s later.
  EXPECT_EQ(count(soundsPlayed(), "sounds/start_.mp3"), 1);
  frames(3 * 30 + 1);
  EXPECT_EQ(loud->firstSteps, 1);
}

TEST_F(ActivityFrameTest, IdleLoopSpeaksAnExpressionEveryTwelveSeconds) {
  auto* a = startProbe<1>();
  std::vector<double> times;
  std::vector<std::string> files;
  // 1200 frames are 40 s. The first line comes about 2 s after entering, then every 12 s, so
  // roughly 2, 14, 26 and 38 s; the test asks for at least three.
  for (int i = 0; i < 30 * 40; ++i) {
    // Going one frame at a time and comparing the event count before and after gives each new
    // sound the game time of the frame that played it.
    size_t before = trace_.of("sound").size();
    frames(1);
    auto s = trace_.of("sound");
    for (size_t k = before; k < s.size(); ++k) {
      // rfind with position 0 can match only at the start of the string, so this asks whether the
      // file name begins with the folder.
      if (s[k].field("file").rfind("expressions/", 0) == 0) {
        times.push_back(Director::get().gameTime());
        files.push_back(s[k].field("file"));
        // Compared in the same frame, since the index changes when a later line is chosen. Index
        // 7, for example, must have played "expressions/7.mp3".
        EXPECT_EQ(s[k].field("file"), "expressions/" + std::to_string(a->expressionIndex) + ".mp3");
        EXPECT_GE(a->expressionIndex, 0);
        EXPECT_LE(a->expressionIndex, 12);
      }
    }
  }
  ASSERT_GE(times.size(), 3u);
  // The tolerance of 0.02 s is less than one frame (1/30 s, about 0.033), so the gap has to be
  // exactly 360 frames.
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 12.0, 0.02);
}

TEST_F(ActivityFrameTest, ButterfliesFlyAlongTheirPathWithTheirWingsBeating) {
  auto* a = startProbe<1>();
  // Animations started while entering must not be counted, because the set below is compared in
  // full.
  trace_.clear();
  Node* pair = a->flyButterflies(a->background());
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->name(), "bFly");
  std::set<std::string> flying;
  for (auto& e : trace_.of("anim")) {
    EXPECT_EQ(e.field("name"), "fly");
    EXPECT_EQ(e.field("loop"), "true");
    // Node and file are joined into one entry, so the comparison also proves that each node runs
    // its own animation, whatever the order of starting.
    flying.insert(e.field("node") + " " + e.field("file"));
  }
  EXPECT_EQ(flying, (std::set<std::string>{"bFly butterfly/butterflyMove1.csb", "butterfly0 butterfly/butterfly_0.csb",
                                           "butterfly1 butterfly/butterfly_1.csb"}));
  // They move: each butterfly along the pair's path, its wings beating (a beat is 0.2 s).
  Node* butterfly = pair->child("butterfly0");
  // A missing butterfly also ends up as a null wing, so the one assertion below covers both.
  Node* wing = butterfly ? butterfly->child("wingL") : nullptr;
  ASSERT_NE(wing, nullptr);
  const Vec2 at = butterfly->position();
  // Three frames are 0.1 s, half of a 0.2 s beat. The wing is then near its narrowest, hence the
  // limit of 0.5 on its x scale.
  frames(3);
  EXPECT_NE(butterfly->position(), at);
  EXPECT_LT(wing->scaleX(), 0.5f);
}

TEST_F(ActivityFrameTest, EyesFollowTheFingerAndGoBackOnRelease) {
  auto* a = startProbe<1>();
  Node* eye = Node::create();
  eye->setPosition(200, 500);
  a->addChild(eye);
  // The second argument is the rest position, the place the eye returns to when the finger lifts.
  a->addEye(eye, {200, 500});

  Dispatcher::get().touchDown(0, {640, 960});
  frames(1);
  // The finger is 440 and 460 units away from the eye, yet the eye shifts by only 4 on each axis:
  // (200, 500) becomes (204, 504).
  EXPECT_NEAR(eye->position().x, 204.0f, 1e-3f);
  EXPECT_NEAR(eye->position().y, 504.0f, 1e-3f);
  EXPECT_TRUE(a->fingerSparkle()->isActive());
  EXPECT_EQ(a->fingerSparkle()->position(), Vec2(640, 960));
  // Measured afresh from where the eye is now, the offset still leans towards the finger.
  Dispatcher::get().touchMove(0, {0, 960});
  frames(1);
  // Only the direction is checked here: the finger is now at x 0 and y 960, so the eye has to sit
  // left of its rest and still above it.
  EXPECT_LT(eye->position().x, 200.0f);
  EXPECT_GT(eye->position().y, 500.0f);
  Dispatcher::get().touchUp(0, {0, 960});
  frames(1);
  // Exact equality: release restores the stored rest position instead of undoing the offsets, so
  // no rounding error can build up from touch to touch.
  EXPECT_EQ(eye->position(), Vec2(200, 500));
  EXPECT_FALSE(a->fingerSparkle()->isActive());
}

TEST_F(ActivityFrameTest, TouchWhileTheLockIsClosedDoesNotMoveTheEyes) {
  auto* a = startProbe<1>();
  Node* eye = Node::create();
  a->addChild(eye);
  a->addEye(eye, {200, 500});
  // Off its rest, so a delivered touch end would show by putting it back.
  eye->setPosition(201, 501);

  // All three phases of a touch are sent with the lock closed. A delivered down or move would
  // shift the eye, and a delivered up would put it back at (200, 500).
  a->disableSceneTouch();
  Dispatcher::get().touchDown(0, {640, 960});
  frames(1);
  Dispatcher::get().touchMove(0, {10, 10});
  frames(1);
  Dispatcher::get().touchUp(0, {10, 10});
  frames(1);
  EXPECT_EQ(eye->position(), Vec2(201, 501));
  EXPECT_EQ(a->touchesSeen, 0);
  EXPECT_FALSE(a->fingerSparkle()->isActive());

  // The same kind of touch now gets through, which shows that the lock, and not a missing eye or
  // listener, kept the eye still above.
  a->enableSceneTouch();
  tap({640, 960});
  EXPECT_EQ(eye->position(), Vec2(200, 500));
  EXPECT_EQ(a->touchesSeen, 1);
}

TEST_F(ActivityFrameTest, HomeDuringTheFadeDoesNothing) {
  auto* a = startProbe<1>();
  const Vec2 home = a->homeButton()->position();
  tap(home);
  // The map is built while the tap is handled, and the lock closes in the same step, so the old
  // screen takes no more input during the fade.
  EXPECT_EQ(gMapBuilt, 1);
  EXPECT_FALSE(a->isSceneTouchEnable());
  EXPECT_EQ(count(soundsPlayed(), "sounds/selection.mp3"), 1);
  EXPECT_FALSE(trace_.of("stop-effects").empty());
  EXPECT_TRUE(Director::get().inTransition());

  // Still fading: more taps on home and next reach nobody.
  tap(home);
  tap(a->nextButton()->position());
  EXPECT_EQ(gMapBuilt, 1);
  EXPECT_EQ(gLevel2Built, 0);
  EXPECT_EQ(count(soundsPlayed(), "sounds/selection.mp3"), 1);
  // The fade is over within half a second. The count is still 1 afterwards, so the earlier taps
  // were dropped and not kept for later.
  seconds(0.5);
  EXPECT_FALSE(Director::get().inTransition());
  EXPECT_EQ(gMapBuilt, 1);
}

TEST_F(ActivityFrameTest, NextOnLevelOneOpensLevelTwoOnce) {
  auto* a = startProbe<1>();
  tap(a->nextButton()->position());
  EXPECT_EQ(gLevel2Built, 1);
  EXPECT_FALSE(a->isSceneTouchEnable());
  // The next button plays no click of its own.
  EXPECT_EQ(count(soundsPlayed(), "sounds/selection.mp3"), 0);
  tap(a->nextButton()->position());
  seconds(0.5);
  EXPECT_EQ(gLevel2Built, 1);
  auto scenes = trace_.of("scene");
  ASSERT_FALSE(scenes.empty());
  // The last scene event carries the name of the stub's layer, so level 2's screen is the one that
  // ended up running.
  EXPECT_EQ(scenes.back().field("name"), "Layer");
}

TEST_F(ActivityFrameTest, HomeAndNextHiddenAtTheEndAreNotHitEvenOnTheirCentres) {
  auto* a = startProbe<1>();
  seconds(1);
  a->runEndingSequence();
  // Through the diary and after it: the spots where the buttons were do not leave.
  for (int step = 0; step < 3; ++step) {
    // The rounds start about 0, 2.5 and 5 s into the ending. The diary takes about 4.9 s to grow,
    // stay and shrink, so two rounds fall within it and the third comes after it.
    tap({60, 900});
    tap({580, 900});
    seconds(2.5);
  }
  EXPECT_EQ(gMapBuilt, 0);
  EXPECT_EQ(gLevel2Built, 0);
  // The lock is open, so the taps were not blocked by it; they miss because both buttons are at
  // scale 0.
  EXPECT_TRUE(a->isSceneTouchEnable());
  EXPECT_TRUE(a->levelUpPopup()->active());
}

TEST_F(ActivityFrameTest, NothingTheScreenScheduledPlaysDuringTheFade) {
  // Home stops the layer's own sequences, next does not; neither stops those on other
  // nodes. Each leaves 0.1 s before a voice line of the idle loop (on the layer) and one
  // of a stage (on the background) were due.
  struct Case {
    const char* button;
    Vec2 at;
  };
  for (const Case& c : {Case{"home", {60, 900}}, Case{"next", {580, 900}}}) {
    Director::get().reset();
    auto* a = startProbe<1>();
    // This stands for a stage's voice line on another node than the layer. It is due at about 1.9
    // s, the idle loop's line at about 2 s.
    a->background()->runAction(
        act::sequence({act::wait(1.9f), act::call([a] { a->playEffect("completion.mp3"); })}));
    // The idle loop's first line comes 2 s after entering.
    seconds(1.8);
    // Cleared just before the tap at 1.8 s, so only sounds from the fade remain. Home's own click
    // may be among them, which is why two kinds of file are ruled out below and not every sound.
    trace_.clear();
    tap(c.at);
    ASSERT_TRUE(Director::get().inTransition()) << c.button;
    seconds(0.5);
    for (const std::string& file : soundsPlayed()) {
      EXPECT_NE(file.rfind("expressions/", 0), 0u) << c.button << ": " << file;
      EXPECT_NE(file, "completion.mp3") << c.button;
    }
  }
}

TEST_F(ActivityFrameTest, TheOverlayComesDownWhateverTheUseCase) {
  // 3 is the quick path; 1, 2 and any value the feed should not have sent the timed one.
  struct Case {
    int useCase;
    double goneAt;  // seconds after entering, with "load" 5 and "show" 1
    const char* log;
  };
  // With load 5 and show 1 the timed path ends at 5 + 1 + 0.2 = 6.2 s. The quick path ends at 0.4
  // s and has its own log text, so the log proves which path ran.
  const Case cases[] = {{1, 6.2, "i am back form hell"},        {2, 6.2, "i am back form hell"},
                        {3, 0.4, "i am back form another hell"}, {0, 6.2, "i am back form hell"},
                        {4, 6.2, "i am back form hell"},         {-7, 6.2, "i am back form hell"}};
  for (const Case& c : cases) {
    Director::get().reset();
    // The keys have to be in place before the probe starts, because the overlay goes up with the
    // screen.
    keys::set(keys::useCase, c.useCase);
    keys::set(keys::load, 5);
    keys::set(keys::show, 1);
    trace_.clear();
    auto* a = startProbe<1>();
    ASSERT_NE(a->interstitialOverlay(), nullptr) << c.useCase;
    EXPECT_TRUE(keys::get(keys::isOnLoading)) << c.useCase;
    // Entering took one frame; the overlay is still up a frame before its time.
    frames(static_cast<int>(std::lround(c.goneAt * 30)) - 2);
    EXPECT_NE(a->interstitialOverlay(), nullptr) << c.useCase;
    frames(2);
    EXPECT_EQ(a->interstitialOverlay(), nullptr) << c.useCase;
    EXPECT_FALSE(keys::get(keys::isOnLoading)) << c.useCase;
    bool logged = false;
    for (auto& e : trace_.of("log")) logged |= e.field("text") == c.log;
    EXPECT_TRUE(logged) << c.useCase;
  }
}

TEST_F(ActivityFrameTest, LeavingDuringTheOverlayClearsIsOnLoadingBeforeTheNextScreenIsBuilt) {
  struct Case {
    const char* button;
    Vec2 at;
  };
  for (const Case& c : {Case{"home", {60, 900}}, Case{"next", {580, 900}}}) {
    Director::get().reset();
    // Set to true so that only a factory that really ran, and found the key cleared, can turn it
    // to false.
    gLoadingSeenByNext = true;
    auto* a = startProbe<1>();
    seconds(1);
    ASSERT_NE(a->interstitialOverlay(), nullptr);
    tap(c.at);
    // The sum serves both cases: whichever button was tapped, exactly one screen must have been
    // built.
    ASSERT_EQ(gMapBuilt + gLevel2Built, 1) << c.button;
    EXPECT_FALSE(gLoadingSeenByNext) << c.button;
    EXPECT_FALSE(keys::get(keys::isOnLoading)) << c.button;
    gMapBuilt = gLevel2Built = 0;
  }
}

TEST_F(ActivityFrameTest, EndingSequenceHidesHomeAndNextBeforeTheDiaryGrows) {
  auto* a = startProbe<1>();
  seconds(1);
  a->runEndingSequence();
  ASSERT_NE(a->levelUpPopup(), nullptr);
  EXPECT_EQ(a->levelUpPopup()->parent(), a);
  EXPECT_EQ(a->levelUpPopup()->localZ(), 20);
  EXPECT_FALSE(a->levelUpPopup()->active());
  // No frame has run since the call, so the buttons vanish at once while the diary is still at 0.
  // They can therefore never be seen together with the growing diary.
  EXPECT_FLOAT_EQ(a->homeButton()->scale(), 0.0f);
  EXPECT_FLOAT_EQ(a->nextButton()->scale(), 0.0f);
  EXPECT_FLOAT_EQ(a->diary()->scale(), 0.0f);
  auto s = soundsPlayed();
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s.back().rfind("sounds/success_", 0), 0u);

  frames(1);
  EXPECT_GT(a->diary()->scale(), 0.0f);
  // Together with the frame above this covers the 0.3 s of growth. The diary stops at 0.75, not at
  // full scale, and only then is its animation checked.
  seconds(0.3);
  EXPECT_FLOAT_EQ(a->diary()->scale(), 0.75f);
  EXPECT_TRUE(a->diaryTimeline()->isPlaying());
  bool sting = false;
  for (auto& f : soundsPlayed()) sting |= f.rfind("sounds/mu_", 0) == 0;
  EXPECT_TRUE(sting);

  // The diary stays for 4.3 s and shrinks for 0.3 s; the last 0.1 s is slack. The popup becomes
  // active only after that.
  seconds(4.3 + 0.3 + 0.1);
  EXPECT_FLOAT_EQ(a->diary()->scale(), 0.0f);
  EXPECT_TRUE(a->levelUpPopup()->active());
  EXPECT_EQ(count(soundsPlayed(), "congratulation.mp3"), 1);
  // Not shown again on this screen.
  EXPECT_FLOAT_EQ(a->homeButton()->scale(), 0.0f);
  EXPECT_FLOAT_EQ(a->nextButton()->scale(), 0.0f);
}

}  // namespace
