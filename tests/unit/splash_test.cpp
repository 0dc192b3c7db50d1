// The splash screen: promotion keys reset, feeds asked for when it is built, the
// HTTP client dropped at 5 s, the main menu asked for once at 6 s; against the
// fixture promotion server on 127.0.0.1.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApplication.h"
#include "core/GameKeys.h"
#include "engine/application.h"
#include "engine/http.h"
#include "engine/scene.h"
#include "promotion/Promotion.h"
#include "screens/Splash.h"
#include "tests/support/game_fixture.h"
#include "tests/support/promo_server.h"

namespace {

const auto* const gEnv = ::testing::AddGlobalTestEnvironment(new testsupport::PromoServerEnv);

// Stands in for the main menu: the trace names a scene after its first layer's class.
class MainMenu : public petal::Layer {};

class SplashTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Promotion::resetForTesting();
    keys::writeStartValues();
    menuAskedAt_.clear();
    petal::SceneRegistry::add("MainMenu", [this] {
      menuAskedAt_.push_back(petal::Director::get().gameTime());
      petal::Scene* s = petal::Scene::create();
      auto* menu = new MainMenu();
      menu->autorelease();
      s->addChild(menu);
      return s;
    });
  }
  void TearDown() override {
    Promotion::resetForTesting();
    game::setLaunchOptions({});
    GameFixture::TearDown();
  }
  void useServer(const std::string& base) { game::setLaunchOptions({"", base, ""}); }
  // Runs the splash screen as the first scene; returns the game time it was entered at.
  double startSplash() {
    petal::Scene* scene = Splash::createScene();
    splash_ = scene->children().empty() ? nullptr : dynamic_cast<Splash*>(scene->children().front());
    double at = petal::Director::get().gameTime();
    start(scene);
    return at;
  }
  // Frames until the game time is `t` (to the frame).
  void runUntil(double t) {
    while (petal::Director::get().gameTime() < t - 1e-6) frames(1);
  }
  std::vector<std::string> sceneNames() const {
    std::vector<std::string> names;
    for (auto& e : trace_.of("scene")) names.push_back(e.field("name"));
    return names;
  }

  Splash* splash_ = nullptr;
  std::vector<double> menuAskedAt_;
};

TEST_F(SplashTest, ResetsThePromotionKeysInOrder) {
  keys::set(keys::rulesMetaResponce, "old");
  keys::set(keys::exitImagePath, "/old/exit.png");
  keys::set(keys::laodingImages, false);
  keys::set(keys::downloadExitImageComplete, true);
  useServer(testsupport::refusedBase());
  trace_.clear();
  startSplash();

  std::vector<std::string> written;
  for (auto& e : trace_.of("store")) written.push_back(e.field("key") + "=" + e.field("value"));
  const std::vector<std::string> reset = {
      "rulesMetaResponce=NULL",     "rulesExitMetaResponce=NULL",       "exitImagePath=NULL",
      "adImagePath=NULL",           "newImagePath=NULL",                "laodingImages=true",
      "downloadAdImageComplete=false", "downloadExitImageComplete=false", "downloadThumbImageComplete=false"};
  // The reset is one run of writes, in this order (the base layer writes the touch lock first).
  auto at = std::search(written.begin(), written.end(), reset.begin(), reset.end());
  EXPECT_NE(at, written.end());
}

TEST_F(SplashTest, AsksForBothFeedsWhenBuilt) {
  useServer(testsupport::promoBase("silent"));
  trace_.clear();
  petal::Scene* scene = Splash::createScene();
  auto http = trace_.of("http");
  ASSERT_EQ(http.size(), 2u);
  EXPECT_EQ(http[0].field("url"), testsupport::promoBase("silent") + "/kelvra_extra/universal/back_exit.xml");
  EXPECT_EQ(http[1].field("url"),
            testsupport::promoBase("silent") + "/kelvra_extra/universal/start_universal_portrait.txt");
  start(scene);
}

TEST_F(SplashTest, DropsPendingRequestsAtFiveSeconds) {
  useServer(testsupport::promoBase("silent"));
  double t0 = startSplash();
  runUntil(t0 + 5.0 - 1.0 / 30.0);
  EXPECT_EQ(petal::HttpClient::shared().pending(), 2u);
  EXPECT_TRUE(trace_.of("http-done").empty());
  frames(1);
  EXPECT_EQ(petal::HttpClient::shared().pending(), 0u);
  // The server never answers, and nothing is delivered later either.
  testsupport::pumpUntil([] { return false; }, 100, 5);
  EXPECT_TRUE(trace_.of("http-done").empty());
  int dropped = 0;
  for (auto& line : trace_.logs()) dropped += line.rfind("http dropped ", 0) == 0;
  EXPECT_EQ(dropped, 2);
}

TEST_F(SplashTest, MainMenuOnceSixSecondsAfterEntering) {
  useServer(testsupport::promoBase("noimages"));
  double t0 = startSplash();
  ASSERT_NE(splash_, nullptr);
  runUntil(t0 + 6.0 - 1.0 / 30.0);
  EXPECT_TRUE(menuAskedAt_.empty());
  EXPECT_TRUE(splash_->isLeaving);
  frames(1);
  ASSERT_EQ(menuAskedAt_.size(), 1u);
  EXPECT_NEAR(menuAskedAt_[0] - t0, 6.0, 1e-6);
  seconds(2);
  EXPECT_EQ(menuAskedAt_.size(), 1u);
  EXPECT_EQ(sceneNames(), (std::vector<std::string>{"Splash", "MainMenu"}));
  int logged = 0;
  for (auto& line : trace_.logs()) logged += line == "load next scene crash";
  EXPECT_EQ(logged, 1);
}

TEST_F(SplashTest, LeavingTwiceSwitchesOnce) {
  useServer(testsupport::refusedBase());
  double t0 = startSplash();
  ASSERT_NE(splash_, nullptr);
  seconds(1);
  const double calledAt = petal::Director::get().gameTime();
  splash_->loadNextScene();
  splash_->loadNextScene();
  // The early call schedules the switch 1 s later; the 5 s timer then finds it scheduled.
  seconds(1.5);
  ASSERT_EQ(menuAskedAt_.size(), 1u);
  EXPECT_NEAR(menuAskedAt_[0] - calledAt, 1.0, 1e-6);
  runUntil(t0 + 8.0);
  EXPECT_EQ(menuAskedAt_.size(), 1u);
  int logged = 0;
  for (auto& line : trace_.logs()) logged += line == "load next scene crash";
  EXPECT_EQ(logged, 1);
}

TEST_F(SplashTest, NoNetworkStillReachesTheMainMenuWithResetKeys) {
  useServer(testsupport::refusedBase());
  double t0 = startSplash();
  // Refused at once (wall clock): let the answers arrive before the 5 s drop.
  ASSERT_TRUE(testsupport::pumpUntil([] { return petal::HttpClient::shared().pending() == 0; }, 140, 5));
  runUntil(t0 + 6.0);
  ASSERT_EQ(menuAskedAt_.size(), 1u);
  EXPECT_NEAR(menuAskedAt_[0] - t0, 6.0, 1e-6);
  EXPECT_FALSE(keys::get(keys::laodingImages));
  for (auto k : {keys::rulesMetaResponce, keys::rulesExitMetaResponce, keys::exitImagePath, keys::adImagePath,
                 keys::newImagePath})
    EXPECT_EQ(keys::get(k), "NULL") << k.name;
  for (auto k : {keys::downloadAdImageComplete, keys::downloadExitImageComplete, keys::downloadThumbImageComplete})
    EXPECT_FALSE(keys::get(k)) << k.name;
}

TEST_F(SplashTest, JingleAndParticlesOneSecondAfterTheEntry) {
  useServer(testsupport::refusedBase());
  double t0 = startSplash();
  auto sounds = [&] { return trace_.of("sound"); };
  runUntil(t0 + 1.0 - 1.0 / 30.0);
  EXPECT_TRUE(sounds().empty());
  frames(1);
  ASSERT_EQ(sounds().size(), 1u);
  EXPECT_EQ(sounds()[0].field("file"), "allPubSounds/kelvra.mp3");
  auto anims = trace_.of("anim");
  ASSERT_FALSE(anims.empty());
  EXPECT_EQ(anims[0].field("name"), "timeLineSN");
  EXPECT_EQ(anims[0].field("file"), "splashPortKV.csb");
  EXPECT_TRUE(trace_.of("missing").empty());
}

}  // namespace
