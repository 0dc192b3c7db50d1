// The house-ad popup on a bare host screen: the policy panel without promotion
// data and the back keys around it, the ad panel and its store page, the cycling
// new-apps tile, the privacy button and link, the main menu's own exit popup,
// and outside input (feeds, package ids, pictures) that must not hurt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/GameApplication.h"
#include "core/GameKeys.h"
#include "core/ScreenFactory.h"
#include "engine/actions.h"
#include "engine/http.h"
#include "engine/menu.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "promotion/HostMessages.h"
#include "promotion/Promotion.h"
#include "promotion/mainAd.h"
#include "tests/support/game_fixture.h"
#include "tests/support/popup_support.h"

using namespace testsupport;
using petal::Vec2;

namespace {

const char* kWebSite = "https://maker.example";
const char* kExitFeed =
    "<ids>com.maker.one,com.maker.two,com.maker.three,com.maker.four</ids><img>http://promo.example/e.png</img>";

// A portrait feed with the two switches and the given ids.
std::string portraitFeed(const char* p0, const char* p1, const std::string& newApps = "com.new.a,com.new.b,com.new.c,com.new.d",
                         const std::string& adApp = "com.maker.houseAd", const char* nums = "useCase=3|load=4|show=6") {
  return std::string("adSwitch=") + p0 + "|policySwitch=" + p1 + "|" + nums + "|newApps=" + newApps +
         "|thumb=http://promo.example/t.png|adApp=" + adApp + "|ad=http://promo.example/a.png";
}

class HouseAdTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Promotion::resetForTesting();
    game::setLaunchOptions({"", "", kWebSite});
    keys::writeStartValues();
    // The promotion state as the splash screen leaves it, with no network.
    for (auto k : {keys::rulesMetaResponce, keys::rulesExitMetaResponce, keys::exitImagePath, keys::adImagePath,
                   keys::newImagePath})
      keys::set(k, "NULL");
    for (auto k : {keys::downloadAdImageComplete, keys::downloadExitImageComplete, keys::downloadThumbImageComplete})
      keys::set(k, false);
    petal::seedRandom(3);
  }
  void TearDown() override {
    Promotion::resetForTesting();
    game::setLaunchOptions({});
    GameFixture::TearDown();
  }

  std::string path(const char* f) const { return data_.path() + "/" + f; }
  void adPictureArrived() {
    writeQuarters(path("adImage.png"), 300, 200);
    keys::set(keys::adImagePath, path("adImage.png"));
    keys::set(keys::downloadAdImageComplete, true);
  }
  void thumbArrived() {
    writeQuarters(path("newImage.png"), 240, 240);
    keys::set(keys::newImagePath, path("newImage.png"));
    keys::set(keys::downloadThumbImageComplete, true);
  }
  void exitArrived() {
    writeQuarters(path("exitImage.png"), 400, 400);
    keys::set(keys::rulesExitMetaResponce, kExitFeed);
    keys::set(keys::exitImagePath, path("exitImage.png"));
    keys::set(keys::downloadExitImageComplete, true);
  }

  // The popup on its host, added as the main menu adds it (z 30), running.
  void build() {
    petal::Scene* scene = petal::Scene::create();
    host_ = createScreen<HostScreen>();
    scene->addChild(host_);
    ad_ = mainAd::createmainAd(nullptr, host_);
    ASSERT_NE(ad_, nullptr);
    host_->addChild(ad_, 30);
    start(scene);
  }
  // Built with a portrait feed answered (the stored text is what counts).
  void buildWithFeed(const std::string& feed) {
    keys::set(keys::rulesMetaResponce, feed);
    build();
    trace_.clear();
    ad_->onHttpRequestCompleted(200, "");
  }
  void back() {
    petal::Dispatcher::get().keyReleased(petal::Key::Back);
    frames(1);
  }
  bool touchesOn() { return keys::get(keys::touchState); }
  std::vector<std::string> urls() {
    std::vector<std::string> out;
    for (auto& e : trace_.of("url")) out.push_back(e.field("url"));
    return out;
  }
  std::vector<std::string> anims() {
    std::vector<std::string> out;
    for (auto& e : trace_.of("anim")) out.push_back(e.field("name"));
    return out;
  }
  bool logged(const std::string& text) {
    auto logs = trace_.logs();
    return std::find(logs.begin(), logs.end(), text) != logs.end();
  }

  HostScreen* host_ = nullptr;
  mainAd* ad_ = nullptr;
};

// No promotion data at all: the policy panel comes in after 0.1 s; the first back
// key takes it out, the next one opens the plain exit popup.
TEST_F(HouseAdTest, WithoutNetworkThePolicyPanelComesInAndBackKeysLeadToTheExitPopup) {
  build();
  EXPECT_FALSE(ad_->privacyButton()->visible());
  EXPECT_TRUE(ad_->policyOpen);
  EXPECT_TRUE(keys::get(keys::isAdShowing));
  EXPECT_FALSE(ad_->adPanel()->visible());
  EXPECT_FALSE(ad_->newAppsTile()->visible());
  EXPECT_TRUE(trace_.of("http").empty()) << "nothing to ask the promotion server for";
  // start() ran one frame; the panel's call comes with the third.
  EXPECT_TRUE(anims().empty());
  frames(1);
  EXPECT_TRUE(anims().empty());
  frames(1);
  EXPECT_EQ(anims(), std::vector<std::string>{"policyInComing"});
  seconds(1);
  EXPECT_TRUE(touchesOn());

  trace_.clear();
  back();
  EXPECT_EQ(anims(), std::vector<std::string>{"policyOutGoing"});
  EXPECT_FALSE(ad_->policyOpen);
  EXPECT_FALSE(ad_->exitOpen);
  EXPECT_FALSE(ad_->policyLink()->visible());
  EXPECT_FALSE(touchesOn());
  seconds(0.5);
  EXPECT_TRUE(touchesOn());
  EXPECT_FALSE(keys::get(keys::isAdShowing));

  trace_.clear();
  back();
  EXPECT_TRUE(ad_->exitOpen);
  // The policy panel is already out: only the exit popup moves.
  EXPECT_EQ(anims(), (std::vector<std::string>{"exitIn"}));
  EXPECT_EQ(trace_.of("anim")[0].field("file"), "exitMenu.csb");
  EXPECT_EQ(trace_.hostOut(), std::vector<std::string>{hostmsg::encode("hideAd", nullptr)});
  EXPECT_FALSE(touchesOn());
  EXPECT_FALSE(ad_->exitLayout().hasTiles());

  // The plain popup's "no": the banner stays hidden on the main menu.
  seconds(0.5);
  trace_.clear();
  host_->setScaleY(0.9f);
  tap(centreOf(ad_->exitLayout().no));
  EXPECT_FALSE(ad_->exitOpen);
  EXPECT_EQ(trace_.hostOut(), std::vector<std::string>{hostmsg::encode("hideAd", nullptr)});
  EXPECT_FLOAT_EQ(host_->scaleY(), 1.0f);
  EXPECT_EQ(anims(), std::vector<std::string>{"exitOut"});
  seconds(0.5);
  EXPECT_TRUE(touchesOn());
}

// A back key before the policy panel has come in closes it for good: it does not come in
// afterwards, and the next back key opens the exit popup.
TEST_F(HouseAdTest, ABackKeyBeforeThePolicyPanelComesInKeepsItOut) {
  build();
  ASSERT_TRUE(anims().empty());
  back();  // the panel comes in with the next frame
  EXPECT_FALSE(ad_->policyOpen);
  trace_.clear();
  seconds(2);
  for (const std::string& name : anims()) EXPECT_NE(name, "policyInComing");
  EXPECT_FALSE(ad_->policyOpen);
  EXPECT_TRUE(touchesOn());

  trace_.clear();
  back();
  EXPECT_TRUE(ad_->exitOpen);
  auto played = anims();
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played[0], "exitIn");
  for (const std::string& name : played) EXPECT_NE(name, "policyInComing");
}

TEST_F(HouseAdTest, TheExitPopupsYesEndsTheProcess) {
  build();
  seconds(1);
  back();
  back();
  ASSERT_TRUE(ad_->exitOpen);
  seconds(0.5);
  petal::Dispatcher::get().touchDown(0, centreOf(ad_->exitLayout().yes));
  EXPECT_TRUE(petal::Director::get().ended());
  EXPECT_EQ(petal::Director::get().exitStatus(), 0);
}

// Both switches "off" and a downloaded ad picture: the panel comes in 0.1 s after
// the feed answers, and a tap on it opens the store page of the feed's ad app.
TEST_F(HouseAdTest, TheAdPanelComesInAfterTheFeedAndOpensItsApp) {
  adPictureArrived();
  keys::set(keys::rulesMetaResponce, portraitFeed("off", "off"));
  build();
  auto http = trace_.of("http");
  ASSERT_FALSE(http.empty());
  EXPECT_NE(http.back().field("url").find("/kelvra_extra/universal/start_universal_portrait.txt"), std::string::npos);
  EXPECT_EQ(http.back().field("tag"), "Get Response");
  EXPECT_TRUE(ad_->adPanel()->visible());

  trace_.clear();
  ad_->onHttpRequestCompleted(200, "");
  EXPECT_EQ(keys::get(keys::useCase), 3);
  EXPECT_EQ(keys::get(keys::load), 4);
  EXPECT_EQ(keys::get(keys::show), 6);
  EXPECT_FALSE(ad_->privacyButton()->visible());
  EXPECT_TRUE(keys::get(keys::isAdShowing));
  frames(2);
  EXPECT_TRUE(anims().empty());
  frames(1);
  EXPECT_EQ(anims(), std::vector<std::string>{"adIncoming"});
  seconds(0.7);
  EXPECT_EQ(ad_->adPanel()->opacity(), 255);
  EXPECT_EQ(ad_->adPanel()->texture()->width(), 300) << "the downloaded picture is shown";

  trace_.clear();
  // Away from the close cross.
  petal::Rect box = ad_->adPanel()->worldBox();
  tap({box.minX() + 40, box.minY() + 40});
  EXPECT_FALSE(touchesOn());
  EXPECT_EQ(anims(), std::vector<std::string>{"adOutGoing"});
  EXPECT_TRUE(urls().empty()) << "the store page opens when the panel has gone";
  seconds(0.5);
  EXPECT_EQ(urls(), std::vector<std::string>{"market://details?id=com.maker.houseAd"});
  EXPECT_TRUE(touchesOn());
  EXPECT_FALSE(keys::get(keys::isAdShowing));
  EXPECT_LT(ad_->adPanel()->opacity(), 251) << "out again";
}

TEST_F(HouseAdTest, TheCloseCrossTakesThePanelOutWithoutAStorePage) {
  adPictureArrived();
  buildWithFeed(portraitFeed("off", "off"));
  seconds(0.8);
  ASSERT_EQ(ad_->adPanel()->opacity(), 255);
  petal::Node* cross = ad_->adPanel()->child("cross");
  ASSERT_NE(cross, nullptr);
  // The cross sits on the fitted picture's top right corner.
  petal::Rect panel = ad_->adPanel()->worldBox();
  Vec2 c = centreOf(cross);
  EXPECT_NEAR(c.x, panel.maxX() - 12, 4);
  EXPECT_NEAR(c.y, panel.maxY() - 12, 4);
  trace_.clear();
  tap(c);
  EXPECT_EQ(anims(), std::vector<std::string>{"adOutGoing"});
  seconds(0.5);
  EXPECT_TRUE(urls().empty());
  EXPECT_TRUE(touchesOn());
  // The back key now opens the exit popup: the panel is out.
  trace_.clear();
  back();
  EXPECT_TRUE(ad_->exitOpen);
}

TEST_F(HouseAdTest, TheBackKeyClosesAShownAdPanelFirst) {
  adPictureArrived();
  buildWithFeed(portraitFeed("off", "off"));
  seconds(0.8);
  trace_.clear();
  back();
  EXPECT_EQ(anims(), std::vector<std::string>{"adOutGoing"});
  EXPECT_FALSE(ad_->exitOpen);
  seconds(0.5);
  EXPECT_TRUE(touchesOn());
  EXPECT_TRUE(urls().empty());
}

// What comes in 0.1 s after the feed, by the two switches.
TEST_F(HouseAdTest, TheSwitchesDecideWhatComesIn) {
  struct Case {
    const char *p0, *p1;
    std::vector<std::string> comesIn;
    bool privacyShown;
    bool adShowing;
  };
  const Case cases[] = {
      {"off", "off", {"adIncoming"}, false, true},
      {"on", "off", {"adIncoming"}, true, true},
      {"off", "on", {"policyInComing"}, false, true},
      {"on", "on", {}, true, false},
      {"On", "ON", {"adIncoming"}, false, true},  // only "on" itself switches on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.p0) + "/" + c.p1);
    petal::Director::get().reset();
    adPictureArrived();
    buildWithFeed(portraitFeed(c.p0, c.p1));
    seconds(0.1);
    EXPECT_EQ(anims(), c.comesIn);
    EXPECT_EQ(ad_->privacyButton()->visible(), c.privacyShown);
    EXPECT_EQ(keys::get(keys::isAdShowing), c.adShowing);
    EXPECT_EQ(ad_->policyOpen, c.comesIn == std::vector<std::string>{"policyInComing"});
  }
}

// The tile shows cell 0 first and opens the first id, then cells 1, 2, 3, 0 every 0.7 s.
TEST_F(HouseAdTest, TheNewAppsTileCyclesEverySevenTenthsOfASecond) {
  thumbArrived();
  buildWithFeed(portraitFeed("on", "on"));
  petal::Sprite* tile = ad_->newAppsTile();
  ASSERT_TRUE(tile->visible());
  EXPECT_EQ(tile->opacity(), 255);
  EXPECT_EQ(ad_->newAppsTile()->child("newAppImages")->position(), (Vec2{60.22f, 67.58f}));
  const Vec2 cells[4] = {{0, 0}, {120, 0}, {0, 120}, {120, 120}};
  const char* ids[4] = {"com.new.a", "com.new.b", "com.new.c", "com.new.d"};
  // The handler ran between frames; its forever action steps from the next one.
  for (int step = 0; step < 6; ++step) {
    const int cell = step % 4;
    SCOPED_TRACE(step);
    EXPECT_EQ(ad_->newAppTile, cell);
    EXPECT_EQ(tile->textureRect().origin, cells[cell]);
    EXPECT_EQ(tile->textureRect().size, (petal::Size{120, 120}));
    EXPECT_TRUE(near(drawnPixel(centreOf(tile)), kQuarter[cell])) << drawnPixel(centreOf(tile));
    frames(20);
    EXPECT_EQ(ad_->newAppTile, cell) << "still the same cell just before 0.7 s";
    // A tap opens the id of the cell shown (and takes one frame).
    trace_.clear();
    petal::Dispatcher::get().touchDown(0, centreOf(tile));
    petal::Dispatcher::get().touchUp(0, centreOf(tile));
    EXPECT_EQ(urls(), std::vector<std::string>{std::string("market://details?id=") + ids[cell]});
    frames(1);
  }
}

TEST_F(HouseAdTest, WhileThePolicyPanelIsUpTheTileOpensNothing) {
  adPictureArrived();  // with it, the second switch alone brings the policy panel
  thumbArrived();
  buildWithFeed(portraitFeed("off", "on"));
  seconds(0.2);
  ASSERT_TRUE(ad_->policyOpen);
  ASSERT_TRUE(ad_->newAppsTile()->visible());
  trace_.clear();
  tap(centreOf(ad_->newAppsTile()));
  EXPECT_TRUE(urls().empty());
}

TEST_F(HouseAdTest, PrivacyButtonBringsThePanelAndItsLinkOpensThePrivacyPage) {
  buildWithFeed(portraitFeed("on", "off"));
  seconds(0.2);
  ASSERT_TRUE(ad_->privacyButton()->visible());
  EXPECT_TRUE(anims().empty()) << "no ad picture: nothing comes in";
  trace_.clear();
  tap(centreOf(ad_->privacyButton()));
  EXPECT_FALSE(ad_->privacyButton()->visible());
  EXPECT_TRUE(ad_->policyLink()->visible());
  EXPECT_TRUE(ad_->policyOpen);
  EXPECT_EQ(anims(), std::vector<std::string>{"policyInComing"});
  EXPECT_FALSE(touchesOn());
  seconds(0.5);
  EXPECT_TRUE(touchesOn());

  trace_.clear();
  tap(centreOf(ad_->policyLink()));
  EXPECT_EQ(urls(), std::vector<std::string>{std::string(kWebSite) + "/PrivacyPolicy.php"});
  EXPECT_FALSE(ad_->policyLink()->visible());
  EXPECT_FALSE(ad_->policyOpen);
  EXPECT_EQ(anims(), std::vector<std::string>{"policyOutGoing"});
  EXPECT_TRUE(ad_->privacyButton()->visible()) << "the first switch is on: the button comes back";
  seconds(0.2);
  EXPECT_TRUE(touchesOn());
}

TEST_F(HouseAdTest, ThePolicyPanelsOkAndCrossCloseIt) {
  for (const char* button : {"btnOk", "cross"}) {
    SCOPED_TRACE(button);
    petal::Director::get().reset();
    buildWithFeed(portraitFeed("on", "off"));
    seconds(0.2);
    tap(centreOf(ad_->privacyButton()));
    seconds(0.6);
    petal::Node* modal = ad_->policyLink()->parent();
    ASSERT_NE(modal, nullptr);
    trace_.clear();
    tap(centreOf(modal->child(button)));
    EXPECT_EQ(anims(), std::vector<std::string>{"policyOutGoing"});
    EXPECT_FALSE(ad_->policyOpen);
    EXPECT_TRUE(ad_->privacyButton()->visible());
    EXPECT_TRUE(urls().empty());
    seconds(0.5);
    EXPECT_TRUE(touchesOn());
    EXPECT_FALSE(keys::get(keys::isAdShowing));
  }
}

// Closing the policy panel with the back key gives the touches back as every panel does.
TEST_F(HouseAdTest, ClosingThePolicyPanelWithTheBackKeyDoesNotLeaveTheMenuDeaf) {
  thumbArrived();  // a picture is ready, so the back key takes the exit-popup branch
  buildWithFeed(portraitFeed("on", "off"));
  seconds(0.2);
  tap(centreOf(ad_->privacyButton()));
  seconds(1.2);  // past the popup's own first second, which opens the lock once
  ASSERT_TRUE(ad_->policyOpen);
  trace_.clear();
  back();
  EXPECT_EQ(anims(), std::vector<std::string>{"policyOutGoing"});
  EXPECT_FALSE(ad_->exitOpen) << "the policy panel was up: no exit popup";
  EXPECT_FALSE(touchesOn());
  seconds(0.4);
  EXPECT_FALSE(touchesOn());
  seconds(0.1);
  EXPECT_TRUE(touchesOn());
}

// The popup's own timers (the first second's and a panel's half second) and the
// menu's image menus stay quiet while the exit popup is open.
TEST_F(HouseAdTest, UnderTheOpenExitPopupNoTimerOpensTheLockAndNoMenuActs) {
  build();
  int menuTaps = 0;
  auto* item = petal::MenuItem::create("home.png", "home.png", [&menuTaps](petal::MenuItem*) { ++menuTaps; });
  item->setPosition(580, 580);
  host_->addChild(petal::Menu::create({item}), 4);
  seconds(0.2);
  back();  // the policy panel out: its half-second timer runs
  back();  // the exit popup, before the popup's first second is over
  ASSERT_TRUE(ad_->exitOpen);
  EXPECT_FALSE(touchesOn());
  seconds(1.5);
  EXPECT_FALSE(touchesOn()) << "both timers ran under the open exit popup";
  tap({580, 580});
  EXPECT_EQ(menuTaps, 0);

  tap(centreOf(ad_->exitLayout().no));
  EXPECT_FALSE(ad_->exitOpen);
  seconds(0.5);
  EXPECT_TRUE(touchesOn());
  tap({580, 580});
  EXPECT_EQ(menuTaps, 1);
}

// "no" closes once; taps on it while it slides out replay nothing.
TEST_F(HouseAdTest, RepeatedNoTapsPlayTheWayOutOnce) {
  build();
  seconds(1.2);
  back();
  seconds(0.5);
  back();
  seconds(0.5);
  ASSERT_TRUE(ad_->exitOpen);
  const Vec2 no = centreOf(ad_->exitLayout().no);
  trace_.clear();
  tap(no);
  ASSERT_FALSE(ad_->exitOpen);
  tap(no);
  tap(no);
  EXPECT_EQ(anims(), std::vector<std::string>{"exitOut"});
  EXPECT_EQ(trace_.hostOut(), std::vector<std::string>{hostmsg::encode("hideAd", nullptr)});
  seconds(0.5);
  EXPECT_TRUE(touchesOn());
}

// A touch in progress on the menu ends as a cancelled one when the exit popup opens.
TEST_F(HouseAdTest, OpeningTheExitPopupCancelsTheTouchInProgress) {
  build();
  seconds(1.2);
  back();
  seconds(0.5);
  std::vector<std::string> heard;
  petal::Dispatcher::get().addTouch(host_, testsupport::recordingTouch(heard), true);
  petal::Dispatcher::get().touchDown(0, {100, 200});
  back();
  ASSERT_TRUE(ad_->exitOpen);
  petal::Dispatcher::get().touchMove(0, {110, 200});
  petal::Dispatcher::get().touchUp(0, {110, 200});
  EXPECT_EQ(heard, (std::vector<std::string>{"began", "cancelled"}));
}

TEST_F(HouseAdTest, HostileIdsFromTheFeedOpenNothing) {
  adPictureArrived();
  thumbArrived();
  buildWithFeed(portraitFeed("off", "off", "javascript:alert(1),com.ok.b,../x,com.x&y", "intent://evil#Intent;end"));
  seconds(0.8);
  trace_.clear();
  petal::Rect box = ad_->adPanel()->worldBox();
  tap({box.minX() + 40, box.minY() + 40});
  seconds(0.5);
  EXPECT_TRUE(urls().empty());
  EXPECT_TRUE(logged("store link refused"));
  EXPECT_TRUE(touchesOn()) << "the panel still closes and gives touches back";
  trace_.clear();
  // Whichever cell shows: only the second id is well formed.
  const int cell = ad_->newAppTile;
  petal::Dispatcher::get().touchDown(0, centreOf(ad_->newAppsTile()));
  petal::Dispatcher::get().touchUp(0, centreOf(ad_->newAppsTile()));
  if (cell == 1)
    EXPECT_EQ(urls(), std::vector<std::string>{"market://details?id=com.ok.b"});
  else
    EXPECT_TRUE(urls().empty());
}

TEST_F(HouseAdTest, NewAppIdsWithMoreOrFewerCommas) {
  struct Case {
    std::string apps;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {"a.a,b.b,c.c,d.d", {"a.a", "b.b", "c.c", "d.d"}},
      {"a.a,b.b,c.c,d.d,e.e,f.f", {"a.a", "b.b", "c.c", "f.f"}},  // the text after the last comma is id 3
      {"a.a,b.b", {"a.a", "", "", "b.b"}},
      {"a.a", {"", "", "", "a.a"}},
      {"", {"", "", "", ""}},
      {std::string(5000, ','), {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.apps.substr(0, 40));
    petal::Director::get().reset();
    buildWithFeed(portraitFeed("on", "on", c.apps));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ad_->newAppIds[i], c.ids[i]) << i;
  }
}

TEST_F(HouseAdTest, FeedsWithTooFewOrTooManyFieldsAndNonNumbers) {
  struct Case {
    std::string feed;
    int useCase, load, show;
  };
  const Case cases[] = {
      {"a=on", 2, 5, 1},
      {"a=on|b=on|c=x|d=1e3|e=0x7", 2, 5, 1},
      {"a=on|b=on|c=1|d=2|e=3|f=|g=|h=|i=|j=extra|k=more|l=" + std::string(3000, '|'), 1, 2, 3},
      {"||||||||||", 2, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feed.substr(0, 40));
    petal::Director::get().reset();
    keys::writeStartValues();
    adPictureArrived();
    buildWithFeed(c.feed);
    EXPECT_EQ(keys::get(keys::useCase), c.useCase);
    EXPECT_EQ(keys::get(keys::load), c.load);
    EXPECT_EQ(keys::get(keys::show), c.show);
  }
}

// A downloaded file that does not decode counts as no picture: nothing half drawn.
TEST_F(HouseAdTest, PicturesThatDoNotDecodeCountAsNotReady) {
  adPictureArrived();
  thumbArrived();
  writeBytes(path("adImage.png"), "<html>not a picture</html>");
  writeBytes(path("newImage.png"), headOf(path("newImage.png"), 60));  // cut short
  buildWithFeed(portraitFeed("off", "off"));
  EXPECT_FALSE(ad_->adPictureReady);
  EXPECT_FALSE(ad_->thumbPictureReady);
  seconds(0.5);
  EXPECT_TRUE(anims().empty()) << "no panel comes in";
  EXPECT_FALSE(ad_->adPanel()->visible());
  EXPECT_EQ(ad_->adPanel()->opacity(), 0);
  EXPECT_FALSE(ad_->newAppsTile()->visible());
  // The back key treats it as no picture: straight to the exit popup (privacy hidden, not by back yet).
  back();
  EXPECT_FALSE(ad_->exitOpen) << "first the policy-panel rule for no pictures";
}

// The main menu's exit popup with the promotion: tiles, and the banner kept hidden.
TEST_F(HouseAdTest, TheMenusExitPopupShowsTilesAndKeepsTheBannerHidden) {
  exitArrived();
  buildWithFeed(portraitFeed("on", "on"));
  ad_->onHttpRequestCompleted2(200, "");
  const ExitLayout& l = ad_->exitLayout();
  ASSERT_TRUE(l.hasTiles());
  ASSERT_NE(l.rate, nullptr);
  seconds(1.2);
  trace_.clear();
  back();
  ASSERT_TRUE(ad_->exitOpen);
  const int pick = ad_->tilePick;
  EXPECT_EQ(l.tile0->textureRect().origin, (Vec2{0, pick * 200.0f}));
  seconds(0.5);
  trace_.clear();
  tap(centreOf(l.tile1));
  EXPECT_FALSE(ad_->exitOpen);
  EXPECT_EQ(trace_.hostOut(), std::vector<std::string>{hostmsg::encode("hideAd", nullptr)});
  EXPECT_EQ(urls(), std::vector<std::string>{pick == 0 ? "market://details?id=com.maker.two"
                                                       : "market://details?id=com.maker.four"});
  seconds(0.5);
  back();
  seconds(0.5);
  trace_.clear();
  tap(centreOf(l.rate));
  EXPECT_EQ(urls(), std::vector<std::string>{"market://details?id=com.kelvra.VelvetRoseAtelierPlay"});
  EXPECT_FALSE(ad_->exitOpen);
}

TEST_F(HouseAdTest, AnExitPictureThatDoesNotDecodeGivesThePlainExitPopup) {
  exitArrived();
  writeBytes(path("exitImage.png"), "GIF89a but not really");
  buildWithFeed(portraitFeed("on", "on"));
  EXPECT_FALSE(ad_->exitPictureReady);
  EXPECT_NE(ad_->exitLayout().text, nullptr);
  EXPECT_FALSE(ad_->exitLayout().hasTiles());
}

TEST_F(HouseAdTest, FeedAnswersAfterTheMenuHasGoneAreDropped) {
  adPictureArrived();
  exitArrived();
  keys::set(keys::rulesMetaResponce, portraitFeed("off", "off"));
  build();
  petal::RefPtr<mainAd> keep(ad_);
  petal::Director::get().reset();
  trace_.clear();
  for (int i = 0; i < 20 && petal::HttpClient::shared().pending() > 0; ++i) petal::HttpClient::pollAll();
  EXPECT_EQ(petal::HttpClient::shared().pending(), 0u);
  // Had the failed answers arrived, the policy panel would be set up; the requests were dropped.
  EXPECT_FALSE(ad_->policyOpen);
  auto logs = trace_.logs();
  EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                          [](const std::string& l) { return l.rfind("http dropped ", 0) == 0; }),
            2);
  EXPECT_TRUE(trace_.of("http-done").empty());
  // The plain exit layout it had from the start stays.
  ASSERT_NE(ad_->exitLayout().root, nullptr);
  EXPECT_FALSE(ad_->exitLayout().promotion);
}

// An exit feed request with no answer yet (these tests never move the network, so
// it stays pending as with a server that never answers): the back key works at
// once with the plain exit popup; an answer that comes while it is open brings the
// promotion layout only after its way out.
TEST_F(HouseAdTest, WhileTheExitFeedHangsTheBackKeyWorks) {
  thumbArrived();  // a picture is ready: the first back key takes the policy panel out
  exitArrived();
  build();
  ASSERT_EQ(petal::HttpClient::shared().pending(), 1u);
  seconds(1.2);
  ASSERT_TRUE(ad_->policyOpen);
  trace_.clear();
  back();
  EXPECT_EQ(anims(), std::vector<std::string>{"policyOutGoing"});
  seconds(0.5);
  trace_.clear();
  back();
  ASSERT_TRUE(ad_->exitOpen);
  ASSERT_FALSE(trace_.of("anim").empty());
  EXPECT_EQ(trace_.of("anim")[0].field("file"), "exitMenu.csb");
  EXPECT_TRUE(trace_.of("http-done").empty()) << "the server is still quiet";
  seconds(0.5);

  ad_->onHttpRequestCompleted2(200, "");
  EXPECT_FALSE(ad_->exitLayout().promotion) << "not swapped while open";
  tap(centreOf(ad_->exitLayout().no));
  EXPECT_FALSE(ad_->exitOpen);
  seconds(0.4);
  EXPECT_FALSE(ad_->exitLayout().promotion);
  seconds(0.1);
  EXPECT_TRUE(touchesOn());
  EXPECT_TRUE(ad_->exitLayout().promotion);
  EXPECT_TRUE(ad_->exitLayout().hasTiles());
  trace_.clear();
  back();
  ASSERT_TRUE(ad_->exitOpen);
  EXPECT_EQ(trace_.of("anim")[0].field("file"), "exitMenuPort.csb");
}

}  // namespace
