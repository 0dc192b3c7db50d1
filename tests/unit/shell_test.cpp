// The application shell: start values, the scene touch lock, the banner squeeze,
// the animation recipes and the sound facade.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/Animations.h"
#include "core/GameKeys.h"
#include "core/Music.h"
#include "core/ScreenFactory.h"
#include "core/loadAd.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "screens/Policy.h"
#include "tests/support/game_fixture.h"

// Counts allocations so a test can show a hot path makes none.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long> gAllocations{0};
// Replaces the global allocator for the whole program, so allocations made inside the engine are
// counted too. A request for 0 bytes asks malloc for 1, because malloc(0) may return null and that
// would be taken for running out of memory.
void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
// The compiler may pick the sized form, so it has to pair with malloc just as the plain one does.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using testsupport::GameFixture;

namespace {

// A bare screen of the base chain, for the shared services.
class TestScreen : public loadAd {
 public:
  // Does not call the base's init, so the opened touch lock that the tests see after creating a
  // screen does not come from here.
  bool init() { return true; }
};

// Key and value as the trace spells them, so flags and numbers are both text. The order counts:
// the list is compared element by element with the recorded writes.
const std::vector<std::pair<std::string, std::string>> kStartValues = {
    {"scaleY", "false"},      {"adData", "0"},          {"totalCoins", "20"},     {"currentLevel", "0"},
    {"soundState", "true"},   {"effectState", "true"},  {"touchState", "true"},   {"bannerAllowed", "false"},
    {"scene_0", "true"},      {"scene_1", "false"},     {"scene_2", "false"},     {"scene_3", "false"},
    {"scene_4", "false"},     {"scene_5", "false"},     {"scene_6", "false"},     {"scene_7", "false"},
    {"scene_8", "false"},     {"scene_9", "false"},     {"useCase", "2"},         {"load", "5"},
    {"show", "1"},
};

}  // namespace

class ShellTest : public GameFixture {};

// Each run first spoils a few keys, then builds the screen and checks that its last store writes
// are exactly the start values.
TEST_F(ShellTest, PolicyWritesTheStartValuesInOrderOnEveryStart) {
  for (int run = 0; run < 2; ++run) {
    // The second start finds whatever the first run left behind.
    keys::set(keys::totalCoins, 999);
    keys::set(keys::soundState, false);
    petal::Store::shared().setBool("scene_4", true);
    // Cleared after the spoiling writes above, so that only those made while the screen is built
    // are recorded.
    trace_.clear();
    ASSERT_NE(createScreen<Policy>(), nullptr);
    auto stores = trace_.of("store");
    // The construction of the screen writes "touchState" first (the lock opens); the
    // start values follow in their fixed order.
    ASSERT_GE(stores.size(), kStartValues.size());
    std::vector<std::pair<std::string, std::string>> tail;
    // Takes the last 21 writes, the length of the list: with 22 recorded, i starts at 1 and skips
    // the lock's write. The size check above keeps this unsigned subtraction from wrapping round.
    for (size_t i = stores.size() - kStartValues.size(); i < stores.size(); ++i)
      tail.emplace_back(stores[i].field("key"), stores[i].field("value"));
    EXPECT_EQ(tail, kStartValues) << "run " << run;
    EXPECT_EQ(keys::get(keys::totalCoins), 20);
    EXPECT_TRUE(keys::get(keys::soundState));
    // The fallback is true, so a false result shows that the key was really written and is not
    // just absent.
    EXPECT_FALSE(petal::Store::shared().getBool("scene_4", true));
    // Drained before the store is reopened, so that what the pool still holds from this run is let
    // go first.
    petal::ReleasePool::get().drain();
    petal::Store::openAt(data_.path());  // as a new process would
  }
}

TEST_F(ShellTest, ScreenFlagsAreNotStartValues) {
  EXPECT_FALSE(keys::get(keys::isOnMain));  // never written yet
  keys::set(keys::isOnMain, true);
  keys::writeStartValues();
  EXPECT_TRUE(keys::get(keys::isOnMain));
}

// Brackets the delay from both sides: nothing is built by 0.3 s, and the splash scene has been
// asked for by 0.5 s.
TEST_F(ShellTest, PolicyHandsOverToTheSplashScreenAfterItsDelay) {
  bool splashBuilt = false;
  petal::SceneRegistry::add("Splash", [&] {
    splashBuilt = true;
    return petal::Scene::create();
  });
  start(Policy::createScene());
  seconds(0.3);
  EXPECT_FALSE(splashBuilt);
  seconds(0.2);
  EXPECT_TRUE(splashBuilt);
  // The builder registered above captures a local by reference. Replacing it here keeps a later
  // lookup of "Splash" from writing to a variable that is gone.
  petal::SceneRegistry::add("Splash", [] { return static_cast<petal::Scene*>(nullptr); });
}

TEST_F(ShellTest, EveryNewScreenOpensTheTouchLock) {
  // Closed beforehand, so the open lock found below must come from creating the screen.
  keys::set(keys::touchState, false);
  auto* screen = createScreen<TestScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->isSceneTouchEnable());
  screen->disableSceneTouch();
  EXPECT_FALSE(keys::get(keys::touchState));
  // The lock is the store's, shared by every screen at once.
  auto* other = createScreen<TestScreen>();
  EXPECT_TRUE(other->isSceneTouchEnable());
  EXPECT_TRUE(screen->isSceneTouchEnable());
}

// The height is squeezed by the banner's share of the window: 96 / 1920 = 0.05, which leaves 1 -
// 0.05 = 0.95. The width keeps its scale.
TEST_F(ShellTest, SqueezeLeavesRoomForAKnownBanner) {
  petal::Director::get().setWindowPixels({1080, 1920});
  keys::set(keys::scaleY, true);
  keys::set(keys::adData, 96);
  auto* screen = createScreen<TestScreen>();
  trace_.clear();
  screen->setSceneScale(screen);
  EXPECT_FLOAT_EQ(screen->scaleY(), 0.95f);
  EXPECT_FLOAT_EQ(screen->scaleX(), 1.0f);
  EXPECT_EQ(screen->anchor(), (petal::Vec2{0, 0}));
  EXPECT_EQ(trace_.hostOut(), std::vector<std::string>{"{\"calling_method_name\":\"showAd\"}"});
  auto logs = trace_.logs();
  // Stops the test here if the count is off, as the lines below index into the list.
  ASSERT_EQ(logs.size(), 3u);
  EXPECT_EQ(logs[0], "ad size form java 96.000000");
  EXPECT_EQ(logs[1], "device scene height 1920");
  EXPECT_EQ(logs[2], "scale of scene 0.950000");
}

TEST_F(ShellTest, SqueezeWithoutBannerHeight) {
  auto* screen = createScreen<TestScreen>();
  // Neither known nor allowed: nothing is sent and nothing changes.
  trace_.clear();
  screen->setSceneScale(screen);
  EXPECT_TRUE(trace_.hostOut().empty());
  EXPECT_FLOAT_EQ(screen->scaleY(), 1.0f);
  // Allowed but unknown: the banner is asked for, and its answer is registered.
  keys::set(keys::bannerAllowed, true);
  // The first call sent nothing, so the trace needs no clearing: the single message found below
  // belongs to this call.
  screen->setSceneScale(screen);
  EXPECT_EQ(trace_.hostOut(), std::vector<std::string>{
                                  "{\"calling_method_name\":\"loadAdMobBanner\",\"calling_method_params\":{"
                                  "\"bundleid\":\"loadADMob\"}}"});
  petal::CallbackRegistry::Entry entry;
  EXPECT_TRUE(petal::CallbackRegistry::get().findFirst("returnFromBanner", entry));
  EXPECT_EQ(entry.group, "bannerSel");
  EXPECT_FLOAT_EQ(screen->scaleY(), 1.0f);
}

// A height of 0 takes nothing off, 1 - 0 / window height = 1, yet the squeeze branch still runs
// and notifies the host.
TEST_F(ShellTest, NonNumericBannerHeightGivesNoVisibleSqueeze) {
  keys::set(keys::scaleY, true);
  keys::set(keys::adData, 0);
  auto* screen = createScreen<TestScreen>();
  trace_.clear();
  screen->setSceneScale(screen);
  EXPECT_FLOAT_EQ(screen->scaleY(), 1.0f);
  EXPECT_EQ(trace_.hostOut().size(), 1u);  // "showAd" is still sent
}

// Seen from the eye, 1 is up-right, 2 up-left, 3 down-left and 4 down-right. A touch that shares
// either coordinate with the eye gives 0, as (150, 100) does for an eye at (100, 100).
TEST(Quadrant, StrictComparisons) {
  struct Case {
    petal::Vec2 eye, touch;
    int q;
  } cases[] = {
      {{100, 100}, {100, 300}, 0}, {{100, 100}, {50, 300}, 2}, {{100, 100}, {150, 300}, 1},
      {{100, 100}, {50, 50}, 3},   {{100, 100}, {150, 50}, 4}, {{100, 100}, {150, 100}, 0},
      {{100, 100}, {100, 100}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Animations::getQuardent(c.eye, c.touch), c.q) << c.touch.x << "," << c.touch.y;
}

// The offset on each axis is reach * distance to the touch / span, where the spans in these cases
// equal 640 - x and 960 - y. For the first case that is 4 * 440 / 440 = 4 across and 4 * 460 / 460
// = 4 up.
TEST_F(ShellTest, EyeMovesTowardsTheTouchWithoutAccumulating) {
  auto* screen = createScreen<TestScreen>();
  auto* eye = petal::Node::create();
  screen->addChild(eye);
  struct Case {
    petal::Vec2 rest, touch, expected;
  } cases[] = {
      {{200, 500}, {640, 960}, {204, 504}},
      // Down-left of an eye in the middle: 4 * 320 / 320 and 4 * 480 / 480 towards the touch.
      {{320, 480}, {0, 0}, {316, 476}},
      // Up-left from (440, 660): kx = 4/200, ky = 4/300.
      {{440, 660}, {240, 960}, {440 - 4.0f / 200 * 200, 660 + 4.0f / 300 * 300}},
      // On the eye's own x: that axis stays at rest.
      {{100, 100}, {100, 300}, {100, 100 + 4.0f / 860 * 200}},
  };
  for (const auto& c : cases) {
    // Put back at rest for every case, because the mover measures from where the eye currently is.
    eye->setPosition(c.rest);
    screen->iMover(4, eye, c.rest, c.touch);
    EXPECT_NEAR(eye->position().x, c.expected.x, 0.001f);
    EXPECT_NEAR(eye->position().y, c.expected.y, 0.001f);
    // Measured afresh from the moved eye but added to the fixed rest: many calls stay
    // within one reach of the rest position instead of walking away.
    for (int repeat = 0; repeat < 50; ++repeat) screen->iMover(4, eye, c.rest, c.touch);
    // The bound is twice the reach of 4, which leaves room for a full diagonal offset of about
    // 5.66.
    EXPECT_LT(std::hypot(eye->position().x - c.rest.x, eye->position().y - c.rest.y), 8.0f);
  }
}

TEST_F(ShellTest, EyeMoverAllocatesNothingAndStopsTheEyesActions) {
  auto* screen = createScreen<TestScreen>();
  auto* eye = petal::Node::create();
  screen->addChild(eye);
  eye->setPosition(200, 500);
  // Gives the eye a running action, so the zero count at the end shows that the mover stopped it.
  screen->eyeBlink(eye, 0.1f);
  ASSERT_EQ(eye->actionCount(), 1u);
  petal::Trace::setWatcher(nullptr);  // no trace listening: debug lines are skipped
  // Read after all the set-up, whose own allocations would otherwise be counted. The counter is
  // shared by the whole process, so the loop must be the only thing running between the two
  // readings.
  long before = gAllocations.load();
  for (int i = 0; i < 100; ++i) screen->iMover(4, eye, {200, 500}, {static_cast<float>(i), 900});
  EXPECT_EQ(gAllocations.load(), before);
  EXPECT_EQ(eye->actionCount(), 0u);
}

// At (640, 960) the spans 640 - x and 960 - y are both 0, so an unguarded division would give an
// infinite or undefined position.
TEST_F(ShellTest, EyeOnTheScreenEdgeStaysFinite) {
  auto* screen = createScreen<TestScreen>();
  auto* eye = petal::Node::create();
  screen->addChild(eye);
  eye->setPosition(640, 960);
  screen->iMover(4, eye, {640, 960}, {0, 0});
  EXPECT_TRUE(std::isfinite(eye->position().x));
  EXPECT_TRUE(std::isfinite(eye->position().y));
}

TEST_F(ShellTest, RecipesRunForEverOnTheirNode) {
  start(petal::Scene::create());
  auto* screen = createScreen<TestScreen>();
  petal::Director::get().runningScene()->addChild(screen);
  auto* hand = petal::Node::create();
  screen->addChild(hand);
  hand->setPosition(100, 100);
  // One round lasts 1 s: down by 10 in the first half, back up in the second. Whole seconds
  // therefore find the hand at its start height.
  screen->verticalExponentialMovementDown(hand);
  seconds(0.5);
  EXPECT_NEAR(hand->position().y, 90.0f, 0.01f);
  seconds(0.5);
  EXPECT_NEAR(hand->position().y, 100.0f, 0.01f);
  seconds(10.0);
  EXPECT_NEAR(hand->position().y, 100.0f, 0.01f);  // ten whole rounds later, back home
  auto* pulse = petal::Node::create();
  screen->addChild(pulse);
  // Goes from 1.0 to 0.8 in 0.6 s and back in another 0.6 s.
  screen->simpleScale(pulse, 1.0f, 0.8f);
  seconds(0.6);
  EXPECT_NEAR(pulse->scale(), 0.8f, 0.001f);
  seconds(0.6);
  EXPECT_NEAR(pulse->scale(), 1.0f, 0.001f);
}

TEST_F(ShellTest, MusicSwitchIsLockedWhileTheTouchLockIsClosed) {
  auto* screen = createScreen<TestScreen>();
  screen->addSoundButton(580, 580, screen);
  ASSERT_NE(screen->soundButton(), nullptr);
  EXPECT_EQ(screen->soundButton()->normalImage()->pictureName(), "soundOn.png");
  screen->disableSceneTouch();
  trace_.clear();
  // With the lock closed the call must leave all four alone: the switch, the stored key, the
  // picture and the volume.
  screen->toggleSound();
  EXPECT_TRUE(screen->musicOn());
  EXPECT_TRUE(trace_.of("music").empty());
  EXPECT_EQ(screen->soundButton()->normalImage()->pictureName(), "soundOn.png");
  EXPECT_TRUE(keys::get(keys::soundState));

  screen->enableSceneTouch();
  // The blocked call recorded no music event, so the one counted below comes from this tap.
  screen->menuSoundCallback(screen->soundButton());
  EXPECT_FALSE(screen->musicOn());
  EXPECT_FALSE(keys::get(keys::soundState));
  EXPECT_EQ(screen->soundButton()->normalImage()->pictureName(), "soundOff.png");
  // Both pictures have to change, or the button would show the old state while pressed.
  EXPECT_EQ(screen->soundButton()->selectedImage()->pictureName(), "soundOff.png");
  auto music = trace_.of("music");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].field("op"), "volume");
  EXPECT_EQ(music[0].field("value"), "0");
  // Another item does not toggle.
  auto* stranger = petal::MenuItem::create("soundOn.png", "soundOn.png", nullptr);
  // Only the screen's own sound button counts as sender; if this item were accepted, the music
  // would come back on.
  screen->menuSoundCallback(stranger);
  EXPECT_FALSE(screen->musicOn());
}

TEST_F(ShellTest, EffectsOffPlayNothing) {
  // Written before the screen is created, because the switches are copied at that moment and a
  // later write would go unnoticed.
  keys::set(keys::effectState, false);
  auto* screen = createScreen<TestScreen>();
  trace_.clear();
  EXPECT_EQ(screen->playEffect("sounds/selection.mp3"), 0u);
  EXPECT_TRUE(trace_.of("sound").empty());
}

TEST_F(ShellTest, MusicOffStartsNoTrackAndSwitchingOnOnlyRaisesTheVolume) {
  keys::set(keys::soundState, false);
  auto* screen = createScreen<TestScreen>();
  trace_.clear();
  screen->playbackGroundMusic("bg.mp3");
  EXPECT_TRUE(trace_.of("music").empty());
  // A track requested while the music was off is not remembered: switching on sends volume 1 and
  // nothing else, so a caller that wants music must start the track again.
  screen->toggleSound();
  auto music = trace_.of("music");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].field("op"), "volume");
  EXPECT_EQ(music[0].field("value"), "1");
  EXPECT_FALSE(screen->isBackGroundMusicPlaying());
}

TEST_F(ShellTest, FacadeCopiesTheSwitchesWhenBuilt) {
  auto* first = createScreen<TestScreen>();
  // Changes only the store. The first screen keeps its own copy, while the second reads the new
  // value as it is built.
  keys::set(keys::soundState, false);
  EXPECT_TRUE(first->musicOn());
  auto* second = createScreen<TestScreen>();
  EXPECT_FALSE(second->musicOn());
}
