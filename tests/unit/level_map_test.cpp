// The level map: the town's clock, the ten level buttons and which activity
// each opens, one choice per visit, the touch lock, a layout missing a button,
// buttons that only come alive with the entry transition, and home.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/GameKeys.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/widget.h"
#include "promotion/Promotion.h"
#include "promotion/exitMenu.h"
#include "screens/GamePlaySceneSelection.h"
#include "tests/support/game_fixture.h"
#include "tests/support/popup_support.h"

using namespace testsupport;
using petal::Vec2;

namespace {

const char* const kActivities[10] = {
    "GamePlaySceneWeddingProposal",      "GamePlaySceneInvitationMaking", "GamePlaySceneResturantCleaning",
    "GamePlayScenerestaurantDecoration", "GamePlaySceneSpa",              "GamePlaySceneMakeUp",
    "GamePlaySceneDressDesigning",       "GamePlaySceneTailorBotique",    "GamePlaySceneAccessories",
    "GamePlaySceneWedding",
};

// Frames of the 1/30 s clock an action of `s` seconds takes.
int framesFor(double s) { return static_cast<int>(std::ceil(s * 30.0 - 1e-3)); }

class LevelMapTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Promotion::resetForTesting();
    keys::writeStartValues();
    // No exit picture: the exit popup stays the plain one and asks the network nothing.
    keys::set(keys::rulesExitMetaResponce, "NULL");
    keys::set(keys::exitImagePath, "NULL");
    keys::set(keys::downloadExitImageComplete, false);
    // Stand-in activities that record which one was built.
    for (const char* name : kActivities)
      petal::SceneRegistry::add(name, [this, name] {
        built_.push_back(name);
        return petal::Scene::create();
      });
  }
  void TearDown() override {
    for (const char* name : kActivities)
      petal::SceneRegistry::add(name, [] { return static_cast<petal::Scene*>(nullptr); });
    Promotion::resetForTesting();
    GameFixture::TearDown();
  }

  // A new map, not yet running.
  void build() {
    scene_ = GamePlaySceneSelection::createScene();
    ASSERT_FALSE(scene_->children().empty());
    map_ = dynamic_cast<GamePlaySceneSelection*>(scene_->children().front());
    ASSERT_NE(map_, nullptr);
  }
  // The map as the first scene (its entry transition finishes at once), buttons live.
  void enter() {
    build();
    start(scene_);
  }
  petal::Node* bg() { return map_->layoutNode()->child("bg"); }
  petal::Widget* button(int i) { return dynamic_cast<petal::Widget*>(bg()->child("btns" + std::to_string(i))); }
  Vec2 buttonPoint(int i) { return centreOf(button(i)); }
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (auto& e : trace_.of("sound")) out.push_back(e.field("file"));
    return out;
  }
  std::vector<std::string> animsOn(const std::string& node) {
    std::vector<std::string> out;
    for (auto& e : trace_.of("anim"))
      if (e.field("node") == node) out.push_back(e.field("name"));
    return out;
  }
  // The animations the map's main timeline played.
  std::vector<std::string> mainAnims() {
    std::vector<std::string> out;
    for (auto& e : trace_.of("anim"))
      if (e.field("file") == "Selection/selection.csb") out.push_back(e.field("name"));
    return out;
  }
  exitMenu* exitPopup() {
    for (petal::Node* n : map_->children())
      if (auto* p = dynamic_cast<exitMenu*>(n)) return p;
    return nullptr;
  }
  // Advances frame by frame until `done` holds; the frames it took, or -1 after `max`.
  int framesUntil(const std::function<bool()>& done, int max) {
    for (int n = 1; n <= max; ++n) {
      frames(1);
      if (done()) return n;
    }
    return -1;
  }
  bool animPlayed(const std::string& node, const std::string& name) {
    for (auto& e : trace_.of("anim"))
      if (e.field("node") == node && e.field("name") == name) return true;
    return false;
  }
  bool mainPlayed(const std::string& name) {
    for (auto& a : mainAnims())
      if (a == name) return true;
    return false;
  }
  // Puts the world back for another visit.
  void reset() {
    petal::Director::get().reset();
    petal::Dispatcher::get().removeAll();
    built_.clear();
    trace_.clear();
  }

  petal::Scene* scene_ = nullptr;
  GamePlaySceneSelection* map_ = nullptr;
  std::vector<std::string> built_;
};

TEST_F(LevelMapTest, TheTownIsCompleteAndComesAliveOnItsClock) {
  enter();
  // Everything the map names is in the assets.
  EXPECT_TRUE(trace_.of("missing").empty()) << trace_.of("missing").front().field("name");
  for (int i = 0; i < 10; ++i) EXPECT_NE(button(i), nullptr) << i;
  // At once: the zoom out and the pigeons; music restarted when the transition is over.
  EXPECT_TRUE(mainPlayed("zoomingOut"));
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(animPlayed("p" + std::to_string(k), "fly")) << k;
  std::vector<std::string> music;
  for (auto& e : trace_.of("music"))
    if (e.field("op") != "volume") music.push_back(e.field("op") + " " + e.field("file"));
  EXPECT_EQ(music, (std::vector<std::string>{"stop <absent>", "play bg.mp3"}));
  ASSERT_FALSE(trace_.of("stop-effects").empty());

  // 1.5 s in (the first frame was the start's): the idle animations.
  trace_.clear();
  EXPECT_EQ(framesUntil([&] { return mainPlayed("housesAnimation"); }, 120), framesFor(1.5) - 1);
  for (const char* node : {"boat", "fish", "clouds"}) EXPECT_EQ(animsOn(node).size(), 1u) << node;
  EXPECT_TRUE(animPlayed("boat", "boatAnimation"));
  EXPECT_TRUE(animPlayed("fish", "fishMoveMent"));
  EXPECT_TRUE(animPlayed("clouds", "cloudsMovement"));
  auto car = trace_.of("anim");
  bool carFrames = false;
  for (auto& e : car)
    if (e.field("node") == "car")
      carFrames = e.field("from") == "20" && e.field("to") == "45" && e.field("loop") == "true";
  EXPECT_TRUE(carFrames);

  // Each tree sways first 0.5 (i + 1) s later, then every 3.33 s more.
  const int idleFrame = framesFor(1.5);
  std::vector<std::vector<int>> sways(6);
  trace_.clear();
  for (int f = idleFrame + 1; f <= idleFrame + framesFor(2 * 3.0 + 3.33 + 0.1); ++f) {
    frames(1);
    for (int i = 0; i < 6; ++i) {
      size_t n = animsOn("tree" + std::to_string(i)).size();
      while (sways[i].size() < n) sways[i].push_back(f);
    }
  }
  // Whether an action started during a frame gets its first step in that frame depends on
  // where its node stands in the engine's walk, so the first sway is pinned to a frame
  // either side; the spacing between sways is exact.
  for (int i = 0; i < 6; ++i) {
    const double wait = 0.5 * (i + 1);
    ASSERT_GE(sways[i].size(), 2u) << i;
    EXPECT_NEAR(sways[i][0], idleFrame + framesFor(wait), 1) << i;
    EXPECT_EQ(sways[i][0] - sways[0][0], framesFor(wait) - framesFor(0.5)) << i;
    EXPECT_EQ(sways[i][1] - sways[i][0], framesFor(2 * wait + 3.33) - framesFor(wait)) << i;
  }
}

TEST_F(LevelMapTest, ButtonsPulseFromFiveSeconds) {
  enter();
  int n = framesUntil([&] { return mainPlayed("btnsAnimation"); }, 300);
  EXPECT_EQ(n + 1, framesFor(5.0));  // the start's frame counts
  for (auto& e : trace_.of("anim")) {
    if (e.field("name") == "btnsAnimation") {
      EXPECT_EQ(e.field("loop"), "true");
    }
  }
}

// Button i opens level i + 1, 2.33 s after the choice; with or without button 3 in the layout.
TEST_F(LevelMapTest, EachButtonOpensItsActivityTwoPointThreeThreeSecondsLater) {
  for (bool withoutButton3 : {false, true}) {
    for (int i = 0; i < 10; ++i) {
      if (withoutButton3 && i == 3) continue;
      reset();
      build();
      if (withoutButton3) bg()->child("btns3")->removeFromParent();
      start(scene_);
      ASSERT_NE(button(i), nullptr);
      trace_.clear();
      petal::Dispatcher::get().touchDown(0, buttonPoint(i));
      EXPECT_TRUE(map_->chosen());
      EXPECT_EQ(map_->chosenLevelIndex(), i);
      frames(framesFor(2.33) - 1);
      EXPECT_TRUE(built_.empty()) << i;
      frames(1);
      EXPECT_EQ(built_, std::vector<std::string>{kActivities[i]}) << i << " without 3: " << withoutButton3;
      EXPECT_EQ(mainAnims(), std::vector<std::string>{"level_" + std::to_string(i)});
      auto s = sounds();
      ASSERT_EQ(s.size(), 2u);
      EXPECT_EQ(s[0], "selection.mp3");
      EXPECT_TRUE(s[1] == "sounds/ex_0.mp3" || s[1] == "sounds/ex_1.mp3") << s[1];
      auto logs = trace_.logs();
      ASSERT_EQ(logs.size(), 2u);
      EXPECT_EQ(logs[0], "touch is working");
      EXPECT_EQ(logs[1], petal::format("position x = %f, y = %f", static_cast<double>(button(i)->position().x),
                                       static_cast<double>(button(i)->position().y)));
      EXPECT_TRUE(trace_.of("missing").empty());
    }
  }
}

// The town's own clock plays on the same timeline as the zoom; a choice made before it
// runs keeps its zoom to the end.
TEST_F(LevelMapTest, AZoomIsNotCutShortByTheTownsClock) {
  for (double at : {0.5, 4.0}) {
    reset();
    enter();
    seconds(at);
    trace_.clear();
    tap(buttonPoint(6));
    frames(framesFor(2.33) - 2);  // the tap took two frames
    EXPECT_EQ(mainAnims(), std::vector<std::string>{"level_6"}) << at;
    EXPECT_GT(bg()->scale(), 1.0f) << at;  // still zoomed in on the house
    EXPECT_EQ(built_, std::vector<std::string>{kActivities[6]}) << at;
  }
}

TEST_F(LevelMapTest, WithoutButtonThreeItsHouseOpensNothing) {
  build();
  petal::Node* b3 = bg()->child("btns3");
  Vec2 where = centreOf(b3);
  b3->removeFromParent();
  start(scene_);
  trace_.clear();
  tap(where);
  seconds(3);
  EXPECT_FALSE(map_->chosen());
  EXPECT_TRUE(built_.empty());
  EXPECT_TRUE(sounds().empty());
  EXPECT_TRUE(trace_.of("missing").empty());  // a button left out is not a missing node
}

TEST_F(LevelMapTest, TwoButtonsInQuickSuccessionOpenOnlyTheFirst) {
  struct Case {
    const char* what;
    int gapFrames;  // between the two touches going down; -1: second finger in the same frame
  } cases[] = {{"same frame", -1}, {"next frame", 1}, {"half a second", 15}};
  for (const auto& c : cases) {
    reset();
    enter();
    trace_.clear();
    petal::Dispatcher::get().touchDown(0, buttonPoint(2));
    if (c.gapFrames < 0) {
      petal::Dispatcher::get().touchDown(1, buttonPoint(5));
    } else {
      frames(1);
      petal::Dispatcher::get().touchUp(0, buttonPoint(2));
      frames(c.gapFrames);
      petal::Dispatcher::get().touchDown(1, buttonPoint(5));
    }
    frames(1);
    petal::Dispatcher::get().touchUp(1, buttonPoint(5));
    EXPECT_EQ(map_->chosenLevelIndex(), 2) << c.what;
    seconds(3);
    EXPECT_EQ(built_, std::vector<std::string>{kActivities[2]}) << c.what;
    EXPECT_EQ(trace_.logs().front(), "touch is working");
    size_t chosen = 0;
    for (auto& l : trace_.logs()) chosen += l == "touch is working";
    EXPECT_EQ(chosen, 1u) << c.what;
    // The second button was not heard at all: one selection sound.
    size_t selections = 0;
    for (auto& s : sounds()) selections += s == "selection.mp3";
    EXPECT_EQ(selections, 1u) << c.what;
  }
}

TEST_F(LevelMapTest, WithTheTouchLockClosedAButtonOnlySoundsAndSparkles) {
  struct Case {
    const char* what;
    bool byExitPopup;
  } cases[] = {{"lock closed", false}, {"exit popup open", true}};
  for (const auto& c : cases) {
    reset();
    enter();
    if (c.byExitPopup) {
      petal::Dispatcher::get().keyReleased(petal::Key::Back);
      seconds(0.5);
      // The popup hears the tap too: it must land on none of its buttons.
      exitMenu* popup = exitPopup();
      ASSERT_NE(popup, nullptr);
      ASSERT_TRUE(popup->isOpen);
      for (petal::Node* b : {popup->exitLayout().yes, popup->exitLayout().no})
        ASSERT_FALSE(b->worldBox().contains(buttonPoint(7)));
    } else {
      keys::set(keys::touchState, false);
    }
    ASSERT_FALSE(keys::get(keys::touchState)) << c.what;
    petal::ParticleSystem* sparkle = map_->sparkle();
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->position(), (Vec2{-100, -100}));
    trace_.clear();
    tap(buttonPoint(7));
    EXPECT_EQ(sparkle->position(), button(7)->position()) << c.what;
    EXPECT_TRUE(sparkle->isActive());
    // The button reports its down and its up: one selection sound for each, nothing else.
    auto s = sounds();
    EXPECT_EQ(s, (std::vector<std::string>{"selection.mp3", "selection.mp3"})) << c.what;
    EXPECT_FALSE(map_->chosen());
    seconds(3);
    EXPECT_TRUE(built_.empty()) << c.what;
    EXPECT_TRUE(trace_.logs().empty());
    for (auto& a : mainAnims()) EXPECT_EQ(a.rfind("level_", 0), std::string::npos) << a;
    // With the lock open again the same button chooses.
    keys::set(keys::touchState, true);
    tap(buttonPoint(7));
    EXPECT_TRUE(map_->chosen()) << c.what;
    seconds(2.4);
    EXPECT_EQ(built_, std::vector<std::string>{kActivities[7]}) << c.what;
  }
}

TEST_F(LevelMapTest, ButtonsDoNothingUntilTheEntryTransitionHasFinished) {
  start(petal::Scene::create());
  build();
  petal::Director::get().replaceScene(scene_, 0.4f);
  frames(8);  // past the black middle: the map is the running scene, the fade still going
  ASSERT_EQ(petal::Director::get().runningScene(), scene_);
  ASSERT_TRUE(petal::Director::get().inTransition());
  // The engine holds input during a fade anyway; let it through to show the buttons
  // themselves are not live yet.
  petal::Dispatcher::get().setEnabled(true);
  trace_.clear();
  tap(buttonPoint(0));
  EXPECT_TRUE(sounds().empty());
  EXPECT_FALSE(map_->chosen());
  EXPECT_EQ(map_->sparkle(), nullptr);
  // The transition ends; the buttons are set up on the next frame.
  ASSERT_GE(framesUntil([] { return !petal::Director::get().inTransition(); }, 30), 0);
  frames(1);
  ASSERT_NE(map_->sparkle(), nullptr);
  tap(buttonPoint(0));
  EXPECT_TRUE(map_->chosen());
  seconds(2.4);
  EXPECT_EQ(built_, std::vector<std::string>{kActivities[0]});
}

// The home item is an image menu: the exit popup switches it off while open.
TEST_F(LevelMapTest, UnderTheOpenExitPopupHomeDoesNothing) {
  enter();
  seconds(1);
  petal::Dispatcher::get().keyReleased(petal::Key::Back);
  seconds(0.5);
  ASSERT_TRUE(exitPopup()->isOpen);
  petal::MenuItem* home = map_->homeItem();
  ASSERT_NE(home, nullptr);
  trace_.clear();
  tap(centreOf(home));
  EXPECT_TRUE(trace_.of("scene").empty());
  EXPECT_TRUE(trace_.of("sound").empty());
  EXPECT_TRUE(home->enabled());
  // Closed again: home works.
  petal::Dispatcher::get().keyReleased(petal::Key::Back);
  seconds(0.5);
  tap(centreOf(home));
  auto scenes = trace_.of("scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].field("name"), "MainMenu");
}

TEST_F(LevelMapTest, HomeReturnsToTheMainMenuAndNothingElseIsHeard) {
  enter();
  seconds(1);
  trace_.clear();
  petal::MenuItem* home = map_->homeItem();
  ASSERT_NE(home, nullptr);
  tap(centreOf(home));
  EXPECT_FALSE(home->enabled());
  auto events = trace_.events();
  std::vector<std::string> seen;
  for (auto& e : events) {
    if (e.ev == "stop-effects") seen.push_back("stop-effects");
    if (e.ev == "sound") seen.push_back(e.field("file"));
    if (e.ev == "scene") seen.push_back("scene " + e.field("name"));
  }
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 3),
            (std::vector<std::string>{"stop-effects", "sounds/selection.mp3", "scene MainMenu"}));
  // No listener is left on the map: a level button during the fade opens nothing.
  petal::Dispatcher::get().setEnabled(true);
  tap(buttonPoint(4));
  EXPECT_FALSE(map_->chosen());
  seconds(3);
  EXPECT_TRUE(built_.empty());
}

}  // namespace
