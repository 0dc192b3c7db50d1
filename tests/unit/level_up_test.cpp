// The level-complete popup and the level routing.
#include <gtest/gtest.h>

#include <map>

#include "core/LevelUp.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "tests/support/game_fixture.h"

using testsupport::GameFixture;

namespace {
// Drives the level-complete popup with taps and frame steps, while stub scenes stand in for the
// ten activities and the level map and note their names in built_. Each popup hangs on host_, a
// layer in the running scene; the tests then read the trace for sounds and animations and built_
// for the screen opened. A popup takes button taps only once showLevel() has been called and
// frames have run. Levels count from 1 but this table from 0, so level n is kLevels[n - 1].
const char* const kLevels[10] = {
    "GamePlaySceneWeddingProposal",      "GamePlaySceneInvitationMaking", "GamePlaySceneResturantCleaning",
    "GamePlayScenerestaurantDecoration", "GamePlaySceneSpa",              "GamePlaySceneMakeUp",
    "GamePlaySceneDressDesigning",       "GamePlaySceneTailorBotique",    "GamePlaySceneAccessories",
    "GamePlaySceneWedding",
};
}  // namespace

class LevelUpTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Stand-in screens that record which one the routing built.
    for (const char* name : kLevels) registerStub(name);
    registerStub("GamePlaySceneSelection");
    // A scene must be running before host_ is made, because host_ is attached to runningScene().
    start(petal::Scene::create());
    host_ = petal::Layer::create();
    petal::Director::get().runningScene()->addChild(host_);
    // A listener below the popup, as the activity's own.
    petal::TouchHandlers h;
    h.began = [this](const petal::Touch&) {
      ++hostTouches_;
      return true;
    };
    petal::Dispatcher::get().addTouch(host_, std::move(h), true);
  }
  void TearDown() override {
    // The stubs capture this fixture, so each is replaced by a factory returning null before the
    // fixture goes away; otherwise a later lookup could call into a dead object.
    for (const char* name : kLevels) petal::SceneRegistry::add(name, [] { return static_cast<petal::Scene*>(nullptr); });
    petal::SceneRegistry::add("GamePlaySceneSelection", [] { return static_cast<petal::Scene*>(nullptr); });
    GameFixture::TearDown();
  }
  void registerStub(const std::string& name) {
    // The name is captured by value because the factory runs later, when the reference parameter
    // may no longer be valid.
    petal::SceneRegistry::add(name, [this, name] {
      built_.push_back(name);
      return petal::Scene::create();
    });
  }
  // Adds the popup to host_ but does not show it; a test that needs live buttons calls showLevel()
  // itself.
  LevelUp* popup(int level) {
    LevelUp* p = LevelUp::createLevelUp(nullptr, host_, level);
    host_->addChild(p, 20);
    return p;
  }
  // Reads the node's place at the moment of the call, so call it after the entry animation has
  // settled. The name must exist in the layout, as the lookup is not checked.
  petal::Vec2 centre(LevelUp* p, const char* name) { return p->descendant(name)->worldBox().center(); }

  petal::Node* host_ = nullptr;
  int hostTouches_ = 0;
  std::vector<std::string> built_;
};

TEST_F(LevelUpTest, ShowsTheLevelNumberAndStaysQuietUntilShown) {
  LevelUp* p = popup(3);
  auto* levelNo = dynamic_cast<petal::Sprite*>(p->descendant("levelNo"));
  ASSERT_NE(levelNo, nullptr);
  EXPECT_EQ(levelNo->pictureName(), "levelupNumebrs/3.png");
  EXPECT_TRUE(trace_.of("missing").empty());
  trace_.clear();
  petal::Vec2 home = centre(p, "home");
  tap(home);
  EXPECT_FALSE(p->active());
  EXPECT_TRUE(trace_.of("sound").empty());
  EXPECT_TRUE(built_.empty());
  EXPECT_EQ(hostTouches_, 1);  // the activity below still hears it
}

TEST_F(LevelUpTest, ShowSequencePlaysTheSoundTheEntryAndOneStarAnimation) {
  LevelUp* p = popup(1);
  trace_.clear();
  p->showLevel();
  frames(1);
  auto sounds = trace_.of("sound");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].field("file"), "congratulation.mp3");
  EXPECT_FALSE(p->active());
  frames(1);  // the next frame
  EXPECT_TRUE(p->active());
  auto anims = trace_.of("anim");
  ASSERT_EQ(anims.size(), 2u);
  EXPECT_EQ(anims[0].field("name"), "enter");
  EXPECT_EQ(anims[0].field("file"), "levelUpMenu.csb");
  // Either star animation is accepted, so the test does not depend on which one is picked.
  EXPECT_TRUE(anims[1].field("name") == "star1" || anims[1].field("name") == "star2") << anims[1].field("name");
  EXPECT_EQ(anims[1].field("loop"), "false");
}

TEST_F(LevelUpTest, ButtonsRouteHomeReplayAndNext) {
  struct Case {
    int level;
    const char* button;
    // An empty name means no scene may be built.
    std::string opens;
  } cases[] = {
      {3, "next", kLevels[3]},     // level 3 done, next: the restaurant decoration
      {9, "refresh", kLevels[8]},  // a fresh accessories scene
      {5, "home", "GamePlaySceneSelection"},
      {10, "next", ""},  // no level 11: nothing is built, the screen stays
  };
  for (const auto& c : cases) {
    built_.clear();
    LevelUp* p = popup(c.level);
    p->showLevel();
    seconds(3);  // the board has popped in
    trace_.clear();
    tap(centre(p, c.button));
    std::vector<std::string> expected;
    if (!c.opens.empty()) expected.push_back(c.opens);
    EXPECT_EQ(built_, expected) << c.level << " " << c.button;
    auto sounds = trace_.of("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].field("file"), "sounds/selection.mp3");
    // Every listener is gone after a button, so nothing else hears later touches.
    hostTouches_ = 0;
    tap(centre(p, c.button));
    EXPECT_EQ(hostTouches_, 0);
    // Put the world back for the next case.
    petal::Director::get().reset();
    start(petal::Scene::create());
    // popup() attaches to host_, so it has to point into the new scene before the next case.
    host_ = petal::Layer::create();
    petal::Director::get().runningScene()->addChild(host_);
  }
}

TEST_F(LevelUpTest, TouchOnTheBoardOutsideTheButtonsOnlyPlaysTheSelectionSound) {
  LevelUp* p = popup(2);
  p->showLevel();
  seconds(3);
  trace_.clear();
  petal::Vec2 levelNo = centre(p, "levelNo");
  tap(levelNo);
  auto sounds = trace_.of("sound");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].field("file"), "sounds/selection.mp3");
  EXPECT_TRUE(built_.empty());
  // Unlike a button, the board leaves the listeners in place, and the touch still reaches the
  // layer below.
  EXPECT_EQ(hostTouches_, 1);
}

TEST_F(LevelUpTest, RoutingTableAndOutOfRangeLevels) {
  for (int n = 1; n <= 10; ++n) {
    built_.clear();
    // No frame runs before the check: the scene is built within this call.
    LevelUp::runSceneNumber(n);
    EXPECT_EQ(built_, std::vector<std::string>{kLevels[n - 1]}) << n;
  }
  built_.clear();
  // 0 and 11 lie just outside the valid range 1 to 10; built_ gathers over all four calls, so one
  // check covers them.
  for (int n : {0, -1, 11, 100}) LevelUp::runSceneNumber(n);
  EXPECT_TRUE(built_.empty());
}
