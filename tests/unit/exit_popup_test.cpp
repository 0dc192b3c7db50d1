// The exit popup on a bare screen: the plain and promotion layouts, the back key,
// its banner handling, the buttons, the tiles and their store pages, and outside
// input (feeds, package ids, downloaded files) that must not hurt.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <set>
#include <string>

#include "app/GameApplication.h"
#include "core/GameKeys.h"
#include "core/LevelUp.h"
#include "core/ScreenFactory.h"
#include "engine/actions.h"
#include "engine/application.h"
#include "engine/http.h"
#include "engine/menu.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/timeline.h"
#include "promotion/HostMessages.h"
#include "promotion/Promotion.h"
#include "promotion/PromotionLinks.h"
#include "promotion/exitMenu.h"
#include "tests/support/game_fixture.h"
#include "tests/support/popup_support.h"
#include "tests/support/promo_server.h"

using namespace testsupport;
using petal::Vec2;

namespace {

const auto* const gEnv = ::testing::AddGlobalTestEnvironment(new PromoServerEnv);

const std::string kFeed =
    "<?xml version=\"1.0\"?><feed><ids>com.maker.one,com.maker.two,com.maker.three,com.maker.four</ids>"
    "<img>http://promo.example/exit.png</img></feed>\n";
const std::string kGameStore = "market://details?id=com.kelvra.VelvetRoseAtelierPlay";

std::string msgText(const char* name) { return hostmsg::encode(name, nullptr); }

class ExitPopupTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Promotion::resetForTesting();
    keys::writeStartValues();
    // The promotion state as the splash screen leaves it, with no network.
    keys::set(keys::rulesExitMetaResponce, "NULL");
    keys::set(keys::exitImagePath, "NULL");
    keys::set(keys::downloadExitImageComplete, false);
    petal::seedRandom(1);
  }
  void TearDown() override {
    Promotion::resetForTesting();
    game::setLaunchOptions({});
    GameFixture::TearDown();
  }

  std::string picturePath() const { return data_.path() + "/exitImage.png"; }
  // As the promotion object leaves things once the exit feed and its picture arrived.
  void exitPromotionArrived(const std::string& feed = kFeed) {
    writeQuarters(picturePath(), 400, 400);
    keys::set(keys::rulesExitMetaResponce, feed);
    keys::set(keys::exitImagePath, picturePath());
    keys::set(keys::downloadExitImageComplete, true);
  }

  // A screen with its popup, added as the screens add it, running.
  void build() {
    petal::Scene* scene = petal::Scene::create();
    host_ = createScreen<HostScreen>();
    scene->addChild(host_);
    popup_ = exitMenu::createExitMenu(nullptr, host_);
    ASSERT_NE(popup_, nullptr);
    popup_->setGlobalZOrder(10);
    host_->addChild(popup_, 100);
    start(scene);
  }
  void back() {
    petal::Dispatcher::get().keyReleased(petal::Key::Back);
    frames(1);
  }
  // Back key, then the popup's way in.
  void openPopup() {
    back();
    seconds(0.5);
  }
  bool touchesOn() { return keys::get(keys::touchState); }
  std::vector<std::string> urls() {
    std::vector<std::string> out;
    for (auto& e : trace_.of("url")) out.push_back(e.field("url"));
    return out;
  }
  std::vector<std::string> anims() {
    std::vector<std::string> out;
    for (auto& e : trace_.of("anim")) out.push_back(e.field("file") + ":" + e.field("name"));
    return out;
  }
  size_t feedRequests() {
    size_t n = 0;
    for (auto& e : trace_.of("http"))
      if (e.field("url").find("/kelvra_extra/universal/back_exit.xml") != std::string::npos) ++n;
    return n;
  }

  HostScreen* host_ = nullptr;
  exitMenu* popup_ = nullptr;
};

TEST_F(ExitPopupTest, WithoutAnExitPictureThePlainYesNoPopupIsReadyAtOnce) {
  build();
  EXPECT_FALSE(popup_->isLoadingLayout);
  EXPECT_FALSE(popup_->isOpen);
  const ExitLayout& l = popup_->exitLayout();
  ASSERT_NE(l.text, nullptr);
  EXPECT_NE(l.yes, nullptr);
  EXPECT_NE(l.no, nullptr);
  EXPECT_EQ(l.rate, nullptr);
  EXPECT_FALSE(l.hasTiles());
  // The popup asks the promotion object to refresh its feeds, but requests none itself.
  EXPECT_EQ(feedRequests(), 1u);
  EXPECT_TRUE(trace_.of("missing").empty());
}

TEST_F(ExitPopupTest, ButtonsWaitOffScreenUntilTheBackKeyBringsThemIn) {
  build();
  const ExitLayout& l = popup_->exitLayout();
  EXPECT_TRUE(offScreen(l.yes));
  EXPECT_TRUE(offScreen(l.no));
  // A tap where the buttons will be does nothing while the popup is closed.
  Vec2 noAtRest = centreOf(l.no);
  openPopup();
  Vec2 noShown = centreOf(l.no);
  EXPECT_FALSE(offScreen(l.yes));
  EXPECT_FALSE(offScreen(l.no));
  EXPECT_NE(noAtRest, noShown);
}

// The banner while the popup opens and closes, for every screen situation.
TEST_F(ExitPopupTest, BackKeyOpensAndClosesWithTheBannerAndTheTouchLock) {
  struct Case {
    bool onMain, onLoading, bannerKnown, bannerAllowed;
  };
  const Case cases[] = {
      {false, false, false, false}, {false, false, false, true}, {false, false, true, true},
      {true, false, true, true},    {false, true, true, true},   {true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "onMain " << c.onMain << " onLoading " << c.onLoading << " banner known "
                                    << c.bannerKnown << " allowed " << c.bannerAllowed);
    petal::Director::get().reset();
    petal::Director::get().setWindowPixels({1080, 1920});
    keys::set(keys::isOnMain, c.onMain);
    keys::set(keys::isOnLoading, c.onLoading);
    keys::set(keys::scaleY, c.bannerKnown);
    keys::set(keys::adData, 96);
    keys::set(keys::bannerAllowed, c.bannerAllowed);
    const bool keepHidden = c.onMain || c.onLoading;
    // What the banner squeeze sends for the screen below.
    std::vector<std::string> squeeze;
    if (c.bannerKnown)
      squeeze = {msgText("showAd")};
    else if (c.bannerAllowed)
      squeeze = {hostmsg::encode("loadAdMobBanner", &hostmsg::adRequestParams())};
    const float squeezed = c.bannerKnown && !keepHidden ? 0.95f : 1.0f;

    trace_.clear();
    build();
    std::vector<std::string> want{msgText("showAd")};
    want.insert(want.end(), squeeze.begin(), squeeze.end());
    if (keepHidden) want.push_back(msgText("hideAd"));
    EXPECT_EQ(trace_.hostOut(), want) << "created";
    EXPECT_FLOAT_EQ(host_->scaleY(), squeezed);

    trace_.clear();
    back();
    EXPECT_TRUE(popup_->isOpen);
    EXPECT_EQ(trace_.hostOut(), std::vector<std::string>{msgText("hideAd")}) << "opened";
    EXPECT_FLOAT_EQ(host_->scaleY(), 1.0f);
    EXPECT_FALSE(touchesOn());
    EXPECT_EQ(anims(), std::vector<std::string>{"exitMenu.csb:exitIn"});

    seconds(1);
    EXPECT_FALSE(touchesOn()) << "the lock stays closed while the popup is open";
    trace_.clear();
    back();
    EXPECT_FALSE(popup_->isOpen);
    EXPECT_EQ(trace_.hostOut(), want) << "closed";
    EXPECT_FLOAT_EQ(host_->scaleY(), squeezed);
    EXPECT_EQ(anims(), std::vector<std::string>{"exitMenu.csb:exitOut"});
    // Touches come back 0.5 s after the close (the back key's frame counts as the first).
    seconds(0.4);
    EXPECT_FALSE(touchesOn());
    seconds(0.1);
    EXPECT_TRUE(touchesOn());
  }
}

TEST_F(ExitPopupTest, BackspaceCountsAsTheBackKey) {
  build();
  petal::Dispatcher::get().keyReleased(petal::Key::Backspace);
  frames(1);
  EXPECT_TRUE(popup_->isOpen);
}

TEST_F(ExitPopupTest, NoClosesThePopupAsTheBackKeyDoes) {
  keys::set(keys::scaleY, true);
  keys::set(keys::adData, 48);
  build();
  openPopup();
  trace_.clear();
  tap(centreOf(popup_->exitLayout().no));
  EXPECT_FALSE(popup_->isOpen);
  auto out = trace_.hostOut();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], msgText("showAd"));  // the closing steps
  EXPECT_EQ(out[1], msgText("showAd"));  // the squeeze for the known banner
  EXPECT_LT(host_->scaleY(), 1.0f);
  EXPECT_EQ(anims(), std::vector<std::string>{"exitMenu.csb:exitOut"});
  EXPECT_TRUE(urls().empty());
  EXPECT_FALSE(petal::Director::get().ended());
  seconds(0.5);
  EXPECT_TRUE(touchesOn());
  // Closed again: the back key opens it again.
  back();
  EXPECT_TRUE(popup_->isOpen);
}

// A tap on "no" acts once: the popup sliding out has no buttons any more.
TEST_F(ExitPopupTest, RepeatedNoTapsCloseOnceAndPlayTheWayOutOnce) {
  build();
  openPopup();
  const Vec2 no = centreOf(popup_->exitLayout().no);
  trace_.clear();
  tap(no);
  ASSERT_FALSE(popup_->isOpen);
  const auto closedWith = trace_.hostOut();
  ASSERT_FALSE(offScreen(popup_->exitLayout().no)) << "still on its way out";
  tap(no);
  tap(no);
  EXPECT_EQ(anims(), std::vector<std::string>{"exitMenu.csb:exitOut"});
  EXPECT_EQ(trace_.hostOut(), closedWith) << "the closing steps ran once";
  EXPECT_FALSE(popup_->isOpen);
}

// Under the open popup: a popup built, a timer, an image menu and the level-complete
// popup (whose next button lies under "no") neither open the lock nor act.
TEST_F(ExitPopupTest, NothingBeneathTheOpenPopupActsOrOpensTheLock) {
  std::vector<std::string> built;
  for (const char* name : {"GamePlayScenerestaurantDecoration", "GamePlaySceneSelection"})
    petal::SceneRegistry::add(name, [&built, name] {
      built.push_back(name);
      return petal::Scene::create();
    });
  build();
  int menuTaps = 0;
  auto* item = petal::MenuItem::create("home.png", "home.png", [&menuTaps](petal::MenuItem*) { ++menuTaps; });
  item->setPosition(40, 80);
  host_->addChild(petal::Menu::create({item}), 4);
  // A timer of the screen beneath that opens the lock while the popup is up.
  host_->runAction(petal::act::sequence(
      {petal::act::wait(0.2f), petal::act::call([this] { host_->enableSceneTouch(); })}));

  openPopup();
  EXPECT_FALSE(touchesOn()) << "the timer beneath";
  LevelUp* levelUp = LevelUp::createLevelUp(nullptr, host_, 3);
  host_->addChild(levelUp, 20);
  EXPECT_FALSE(touchesOn()) << "a popup built beneath";
  levelUp->showLevel();
  seconds(1.5);  // its board in place
  ASSERT_TRUE(levelUp->active());
  const Vec2 next = levelUp->descendant("next")->worldBox().center();
  trace_.clear();
  tap({40, 80});
  tap(next);
  EXPECT_EQ(menuTaps, 0);
  EXPECT_TRUE(trace_.of("sound").empty());
  EXPECT_FALSE(touchesOn());
  // "no" closes the popup; the level-complete popup does not take the same tap.
  tap(centreOf(popup_->exitLayout().no));
  EXPECT_FALSE(popup_->isOpen);
  seconds(0.5);
  EXPECT_TRUE(touchesOn());
  EXPECT_TRUE(built.empty());

  // Closed: everything works again.
  tap({40, 80});
  EXPECT_EQ(menuTaps, 1);
  tap(next);
  EXPECT_EQ(built, std::vector<std::string>{"GamePlayScenerestaurantDecoration"});
  for (const char* name : {"GamePlayScenerestaurantDecoration", "GamePlaySceneSelection"})
    petal::SceneRegistry::add(name, [] { return static_cast<petal::Scene*>(nullptr); });
}

// A drag in progress when the popup opens ends as a cancelled touch; the finger's
// later moves and lift go nowhere.
TEST_F(ExitPopupTest, OpeningCancelsTheTouchInProgress) {
  build();
  std::vector<std::string> heard;
  petal::Dispatcher::get().addTouch(host_, testsupport::recordingTouch(heard), true);
  petal::Dispatcher::get().touchDown(0, {100, 300});
  petal::Dispatcher::get().touchMove(0, {120, 300});
  back();
  ASSERT_TRUE(popup_->isOpen);
  EXPECT_EQ(heard, (std::vector<std::string>{"began", "moved", "cancelled"}));
  petal::Dispatcher::get().touchMove(0, {140, 300});
  petal::Dispatcher::get().touchUp(0, {140, 300});
  EXPECT_EQ(heard, (std::vector<std::string>{"began", "moved", "cancelled"}));
}

TEST_F(ExitPopupTest, YesEndsTheProcessWithStatusZero) {
  build();
  openPopup();
  ASSERT_FALSE(petal::Director::get().ended());
  petal::Dispatcher::get().touchDown(0, centreOf(popup_->exitLayout().yes));
  EXPECT_TRUE(petal::Director::get().ended());
  EXPECT_EQ(petal::Director::get().exitStatus(), 0);
}

// A server that takes the exit feed request and never answers: the plain popup
// serves the back key and its buttons at once.
TEST_F(ExitPopupTest, WhileTheExitFeedHangsThePlainPopupServes) {
  game::setLaunchOptions({"", promoBase("silent"), ""});
  // One second instead of the default 30 before an unanswered request fails.
  petal::HttpClient::shared().setStallTimeout(1);
  exitPromotionArrived();
  build();
  EXPECT_EQ(feedRequests(), 1u);  // the popup's own request (the promotion object has the feed)
  auto http = trace_.of("http");
  ASSERT_FALSE(http.empty());
  EXPECT_EQ(http.back().field("tag"), "Get Response");
  // Wall-clock time for the request to reach the server, which keeps quiet.
  for (int i = 0; i < 20; ++i) {
    frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(trace_.of("http-done").empty()) << "no answer";
  EXPECT_FALSE(popup_->isLoadingLayout);

  back();
  EXPECT_TRUE(popup_->isOpen);
  EXPECT_FALSE(touchesOn());
  EXPECT_EQ(anims(), std::vector<std::string>{"exitMenu.csb:exitIn"});
  seconds(0.5);
  // The request ends at the stall time-out while the popup is open: it stays as it is.
  auto exitFeedDone = [this] {
    for (auto& e : trace_.of("http-done"))
      if (e.field("url").find("back_exit.xml") != std::string::npos) return true;
    return false;
  };
  ASSERT_TRUE(pumpUntil(exitFeedDone));
  EXPECT_TRUE(popup_->isOpen);
  EXPECT_FALSE(offScreen(popup_->exitLayout().no));
  trace_.clear();
  tap(centreOf(popup_->exitLayout().no));
  EXPECT_FALSE(popup_->isOpen);
  EXPECT_EQ(anims(), std::vector<std::string>{"exitMenu.csb:exitOut"});
  seconds(0.5);
  EXPECT_TRUE(touchesOn());
  EXPECT_FALSE(petal::Director::get().ended());
}

// The promotion layout takes the plain one's place only while nothing of it shows:
// at once when closed, else at the end of the way out that follows.
TEST_F(ExitPopupTest, AnAnswerWhileThePlainPopupShowsWaitsForItsWayOut) {
  exitPromotionArrived();
  build();
  openPopup();
  const petal::Node* plainRoot = popup_->exitLayout().root;
  popup_->onHttpRequestCompleted(200, "");
  EXPECT_EQ(popup_->exitLayout().root, plainRoot) << "the open popup stays as it is";
  EXPECT_FALSE(popup_->exitLayout().hasTiles());
  // Its buttons still work; the way out ends 0.5 s later.
  tap(centreOf(popup_->exitLayout().no));
  EXPECT_FALSE(popup_->isOpen);
  seconds(0.4);
  EXPECT_EQ(popup_->exitLayout().root, plainRoot);
  seconds(0.1);
  EXPECT_TRUE(touchesOn());
  ASSERT_TRUE(popup_->exitLayout().hasTiles());
  ASSERT_NE(popup_->exitLayout().rate, nullptr);
  EXPECT_TRUE(offScreen(popup_->exitLayout().rate)) << "it waits off screen";
  EXPECT_EQ(popup_->slots.e[9], "com.maker.one");
  trace_.clear();
  openPopup();
  EXPECT_EQ(anims(), std::vector<std::string>{"exitMenuPort.csb:exitIn"});
  EXPECT_FALSE(offScreen(popup_->exitLayout().rate));
}

TEST_F(ExitPopupTest, FailedOrRefusedAnswersGiveThePlainPopup) {
  for (int status : {0, 404, 500, 302}) {
    SCOPED_TRACE(status);
    petal::Director::get().reset();
    exitPromotionArrived();
    build();
    popup_->onHttpRequestCompleted(status, "");
    EXPECT_FALSE(popup_->isLoadingLayout);
    EXPECT_FALSE(popup_->exitLayout().hasTiles());
    EXPECT_EQ(popup_->exitLayout().rate, nullptr);
    back();
    EXPECT_TRUE(popup_->isOpen);
  }
}

TEST_F(ExitPopupTest, AnsweredFeedGivesRateAndTwoTilesOfTheExitPicture) {
  exitPromotionArrived();
  build();
  trace_.clear();
  popup_->onHttpRequestCompleted(200, "the body is not used");
  EXPECT_FALSE(popup_->isLoadingLayout);
  const ExitLayout& l = popup_->exitLayout();
  ASSERT_TRUE(l.hasTiles());
  ASSERT_NE(l.rate, nullptr);
  EXPECT_EQ(l.tile0->texture()->width(), 400);
  EXPECT_EQ(popup_->slots.e[9], "com.maker.one");
  EXPECT_EQ(popup_->slots.e[12], "com.maker.four");
  EXPECT_EQ(popup_->slots.e[13], "http://promo.example/exit.png");
  EXPECT_TRUE(trace_.of("missing").empty());

  trace_.clear();
  openPopup();
  tap(centreOf(l.rate));
  EXPECT_FALSE(popup_->isOpen);
  EXPECT_EQ(urls(), std::vector<std::string>{kGameStore}) << "opened at once";
  EXPECT_EQ(anims().back(), "exitMenuPort.csb:exitOut");
}

// Each opening draws a pair; the tile tapped opens the app whose picture it shows.
TEST_F(ExitPopupTest, TheTileTappedOpensTheAppItShows) {
  exitPromotionArrived();
  build();
  popup_->onHttpRequestCompleted(200, "");
  const ExitLayout& l = popup_->exitLayout();
  ASSERT_TRUE(l.hasTiles());
  const char* ids[2][2] = {{"com.maker.one", "com.maker.two"}, {"com.maker.three", "com.maker.four"}};
  std::set<std::pair<int, int>> seen;
  for (int round = 0; round < 64 && seen.size() < 4; ++round) {
    openPopup();
    const int pick = popup_->tilePick;
    ASSERT_TRUE(pick == 0 || pick == 1);
    // The tiles show the top row for pick 0 and the bottom row for pick 1.
    EXPECT_EQ(l.tile0->textureRect().origin, (Vec2{0, pick * 200.0f}));
    EXPECT_EQ(l.tile1->textureRect().origin, (Vec2{200, pick * 200.0f}));
    EXPECT_EQ(l.tile0->textureRect().size, (petal::Size{200, 200}));
    // What is drawn there is that quarter of the picture.
    EXPECT_TRUE(near(drawnPixel(centreOf(l.tile0)), kQuarter[pick * 2])) << drawnPixel(centreOf(l.tile0));
    EXPECT_TRUE(near(drawnPixel(centreOf(l.tile1)), kQuarter[pick * 2 + 1])) << drawnPixel(centreOf(l.tile1));

    const int tile = round % 2;
    trace_.clear();
    tap(centreOf(tile == 0 ? l.tile0 : l.tile1));
    EXPECT_FALSE(popup_->isOpen);
    EXPECT_EQ(urls(), std::vector<std::string>{std::string("market://details?id=") + ids[pick][tile]});
    EXPECT_FALSE(touchesOn());
    seconds(0.5);
    EXPECT_TRUE(touchesOn());
    seen.insert({pick, tile});
  }
  EXPECT_EQ(seen.size(), 4u) << "both pairs and both tiles came up";
}

TEST_F(ExitPopupTest, HostilePackageIdsOpenNothing) {
  exitPromotionArrived(
      "<ids>javascript:alert(1),com.x&id=evil.y,../../etc/passwd,market://details?id=com.x</ids>"
      "<img>http://promo.example/exit.png</img>");
  build();
  popup_->onHttpRequestCompleted(200, "");
  const ExitLayout& l = popup_->exitLayout();
  ASSERT_TRUE(l.hasTiles());
  for (int round = 0; round < 8; ++round) {
    openPopup();
    trace_.clear();
    tap(centreOf(round % 2 == 0 ? l.tile0 : l.tile1));
    EXPECT_FALSE(popup_->isOpen) << "the popup still closes";
    EXPECT_TRUE(urls().empty());
    auto logs = trace_.logs();
    EXPECT_NE(std::find(logs.begin(), logs.end(), "store link refused"), logs.end());
    seconds(0.5);
  }
}

TEST_F(ExitPopupTest, OnlyWellFormedPackageNamesMakeAStoreAddress) {
  struct Case {
    std::string id;
    std::string opened;  // "" when nothing may open
  };
  const Case cases[] = {
      {"com.kelvra.exitA", "com.kelvra.exitA"},
      {"com.maker.App_2", "com.maker.App_2"},
      {" com.maker.app\r\n", "com.maker.app"},  // blanks around an id from a feed line
      {"a.b", "a.b"},
      {"", ""},
      {"com", ""},
      {"1com.maker", ""},
      {"com.1maker", ""},
      {"_com.maker", ""},
      {".com.maker", ""},
      {"com..maker", ""},
      {"com.maker.", ""},
      {"com.maker app", ""},
      {"com.maker\n.app", ""},
      {"com.maker&id=other.app", ""},
      {"com.maker/../app", ""},
      {"javascript:alert(1)", ""},
      {"market://details?id=com.x", ""},
      {"c\xc3\xb3m.maker", ""},
      {std::string("com.ma\0ker", 10), ""},
      {"com." + std::string(251, 'a'), "com." + std::string(251, 'a')},
      {"com." + std::string(252, 'a'), ""},
  };
  for (const Case& c : cases) {
    trace_.clear();
    bool opened = promo::openStorePage(c.id);
    EXPECT_EQ(opened, !c.opened.empty()) << c.id;
    if (c.opened.empty()) {
      EXPECT_TRUE(urls().empty()) << c.id;
      EXPECT_EQ(trace_.logs(), std::vector<std::string>{"store link refused"}) << c.id;
    } else {
      EXPECT_EQ(urls(), std::vector<std::string>{"market://details?id=" + c.opened}) << c.id;
    }
  }
}

// A downloaded file that does not decode as a picture never reaches the screen.
TEST_F(ExitPopupTest, APictureThatDoesNotDecodeGivesThePlainPopup) {
  writeQuarters(data_.path() + "/good.png", 400, 400);
  const std::string cut = headOf(data_.path() + "/good.png", 120);
  const std::string bodies[] = {"<html><body>not a picture</body></html>", "", cut,
                                std::string("\x89PNG\r\n\x1a\n", 8) + "garbage"};
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body.size());
    petal::Director::get().reset();
    petal::TextureCache::get().clear();
    exitPromotionArrived();
    writeBytes(picturePath(), body);
    trace_.clear();
    build();
    EXPECT_FALSE(popup_->exitPictureReady);
    EXPECT_EQ(feedRequests(), 0u) << "no feed asked for a picture that cannot be shown";
    EXPECT_FALSE(popup_->isLoadingLayout);
    EXPECT_FALSE(popup_->exitLayout().hasTiles());
    // Even an answer arriving now keeps the plain popup.
    popup_->onHttpRequestCompleted(200, "");
    EXPECT_FALSE(popup_->exitLayout().hasTiles());
  }
}

TEST_F(ExitPopupTest, APicturePathResetBeforeTheAnswerGivesThePlainPopup) {
  exitPromotionArrived();
  build();
  ASSERT_TRUE(popup_->exitPictureReady);
  keys::set(keys::exitImagePath, "NULL");
  popup_->onHttpRequestCompleted(200, "");
  EXPECT_FALSE(popup_->isLoadingLayout);
  EXPECT_FALSE(popup_->exitLayout().hasTiles());
  EXPECT_EQ(popup_->exitLayout().rate, nullptr);
  // One key listener only: a single back key opens it.
  back();
  EXPECT_TRUE(popup_->isOpen);
  EXPECT_EQ(anims(), std::vector<std::string>{"exitMenu.csb:exitIn"});
}

// Feeds with more commas, fewer ids or repeated markers stay inside the 14 slots.
TEST_F(ExitPopupTest, SlotsOfOddFeeds) {
  std::string many = "<ids>";
  for (int i = 0; i < 30; ++i) many += (i ? "," : "") + std::string("com.p.p") + std::to_string(i);
  many += "</ids><img>http://h/x.png</img>";
  std::string huge(200000, ',');
  struct Case {
    std::string feed;
    const char* s9;
    const char* s10;
    const char* s11;
    const char* s12;
  };
  const Case cases[] = {
      {kFeed, "com.maker.one", "com.maker.two", "com.maker.three", "com.maker.four"},
      // a fifth id: the fourth slot has no "</ids>" and keeps what the split gave it
      {"<ids>com.a.a,com.b.b,com.c.c,com.d.d,com.e.e</ids><img>U</img>", "com.a.a", "com.b.b", "com.c.c", ""},
      // thirty ids: parts past the fourteenth are dropped
      {many, "com.p.p0", "com.p.p1", "com.p.p2", "com.p.p12"},
      {"<ids><ids>com.a.a,com.b.b,com.c.c,com.d.d</ids></ids><img><img>U</img>", "com.a.a", "com.b.b",
       "com.c.c", "com.d.d"},
      {"", "", "", "", ""},
      {huge, "", "", "", ""},
      {"<ids>com.a.a</ids><img>U</img>", "com.a.a</ids><img>U</img>", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feed.substr(0, 60));
    petal::Director::get().reset();
    exitPromotionArrived(c.feed);
    build();
    popup_->onHttpRequestCompleted(200, "");
    EXPECT_EQ(popup_->slots.e[9], c.s9);
    EXPECT_EQ(popup_->slots.e[10], c.s10);
    EXPECT_EQ(popup_->slots.e[11], c.s11);
    EXPECT_EQ(popup_->slots.e[12], c.s12);
    // Whatever the feed, a tap opens the id its tile stands for, or nothing.
    openPopup();
    const int pick = popup_->tilePick;
    trace_.clear();
    tap(centreOf(popup_->exitLayout().tile1));
    const std::string id = pick == 0 ? c.s10 : c.s12;
    if (promo::isPackageName(id))
      EXPECT_EQ(urls(), std::vector<std::string>{"market://details?id=" + id});
    else
      EXPECT_TRUE(urls().empty());
  }
}

// A request whose screen has gone delivers nothing to it.
TEST_F(ExitPopupTest, AnAnswerAfterTheScreenHasGoneIsDropped) {
  for (bool screenGone : {false, true}) {
    SCOPED_TRACE(screenGone);
    petal::Director::get().reset();
    Promotion::resetForTesting();
    // Without a server the request fails at once (an answer of status 0); the
    // silent server holds it until the screen has gone.
    game::setLaunchOptions({"", screenGone ? promoBase("silent") : "", ""});
    exitPromotionArrived();
    trace_.clear();
    build();
    petal::RefPtr<exitMenu> keep(popup_);
    if (screenGone) petal::Director::get().reset();  // the screen leaves the running scene
    for (int i = 0; i < 20 && petal::HttpClient::shared().pending() > 0; ++i) petal::HttpClient::pollAll();
    auto logs = trace_.logs();
    const bool dropped = std::any_of(logs.begin(), logs.end(), [](const std::string& l) {
      return l.rfind("http dropped ", 0) == 0 && l.find("back_exit.xml") != std::string::npos;
    });
    EXPECT_EQ(dropped, screenGone);
    bool delivered = false;
    for (auto& e : trace_.of("http-done")) delivered |= e.field("url").find("back_exit.xml") != std::string::npos;
    EXPECT_EQ(delivered, !screenGone);
    // Delivered or not, the plain popup it had from the start is what it has.
    EXPECT_FALSE(popup_->isLoadingLayout);
    EXPECT_FALSE(popup_->exitLayout().hasTiles());
  }
}

}  // namespace
