// The main menu: what entering it sets up, the 3.33 s before play comes alive,
// play leading to the level map, more fun, the eyes that follow the finger, the
// idle voice line, and the touch lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/GameApplication.h"
#include "core/GameKeys.h"
#include "engine/menu.h"
#include "engine/physics.h"
#include "engine/sprite.h"
#include "promotion/HostMessages.h"
#include "promotion/Promotion.h"
#include "promotion/mainAd.h"
#include "screens/MainMenu.h"
#include "tests/support/game_fixture.h"
#include "tests/support/popup_support.h"

using namespace testsupport;
using petal::Vec2;

namespace {

const char* kIdleLine = "expressions/girl-expressions (5).mp3";

class MainMenuTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Promotion::resetForTesting();
    keys::writeStartValues();
    // A portrait feed with both switches on keeps the house ad quiet (nothing comes
    // in), so the menu's own buttons are free to tap.
    keys::set(keys::rulesMetaResponce, "a=on|b=on|c=2|d=5|e=1|f=|g=|h=|i=");
    keys::set(keys::rulesExitMetaResponce, "NULL");
    keys::set(keys::downloadExitImageComplete, false);
    keys::set(keys::downloadAdImageComplete, false);
    keys::set(keys::downloadThumbImageComplete, false);
    mapBuilt_ = 0;
    petal::SceneRegistry::add("GamePlaySceneSelection", [this] {
      ++mapBuilt_;
      return petal::Scene::create();
    });
  }
  void TearDown() override {
    petal::SceneRegistry::add("GamePlaySceneSelection", [] { return static_cast<petal::Scene*>(nullptr); });
    Promotion::resetForTesting();
    GameFixture::TearDown();
  }

  void enter() {
    scene_ = MainMenu::createScene();
    ASSERT_FALSE(scene_->children().empty());
    menu_ = dynamic_cast<MainMenu*>(scene_->children().front());
    ASSERT_NE(menu_, nullptr);
    start(scene_);
  }
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (auto& e : trace_.of("sound")) out.push_back(e.field("file"));
    return out;
  }
  std::vector<std::string> urls() {
    std::vector<std::string> out;
    for (auto& e : trace_.of("url")) out.push_back(e.field("url"));
    return out;
  }
  size_t count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<size_t>(std::count(v.begin(), v.end(), s));
  }
  Vec2 playPoint() { return centreOf(menu_->playNode()); }

  petal::Scene* scene_ = nullptr;
  MainMenu* menu_ = nullptr;
  int mapBuilt_ = 0;
};

TEST_F(MainMenuTest, EnteringSetsUpTheMenuTheBannerAndTheHouseAd) {
  petal::Director::get().setWindowPixels({1080, 1920});
  keys::set(keys::scaleY, true);  // coming back from the level map with a banner shown
  keys::set(keys::adData, 96);
  keys::set(keys::isOnMain, false);
  keys::set(keys::isAdShowing, true);
  enter();
  EXPECT_TRUE(keys::get(keys::bannerAllowed));
  EXPECT_TRUE(keys::get(keys::isOnMain));
  EXPECT_FALSE(keys::get(keys::isAdShowing));
  auto out = trace_.hostOut();
  EXPECT_EQ(std::count(out.begin(), out.end(), hostmsg::encode("hideAd", nullptr)), 1);
  EXPECT_EQ(std::count(out.begin(), out.end(), hostmsg::encode("showAd", nullptr)), 0);
  EXPECT_FLOAT_EQ(menu_->scaleY(), 1.0f);

  auto music = trace_.of("music");
  ASSERT_FALSE(music.empty());
  bool bgStarted = false;
  for (auto& m : music) bgStarted |= m.field("op") == "play" && m.field("file") == "bg.mp3" && m.field("loop") == "true";
  EXPECT_TRUE(bgStarted);
  EXPECT_EQ(sounds(), std::vector<std::string>{"main-page/welcome.mp3"});

  ASSERT_NE(menu_->houseAd(), nullptr);
  EXPECT_EQ(menu_->houseAd()->parent(), menu_);
  EXPECT_EQ(menu_->houseAd()->localZ(), 30);
  ASSERT_NE(menu_->moreFunNode(), nullptr);
  EXPECT_FLOAT_EQ(menu_->moreFunNode()->position().x, 240.0f);
  EXPECT_EQ(menu_->layoutNode()->parent(), menu_);

  auto* strip = dynamic_cast<petal::Sprite*>(menu_->child("bannerStrip"));
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->pictureName(), "black.png");
  EXPECT_EQ(strip->position(), (Vec2{0, 960}));
  EXPECT_EQ(strip->anchor(), (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(strip->scaleX(), 9.8f);
  EXPECT_FLOAT_EQ(strip->scaleY(), 10.0f);
  EXPECT_EQ(strip->localZ(), 20);
  auto* soundButton = dynamic_cast<petal::MenuItem*>(menu_->descendant("soundButton"));
  ASSERT_NE(soundButton, nullptr);
  EXPECT_EQ(soundButton->position(), (Vec2{580, 580}));

  // The edge box around the screen, 200 taller than it.
  ASSERT_NE(scene_->physicsWorld(), nullptr);
  ASSERT_EQ(scene_->physicsWorld()->bodies().size(), 1u);
  const auto& body = scene_->physicsWorld()->bodies()[0];
  EXPECT_EQ(body.size, (petal::Size{640, 1160}));
  EXPECT_EQ(body.node->position(), (Vec2{320, 580}));
  EXPECT_FLOAT_EQ(body.border, 3.0f);
  EXPECT_FLOAT_EQ(body.material.density, 0.1f);
  EXPECT_TRUE(trace_.of("missing").empty());
}

TEST_F(MainMenuTest, TitleAnimationFirstThenTheButtonsComeAliveAfter333Seconds) {
  enter();
  auto anims = trace_.of("anim");
  ASSERT_FALSE(anims.empty());
  bool titled = false;
  for (auto& a : anims) titled |= a.field("name") == "titleAnimation" && a.field("loop") == "false";
  EXPECT_TRUE(titled);
  trace_.clear();
  // start() ran the first frame; 3.33 s is reached in the 100th.
  frames(98);
  EXPECT_FALSE(menu_->playEnabled);
  EXPECT_TRUE(menu_->moreFunEnabled) << "more fun works from the start";
  EXPECT_TRUE(trace_.of("anim").empty());
  frames(1);
  EXPECT_TRUE(menu_->playEnabled);
  std::vector<std::string> looping;
  for (auto& a : trace_.of("anim"))
    if (a.field("loop") == "true") looping.push_back(a.field("name"));
  EXPECT_EQ(looping, (std::vector<std::string>{"flowerRotation", "playBtnAnimation", "moreFunAnimation"}));
}

TEST_F(MainMenuTest, PlayDoesNothingBeforeTheButtonsComeAlive) {
  enter();
  seconds(1);
  trace_.clear();
  tap(playPoint());
  EXPECT_FALSE(count(sounds(), "sounds/selection.mp3"));
  EXPECT_TRUE(keys::get(keys::touchState));
  EXPECT_GT(petal::Dispatcher::get().listenerCount(), 0u);
  seconds(3);
  EXPECT_EQ(mapBuilt_, 0);
}

TEST_F(MainMenuTest, PlayLeadsToTheLevelMapOneSecondLater) {
  enter();
  seconds(3.4);
  trace_.clear();
  petal::Dispatcher::get().touchDown(0, playPoint());
  EXPECT_EQ(sounds(), std::vector<std::string>{"sounds/selection.mp3"});
  EXPECT_EQ(trace_.of("stop-effects").size(), 1u);
  EXPECT_FALSE(keys::get(keys::touchState));
  EXPECT_EQ(petal::Dispatcher::get().listenerCount(), 0u) << "every listener removed";
  petal::Dispatcher::get().touchUp(0, playPoint());
  // A second tap is heard by nobody.
  tap(playPoint());
  EXPECT_EQ(count(sounds(), "sounds/selection.mp3"), 1u);

  trace_.clear();
  seconds(0.9);
  EXPECT_TRUE(trace_.hostOut().empty());
  EXPECT_EQ(mapBuilt_, 0);
  seconds(0.1);
  // The banner is asked for (allowed, height not known yet), then shown, then the map.
  EXPECT_EQ(trace_.hostOut(), (std::vector<std::string>{hostmsg::encode("loadAdMobBanner", &hostmsg::adRequestParams()),
                                                        hostmsg::encode("showAd", nullptr)}));
  EXPECT_FALSE(keys::get(keys::isOnMain));
  EXPECT_EQ(mapBuilt_, 1);
  EXPECT_TRUE(petal::Director::get().inTransition() || petal::Director::get().runningScene() != scene_);
}

TEST_F(MainMenuTest, PlayWithAKnownBannerSqueezesTheMenu) {
  petal::Director::get().setWindowPixels({1080, 1920});
  keys::set(keys::scaleY, true);
  keys::set(keys::adData, 96);
  enter();
  seconds(3.4);
  tap(playPoint());
  trace_.clear();
  seconds(1);
  EXPECT_EQ(trace_.hostOut(), (std::vector<std::string>{hostmsg::encode("showAd", nullptr), hostmsg::encode("showAd", nullptr)}));
  EXPECT_FLOAT_EQ(menu_->scaleY(), 0.95f);
  EXPECT_EQ(mapBuilt_, 1);
}

TEST_F(MainMenuTest, MoreFunOpensTheMakersStorePageAndTheMenuStays) {
  enter();
  seconds(0.5);  // works before the buttons pulse
  for (int i = 0; i < 2; ++i) {
    trace_.clear();
    tap(centreOf(menu_->moreFunNode()));
    EXPECT_EQ(urls(), std::vector<std::string>{"market://search?q=pub:kelvra+Studio"});
    EXPECT_EQ(sounds(), std::vector<std::string>{"sounds/selection.mp3"});
    EXPECT_EQ(trace_.of("stop-effects").size(), 1u);
    EXPECT_TRUE(keys::get(keys::touchState));
  }
  EXPECT_EQ(petal::Director::get().runningScene(), scene_);
  EXPECT_EQ(mapBuilt_, 0);
}

// The pupils move towards the finger by reach 4 over the distance to the right and
// top edges, from their resting place each time, and go back to rest on release.
TEST_F(MainMenuTest, EyesFollowTheFingerAndComeBackToRest) {
  enter();
  seconds(0.5);
  // (Clear of the privacy button in the bottom left corner and of more fun.)
  const Vec2 touches[] = {{630, 950}, {10, 950}, {10, 150}, {630, 10}, {400, 250}};
  for (Vec2 t : touches) {
    SCOPED_TRACE(testing::Message() << t.x << "," << t.y);
    Vec2 before[2], want[2];
    for (int i = 0; i < 2; ++i) {
      petal::Node* lens = menu_->eyeLens(i);
      ASSERT_NE(lens, nullptr);
      EXPECT_EQ(lens->position(), menu_->eyeRest(i)) << "at rest before the touch";
      Vec2 e = lens->parent()->toWorld(lens->position());
      before[i] = e;
      want[i] = {menu_->eyeRest(i).x + 4.0f / (640 - e.x) * (t.x - e.x),
                 menu_->eyeRest(i).y + 4.0f / (960 - e.y) * (t.y - e.y)};
    }
    petal::Dispatcher::get().touchDown(0, t);
    for (int i = 0; i < 2; ++i) {
      Vec2 p = menu_->eyeLens(i)->position();
      EXPECT_NEAR(p.x, want[i].x, 1e-3);
      EXPECT_NEAR(p.y, want[i].y, 1e-3);
      // Towards the finger on both axes.
      EXPECT_EQ(p.x > menu_->eyeRest(i).x, t.x > before[i].x);
      EXPECT_EQ(p.y > menu_->eyeRest(i).y, t.y > before[i].y);
    }
    // A move measures from where the eye is now but adds to the resting place.
    Vec2 m{t.x * 0.5f + 100, t.y * 0.5f + 100};
    Vec2 e0 = menu_->eyeLens(0)->parent()->toWorld(menu_->eyeLens(0)->position());
    petal::Dispatcher::get().touchMove(0, m);
    Vec2 p0 = menu_->eyeLens(0)->position();
    EXPECT_NEAR(p0.x, menu_->eyeRest(0).x + 4.0f / (640 - e0.x) * (m.x - e0.x), 1e-3);
    EXPECT_NEAR(p0.y, menu_->eyeRest(0).y + 4.0f / (960 - e0.y) * (m.y - e0.y), 1e-3);
    petal::Dispatcher::get().touchUp(0, m);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(menu_->eyeLens(i)->position(), menu_->eyeRest(i));
    frames(1);
  }
}

TEST_F(MainMenuTest, ATouchWhileTheLockIsClosedIsNotHandled) {
  enter();
  seconds(3.4);
  keys::set(keys::touchState, false);
  trace_.clear();
  const Vec2 rest = menu_->eyeRest(0);
  tap(playPoint());
  tap(centreOf(menu_->moreFunNode()));
  EXPECT_TRUE(sounds().empty());
  EXPECT_TRUE(urls().empty());
  EXPECT_EQ(menu_->eyeLens(0)->position(), rest);
  seconds(1.5);
  EXPECT_EQ(mapBuilt_, 0);
}

TEST_F(MainMenuTest, TheIdleVoiceLineComesEveryNineSeconds) {
  enter();
  trace_.clear();
  // start() ran the first frame; the line is due in the 150th (5 s), then every 270 frames (9 s).
  frames(148);
  EXPECT_EQ(count(sounds(), kIdleLine), 0u);
  frames(1);
  EXPECT_EQ(count(sounds(), kIdleLine), 1u);
  frames(269);
  EXPECT_EQ(count(sounds(), kIdleLine), 1u);
  frames(1);
  EXPECT_EQ(count(sounds(), kIdleLine), 2u);
  frames(270);
  EXPECT_EQ(count(sounds(), kIdleLine), 3u);
}

// Without promotion data the house ad's policy panel is over the menu at once;
// the back keys then go as the house ad decides.
TEST_F(MainMenuTest, WithoutNetworkThePolicyPanelIsOverTheMenu) {
  keys::set(keys::rulesMetaResponce, "NULL");
  enter();
  seconds(0.1);
  bool policyIn = false;
  for (auto& a : trace_.of("anim")) policyIn |= a.field("name") == "policyInComing";
  EXPECT_TRUE(policyIn);
  EXPECT_TRUE(menu_->houseAd()->policyOpen);
  seconds(1);
  petal::Dispatcher::get().keyReleased(petal::Key::Back);
  frames(1);
  EXPECT_FALSE(menu_->houseAd()->policyOpen);
  EXPECT_FALSE(menu_->houseAd()->exitOpen);
  seconds(0.5);
  petal::Dispatcher::get().keyReleased(petal::Key::Back);
  frames(1);
  EXPECT_TRUE(menu_->houseAd()->exitOpen);
}

}  // namespace
