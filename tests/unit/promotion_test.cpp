// The promotion feed object against the fixture promotion server on 127.0.0.1,
// and the feed parsers it shares with the popups.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <vector>
#include <string>

#include "app/GameApplication.h"
#include "core/GameKeys.h"
#include "engine/http.h"
#include "engine/texture.h"
#include "promotion/Promotion.h"
#include "promotion/PromotionFeeds.h"
#include "tests/support/game_fixture.h"
#include "tests/support/promo_server.h"

namespace fs = std::filesystem;
using testsupport::promoBase;

namespace {

// Registering in a namespace-scope initializer runs before main, so GoogleTest brings the
// environment up ahead of the first test and tears it down after the last. GoogleTest owns the
// object, so nothing here may delete it. Because one environment serves the whole program, state
// it holds carries over from test to test.
const auto* const gEnv = ::testing::AddGlobalTestEnvironment(new testsupport::PromoServerEnv);

// ---------------------------------------------------------------- parsers

TEST(ExitFeed, WellFormedFeedFillsTheFiveSlots) {
  // The four ids land in slots 9 to 12 in feed order and the picture address in slot 13; the
  // markers, the prolog and the trailing newline must not leak into any of them.
  ExitSlots s = parseExitFeed("<?xml?><feed><ids>a.one,b.two,c.three,d.four</ids><img>http://h/x.png</img></feed>\n");
  EXPECT_EQ(s.e[9], "a.one");
  EXPECT_EQ(s.e[10], "b.two");
  EXPECT_EQ(s.e[11], "c.three");
  EXPECT_EQ(s.e[12], "d.four");
  EXPECT_EQ(s.e[13], "http://h/x.png");
}

TEST(ExitFeed, OddShapesStayInsideTheSlots) {
  struct Case {
    const char* text;
    const char* e9;
    const char* e12;
    const char* e13;
  };
  // Slots 9 to 13 share the array with the raw comma split, so a slot that is not overwritten
  // shows the split part of the same index. In the fifteen-part case "a" is cleaned into slot 9,
  // while part 3 is a bare "d" without "</ids>", so slot 12 keeps part 12, "m". With no picture
  // markers slot 13 keeps part 13, "n", and "o" is dropped.
  const Case cases[] = {
      {"", "", "", ""},
      {"no markers at all", "no markers at all", "", ""},
      {"<ids>a,b,c", "a", "", ""},                                  // S[3] without "</ids>": e[12] as split
      {"<ids><ids>a,b,c,d</ids></ids><img><img>U</img>", "a", "d", "U"},  // repeated markers
      {"<ids>a,b,c,d</ids><img>U</img>V</img>", "a", "d", "V"},      // the last "</img>" wins
      {"<ids>a,b,c,d</ids>U</img>", "a", "d", "U"},                 // no "<img>"
      {",,,,,,,,,,,,,,,,,,,,", "", "", ""},                         // 20 commas: 14 parts kept
      {"<ids>a,b,c,d,e,f,g,h,i,j,k,l,m,n,o</ids>", "a", "m", "n"},  // parts 15 and later dropped
  };
  // The feed text is the failure message, because the rows have no other name. Slots 10 and 11 are
  // not compared here; the well-formed case covers them.
  for (const Case& c : cases) {
    ExitSlots s = parseExitFeed(c.text);
    EXPECT_EQ(s.e[9], c.e9) << c.text;
    EXPECT_EQ(s.e[12], c.e12) << c.text;
    EXPECT_EQ(s.e[13], c.e13) << c.text;
  }
}

TEST(PortraitFeed, ValuesAfterTheLastEqualsSign) {
  // Fields are split at the bars and each keeps what follows its last equals sign: "b=x=off" gives
  // "off", "d" without a sign stays whole, and "e=" gives an empty value. A comma does not split,
  // so "1,2" survives. The tenth field, "j=extra", has no place among the nine.
  PortraitFields f = parsePortraitFeed("a=on|b=x=off|c=3|d|e=|f=1,2|g=http://h/t.png|h=id|i=http://h/a.png|j=extra");
  const char* want[9] = {"on", "off", "3", "d", "", "1,2", "http://h/t.png", "id", "http://h/a.png"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(f.p[i], want[i]) << i;
}

TEST(PortraitFeed, ShortAndEmptyFeeds) {
  // Fields the feed does not reach read as empty strings, so a caller may index all nine without
  // checking how many arrived.
  PortraitFields f = parsePortraitFeed("only=one");
  EXPECT_EQ(f.p[0], "one");
  for (int i = 1; i < 9; ++i) EXPECT_EQ(f.p[i], "");
  // More bars than nine fields need: the surplus empty parts must not be written past the end of
  // the array.
  PortraitFields g = parsePortraitFeed("||||||||||||||");
  for (int i = 0; i < 9; ++i) EXPECT_EQ(g.p[i], "");
}

TEST(FeedNumbers, DecimalOrTheStartValue) {
  struct Case {
    const char* text;
    int want;
  };
  // 99 appears as no row's valid number, so a result of 99 can only be the fallback. Surrounding
  // blanks are accepted, but the rest must be a complete decimal number with at most one sign:
  // "5s" and "1 2" fall back rather than giving 5 or 1. 2147483647 is the largest int and is kept;
  // one more falls back instead of wrapping.
  const Case cases[] = {{"3", 3},          {" 7\r\n", 7},   {"+4", 4},      {"-2", -2},   {"0", 0},
                        {"", 99},          {"three", 99},   {"5s", 99},     {"0x10", 99}, {"1e3", 99},
                        {"+-5", 99},       {"--5", 99},     {"+", 99},      {"-", 99},    {"2147483647", 2147483647},
                        {"2147483648", 99}, {"-2147483649", 99}, {"1 2", 99}};
  for (const Case& c : cases) EXPECT_EQ(feedInt(c.text, 99), c.want) << '"' << c.text << '"';
}

TEST(FeedPictureAddress, OnlyPlainWebAddresses) {
  struct Case {
    const char* text;
    const char* want;
  };
  // A refused address comes back as an empty string, the same as an empty field, so callers have
  // one case to handle. The scheme is matched without regard to case but returned as written, and
  // blanks are trimmed only at the ends: a space or control character inside refuses the whole
  // address, and so does a missing host.
  const Case cases[] = {
      {"http://h/p.png", "http://h/p.png"},
      {"HTTPS://h:1/p.png?x=1", "HTTPS://h:1/p.png?x=1"},
      {" http://h/p.png\n", "http://h/p.png"},
      {"", ""},
      {"ftp://h/p.png", ""},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"data:image/png;base64,AAAA", ""},
      {"//h/p.png", ""},
      {"http://", ""},
      {"http:///etc/passwd", ""},
      {"http://h/a b.png", ""},
      {"http://h/a\x01.png", ""},
      {"httpx://h/p.png", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(feedPictureAddress(c.text), c.want) << c.text;
}

// ---------------------------------------------------------------- the feed object

class PromotionTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The feed object is one instance shared by every test in the process. Without this reset,
    // pictures fetched by an earlier test would count as already fetched and start no download
    // here.
    Promotion::resetForTesting();
    // The run's fresh promotion state, as the splash screen leaves it.
    keys::set(keys::rulesMetaResponce, "NULL");
    keys::set(keys::rulesExitMetaResponce, "NULL");
    keys::set(keys::exitImagePath, "NULL");
    keys::set(keys::adImagePath, "NULL");
    keys::set(keys::newImagePath, "NULL");
    // Starts as true so that a test can see it change: it turns false when the feeds fail and
    // stays true when they arrive.
    keys::set(keys::laodingImages, true);
    keys::set(keys::downloadAdImageComplete, false);
    keys::set(keys::downloadExitImageComplete, false);
    keys::set(keys::downloadThumbImageComplete, false);
    keys::writeStartValues();
    // Cleared last, so that events caused by the setup itself do not enter the counts the tests
    // make.
    trace_.clear();
  }
  // The feed object goes before the fixture underneath it, and the launch options are emptied so
  // that this test's server address does not reach the next test.
  void TearDown() override {
    Promotion::resetForTesting();
    game::setLaunchOptions({});
    GameFixture::TearDown();
  }
  void useServer(const std::string& base) { game::setLaunchOptions({"", base, ""}); }
  // Frames until no request or download is left.
  bool settle() {
    // Both counts must be zero in the same check. A feed's answer is what starts the picture
    // downloads, so waiting for the HTTP requests alone could end while pictures are still on
    // their way. The result is false when the wait gives up, which is why callers assert it.
    return testsupport::pumpUntil([] {
      return petal::HttpClient::shared().pending() == 0 && Promotion::instance()->downloadsPending() == 0;
    });
  }
  std::string path(const char* file) const { return data_.path() + "/" + file; }
  // File names of the downloads started (each unit's id is its address).
  std::set<std::string> downloadFiles() const {
    // A set drops order and repeats, so this answers which files were asked for but not how often.
    // Tests that care about repeats look at the number of download events instead.
    std::set<std::string> files;
    for (auto& e : trace_.of("download")) {
      EXPECT_EQ(e.field("id"), e.field("url"));
      files.insert(fs::path(e.field("path")).filename().string());
    }
    return files;
  }
  // These are the values SetUp wrote, except laodingImages, which a failed feed changes and which
  // the callers check for themselves.
  void expectResetValues() {
    EXPECT_EQ(keys::get(keys::rulesMetaResponce), "NULL");
    EXPECT_EQ(keys::get(keys::rulesExitMetaResponce), "NULL");
    EXPECT_EQ(keys::get(keys::exitImagePath), "NULL");
    EXPECT_EQ(keys::get(keys::adImagePath), "NULL");
    EXPECT_EQ(keys::get(keys::newImagePath), "NULL");
    EXPECT_FALSE(keys::get(keys::downloadAdImageComplete));
    EXPECT_FALSE(keys::get(keys::downloadExitImageComplete));
    EXPECT_FALSE(keys::get(keys::downloadThumbImageComplete));
  }
};

TEST_F(PromotionTest, BothFeedsAndThreePictures) {
  useServer(promoBase("offoff"));
  Promotion::instance()->callForLinks();
  ASSERT_TRUE(settle());

  auto http = trace_.of("http");
  // Exactly one request per feed, the exit feed first; the indexes below depend on that order.
  ASSERT_EQ(http.size(), 2u);
  EXPECT_EQ(http[0].field("url"), promoBase("offoff") + "/kelvra_extra/universal/back_exit.xml");
  EXPECT_EQ(http[1].field("url"), promoBase("offoff") + "/kelvra_extra/universal/start_universal_portrait.txt");
  for (auto& e : http) EXPECT_EQ(e.field("tag"), "Get Response");

  EXPECT_NE(keys::get(keys::rulesExitMetaResponce).find("<ids>com.kelvra.exitA,"), std::string::npos);
  // Searching backwards from position 0 can match only at position 0, so this checks that the
  // stored feed begins with the text.
  EXPECT_EQ(keys::get(keys::rulesMetaResponce).rfind("adSwitch=off|policySwitch=off|useCase=1", 0), 0u);
  // The feed's numbers 1, 3 and 2 all differ from the start values 2, 5 and 1, so these three
  // checks cannot pass unless the feed was really read.
  EXPECT_EQ(keys::get(keys::useCase), 1);
  EXPECT_EQ(keys::get(keys::load), 3);
  EXPECT_EQ(keys::get(keys::show), 2);

  const ExitSlots& s = Promotion::instance()->exitSlots();
  EXPECT_EQ(s.e[9], "com.kelvra.exitA");
  EXPECT_EQ(s.e[12], "com.kelvra.exitD");
  EXPECT_EQ(s.e[13], promoBase() + "/pictures/exit.png");

  EXPECT_EQ(downloadFiles(), (std::set<std::string>{"exitImage.png", "adImage.png", "newImage.png"}));
  EXPECT_EQ(keys::get(keys::exitImagePath), path("exitImage.png"));
  EXPECT_EQ(keys::get(keys::adImagePath), path("adImage.png"));
  EXPECT_EQ(keys::get(keys::newImagePath), path("newImage.png"));
  EXPECT_TRUE(keys::get(keys::downloadExitImageComplete));
  EXPECT_TRUE(keys::get(keys::downloadAdImageComplete));
  EXPECT_TRUE(keys::get(keys::downloadThumbImageComplete));
  EXPECT_TRUE(keys::get(keys::laodingImages));
  EXPECT_EQ(Promotion::instance()->finishedDownloads(), 3);

  // With the cache emptied, the texture must come from the file just downloaded, which shows that
  // the stored file can be decoded and not merely that it exists.
  petal::TextureCache::get().clear();
  auto exitPicture = petal::TextureCache::get().loadFile(path("exitImage.png"));
  ASSERT_NE(exitPicture, nullptr);
  EXPECT_EQ(exitPicture->width(), 400);
  EXPECT_EQ(exitPicture->height(), 400);
}

TEST_F(PromotionTest, EachPictureAtMostOncePerRun) {
  useServer(promoBase("onon"));
  Promotion::instance()->callForLinks();
  ASSERT_TRUE(settle());
  ASSERT_EQ(trace_.of("download").size(), 3u);

  // Everything arrived: nothing is asked for again.
  trace_.clear();
  Promotion::instance()->callForLinks();
  ASSERT_TRUE(settle());
  EXPECT_TRUE(trace_.of("http").empty());

  // Even when both feeds are fetched again, no picture is fetched twice.
  keys::set(keys::downloadExitImageComplete, false);
  keys::set(keys::downloadAdImageComplete, false);
  // Clearing these two flags is enough to bring both feeds back, as the two finished requests
  // below show. The thumb's flag gates neither. Which pictures were already fetched is remembered
  // apart from the flags, since the flags are false here and still no download starts.
  Promotion::instance()->callForLinks();
  ASSERT_TRUE(settle());
  EXPECT_EQ(trace_.of("http-done").size(), 2u);
  EXPECT_TRUE(trace_.of("download").empty());
  EXPECT_EQ(Promotion::instance()->finishedDownloads(), 3);
}

TEST_F(PromotionTest, ExitPictureReadySkipsTheExitFeed) {
  // This flag alone decides whether the exit feed is asked for; the portrait feed is still
  // requested.
  keys::set(keys::downloadExitImageComplete, true);
  useServer(promoBase("noimages"));
  Promotion::instance()->callForLinks();
  ASSERT_TRUE(settle());
  auto http = trace_.of("http");
  ASSERT_EQ(http.size(), 1u);
  EXPECT_EQ(http[0].field("url"), promoBase("noimages") + "/kelvra_extra/universal/start_universal_portrait.txt");
}

TEST_F(PromotionTest, SwitchesAreStoredForThePopups) {
  const std::pair<const char*, std::pair<const char*, const char*>> combos[] = {
      {"offoff", {"off", "off"}}, {"onoff", {"on", "off"}}, {"offon", {"off", "on"}}, {"onon", {"on", "on"}}};
  for (const auto& [scenario, want] : combos) {
    keys::set(keys::laodingImages, true);
    // The feed object is not reset between scenarios. The portrait feed is fetched again only
    // because its flag is cleared here; otherwise a later scenario could be compared with the
    // switches stored by an earlier one.
    keys::set(keys::downloadAdImageComplete, false);
    useServer(promoBase(scenario));
    Promotion::instance()->callForLinks();
    ASSERT_TRUE(settle()) << scenario;
    PortraitFields f = parsePortraitFeed(keys::get(keys::rulesMetaResponce));
    EXPECT_EQ(f.p[0], want.first) << scenario;
    EXPECT_EQ(f.p[1], want.second) << scenario;
  }
}

TEST_F(PromotionTest, NoNetworkLeavesTheResetValues) {
  useServer(testsupport::refusedBase());
  Promotion::instance()->callForLinks();
  ASSERT_TRUE(settle());
  EXPECT_EQ(trace_.of("http-done").size(), 2u);
  // Status 0 means that no HTTP answer came at all, in contrast to a server that answers with an
  // error status.
  for (auto& e : trace_.of("http-done")) EXPECT_EQ(e.field("status"), "0");
  EXPECT_FALSE(keys::get(keys::laodingImages));
  expectResetValues();
  EXPECT_EQ(keys::get(keys::useCase), 2);
  EXPECT_EQ(keys::get(keys::load), 5);
  EXPECT_EQ(keys::get(keys::show), 1);
  EXPECT_TRUE(trace_.of("download").empty());
}

TEST_F(PromotionTest, FeedsAnswering404AreNoFeeds) {
  useServer(promoBase("missing"));
  Promotion::instance()->callForLinks();
  ASSERT_TRUE(settle());
  for (auto& e : trace_.of("http-done")) EXPECT_EQ(e.field("status"), "404");
  // A completed request with an error status must end in the same state as no connection: nothing
  // from the answer is stored as a feed.
  EXPECT_FALSE(keys::get(keys::laodingImages));
  expectResetValues();
}

TEST_F(PromotionTest, DownloadThatIsNoPictureIsNotReady) {
  useServer(promoBase("notpicture"));
  Promotion::instance()->callForLinks();
  ASSERT_TRUE(settle());
  // The downloader got whole files; none of them is a picture, and that is its verdict.
  auto done = trace_.of("download-done");
  ASSERT_EQ(done.size(), 3u);
  for (auto& e : done) {
    EXPECT_EQ(e.field("ok"), "false");
    EXPECT_EQ(e.field("error"), "not a PNG picture");
  }
  EXPECT_FALSE(keys::get(keys::downloadExitImageComplete));
  EXPECT_FALSE(keys::get(keys::downloadAdImageComplete));
  EXPECT_FALSE(keys::get(keys::downloadThumbImageComplete));
  // A rejected download must leave no file behind under the final name, where a later load could
  // pick it up.
  for (const char* f : {"exitImage.png", "adImage.png", "newImage.png"}) EXPECT_FALSE(fs::exists(path(f))) << f;
  // Counted as failures: the exit and ad pictures clear their feeds.
  EXPECT_EQ(Promotion::instance()->finishedDownloads(), 3);
  EXPECT_EQ(keys::get(keys::rulesExitMetaResponce), "NULL");
  // This is the ad picture's failure at work, not the thumb's: a failed thumb leaves the portrait
  // feed alone.
  EXPECT_EQ(keys::get(keys::rulesMetaResponce), "NULL");
}

TEST_F(PromotionTest, OnlyPngPicturesWithinTheSizeLimitAreKept) {
  struct Case {
    const char* picture;
    const char* error;  // "" for a picture that is kept
  };
  // The limit applies to each side separately: 2049 x 1 is refused although it has very few
  // pixels. The picture that is kept stands last because the loop clears neither the completion
  // flags nor the files, so a row after it would start from what it left.
  const Case cases[] = {
      {"svg.png", "not a PNG picture"},
      {"jpeg.png", "not a PNG picture"},
      {"gif.png", "not a PNG picture"},
      {"huge-header.png", "picture of 30000 x 30000 pixels is larger than 2048 x 2048"},
      {"huge.png", "picture of 30000 x 30000 pixels is larger than 2048 x 2048"},
      {"wide.png", "picture of 2049 x 1 pixels is larger than 2048 x 2048"},
      {"limit.png", ""},
  };
  for (const Case& c : cases) {
    // Needed for every row: each picture is fetched at most once per run, so without a reset only
    // the first row would download anything.
    Promotion::resetForTesting();
    keys::writeStartValues();
    keys::set(keys::laodingImages, true);
    trace_.clear();
    useServer(promoBase(std::string("served-") + c.picture));
    Promotion::instance()->callForLinks();
    ASSERT_TRUE(settle()) << c.picture;
    const bool kept = std::string(c.error).empty();
    auto done = trace_.of("download-done");
    ASSERT_EQ(done.size(), 3u) << c.picture;
    for (auto& e : done) {
      EXPECT_EQ(e.field("ok"), kept ? "true" : "false") << c.picture;
      // A successful download's event has no error field at all, and the trace reports a missing
      // field as "<absent>".
      EXPECT_EQ(e.field("error"), kept ? "<absent>" : c.error) << c.picture;
    }
    for (const char* f : {"exitImage.png", "adImage.png", "newImage.png"})
      EXPECT_EQ(fs::exists(path(f)), kept) << c.picture << " " << f;
    EXPECT_EQ(keys::get(keys::downloadExitImageComplete), kept) << c.picture;
    EXPECT_EQ(keys::get(keys::downloadAdImageComplete), kept) << c.picture;
    EXPECT_EQ(keys::get(keys::downloadThumbImageComplete), kept) << c.picture;
    EXPECT_EQ(Promotion::instance()->finishedDownloads(), 3) << c.picture;
  }
}

TEST_F(PromotionTest, PictureAddressesWithCredentialsAreRefused) {
  // How often the server was asked for each picture so far.
  auto requests = [] {
    std::vector<std::string> counts;
    for (const char* picture : {"exit.png", "thumb.png", "ad.png"}) {
      std::string count;
      // The callback writes to a local of this loop pass by reference, so the wait below must see
      // the answer before the pass ends. The body is the server's count as text, and any text at
      // all ends the wait.
      petal::HttpClient::shared().get(promoBase() + "/count/pictures/" + picture, "count", petal::Owner::forever(),
                                      [&](int, const std::string& body) { count = body; });
      EXPECT_TRUE(testsupport::pumpUntil([&] { return !count.empty(); })) << picture;
      counts.push_back(count);
    }
    return counts;
  };
  // The server lives for the whole program and earlier tests have fetched the same pictures, so
  // the counts need not be zero. Only a comparison of before and after shows that nothing was
  // requested here.
  const std::vector<std::string> before = requests();
  useServer(promoBase("credentials"));
  Promotion::instance()->callForLinks();
  ASSERT_TRUE(settle());
  EXPECT_TRUE(trace_.of("download").empty());
  EXPECT_EQ(Promotion::instance()->finishedDownloads(), 0);
  EXPECT_EQ(keys::get(keys::exitImagePath), "NULL");
  EXPECT_FALSE(keys::get(keys::downloadExitImageComplete));
  // Collected in a set, so the count below is 1 when the message was logged at all, however often.
  // The expected message names the address with the credentials removed.
  std::set<std::string> logged;
  for (const std::string& line : trace_.logs()) logged.insert(line);
  const std::string refused = "promotion picture refused: address carries a user name or password: ";
  for (const char* picture : {"exit.png", "thumb.png", "ad.png"})
    EXPECT_EQ(logged.count(refused + promoBase() + "/pictures/" + picture), 1u) << picture;
  // The secret is not written into the trace (beyond the raw feeds as they are stored) and not sent.
  for (auto& e : trace_.events()) {
    if (e.ev == "store") continue;
    for (auto& [key, value] : e.fields) EXPECT_EQ(value.find("secret"), std::string::npos) << e.ev << " " << key;
  }
  EXPECT_EQ(requests(), before);
}

TEST_F(PromotionTest, OnlyWebAddressesAreFetched) {
  useServer(promoBase("badscheme"));
  Promotion::instance()->callForLinks();
  ASSERT_TRUE(settle());
  EXPECT_TRUE(trace_.of("download").empty());
  EXPECT_EQ(Promotion::instance()->finishedDownloads(), 0);
  // Refusing an address is not a failed download: no download was started, none is counted as
  // finished, and so neither feed is reset to "NULL" as it would be after a failure.
  EXPECT_NE(keys::get(keys::rulesExitMetaResponce), "NULL");  // the feeds themselves are kept
  EXPECT_NE(keys::get(keys::rulesMetaResponce), "NULL");
  EXPECT_EQ(keys::get(keys::exitImagePath), "NULL");
  EXPECT_EQ(keys::get(keys::adImagePath), "NULL");
  EXPECT_EQ(keys::get(keys::newImagePath), "NULL");
  EXPECT_FALSE(keys::get(keys::downloadExitImageComplete));
  EXPECT_FALSE(keys::get(keys::downloadAdImageComplete));
  EXPECT_FALSE(keys::get(keys::downloadThumbImageComplete));
}

// A failed thumb, whenever it finishes, takes down neither feed nor another
// picture's flag: the house ad and the exit tiles keep all their data.
TEST_F(PromotionTest, AFailedThumbClearsOnlyTheThumb) {
  struct Case {
    const char* scenario;
    size_t pictures;       // downloads that finish
    size_t thumbFinishes;  // the failed thumb's place among them, from 0
  };
  const Case cases[] = {
      {"thumbfails", 1, 0},
      {"thumbfailsfirst", 3, 0},
      {"thumbfailssecond", 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    Promotion::resetForTesting();
    keys::writeStartValues();
    // The loop starts each scenario from SetUp's state by hand, because pictures and feeds stored
    // by the scenario before would otherwise satisfy the checks below.
    for (auto key : {keys::rulesMetaResponce, keys::rulesExitMetaResponce, keys::exitImagePath, keys::adImagePath,
                     keys::newImagePath})
      keys::set(key, "NULL");
    for (auto flag : {keys::downloadExitImageComplete, keys::downloadAdImageComplete, keys::downloadThumbImageComplete})
      keys::set(flag, false);
    keys::set(keys::laodingImages, true);
    trace_.clear();
    useServer(promoBase(c.scenario));
    Promotion::instance()->callForLinks();
    ASSERT_TRUE(settle());
    std::vector<std::string> order;
    for (auto& e : trace_.of("download-done")) order.push_back(fs::path(e.field("url")).filename().string());
    // Must stop the test on a mismatch, since the next line indexes the list with the thumb's
    // expected place.
    ASSERT_EQ(order.size(), c.pictures);
    ASSERT_EQ(order[c.thumbFinishes], "missing.png") << "the scenario finishes the thumb at this place";
    EXPECT_EQ(Promotion::instance()->finishedDownloads(), static_cast<int>(c.pictures));

    EXPECT_NE(keys::get(keys::rulesExitMetaResponce), "NULL");
    EXPECT_NE(keys::get(keys::rulesMetaResponce), "NULL");
    EXPECT_FALSE(keys::get(keys::downloadThumbImageComplete));
    EXPECT_FALSE(fs::exists(path("newImage.png")));
    // With a single picture only the thumb was downloaded, so the other two flags stay false for
    // lack of a download and not because the failed thumb cleared them.
    const bool allThree = c.pictures == 3;
    EXPECT_EQ(keys::get(keys::downloadExitImageComplete), allThree);
    EXPECT_EQ(keys::get(keys::downloadAdImageComplete), allThree);
  }
}

// Each failed picture clears its own feed and flag, whatever the order.
TEST_F(PromotionTest, AFailedPictureClearsItsOwnFeed) {
  struct Case {
    const char* identifier;
    bool exitFeedKept, portraitFeedKept;
  };
  const Case cases[] = {
      {"exitLoader", false, true},
      {"promotionLoader", true, false},
      {"thumbLoader", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.identifier);
    Promotion::resetForTesting();
    // The state is written by hand and the callbacks are called directly, so no server or timing
    // takes part and each picture's failure is seen alone.
    keys::set(keys::rulesExitMetaResponce, "<ids>a.a,b.b,c.c,d.d</ids><img>http://h/e.png</img>");
    keys::set(keys::rulesMetaResponce, "a=off|b=off|c=1|d=3|e=2|f=x|g=http://h/t.png|h=ad.app|i=http://h/a.png");
    keys::set(keys::downloadExitImageComplete, true);
    keys::set(keys::downloadAdImageComplete, true);
    keys::set(keys::downloadThumbImageComplete, true);
    // Two other pictures finished before, so a count of finished downloads would pick the wrong feed.
    Promotion::instance()->successCallback("u", "p", "x");
    Promotion::instance()->successCallback("u", "p", "y");
    // The identifier must select what is cleared. For "exitLoader" the exit feed becomes "NULL"
    // and its flag false, while the portrait feed and the other two flags keep their values. For
    // "thumbLoader" both feeds stay and only the thumb's own flag falls.
    Promotion::instance()->errorCallback(c.identifier, "failed");
    EXPECT_EQ(keys::get(keys::rulesExitMetaResponce) != "NULL", c.exitFeedKept);
    EXPECT_EQ(keys::get(keys::downloadExitImageComplete), c.exitFeedKept);
    EXPECT_EQ(keys::get(keys::rulesMetaResponce) != "NULL", c.portraitFeedKept);
    EXPECT_EQ(keys::get(keys::downloadAdImageComplete), c.portraitFeedKept);
    EXPECT_EQ(keys::get(keys::downloadThumbImageComplete), std::string(c.identifier) != "thumbLoader");
  }
}

// A silent server: each feed has one request in flight however often the popups
// ask, and an unanswered one ends at the stall time-out, after which it is asked again.
TEST_F(PromotionTest, OneRequestPerFeedInFlightEndingAtTheStallTimeOut) {
  useServer(promoBase("silent"));
  // One second instead of the default 30, so the test waits little.
  petal::HttpClient::shared().setStallTimeout(1);
  // Counts requests by file name, so comparing the whole map catches a missing feed, a repeated
  // one and an unexpected address at once.
  auto feedRequests = [this] {
    std::map<std::string, int> n;
    for (auto& e : trace_.of("http")) ++n[fs::path(e.field("url")).filename().string()];
    return n;
  };
  const std::map<std::string, int> one{{"back_exit.xml", 1}, {"start_universal_portrait.txt", 1}};
  // Four popups ask while nothing has been answered; without the in-flight rule each feed would
  // show four requests instead of one.
  for (int popup = 0; popup < 4; ++popup) {
    Promotion::instance()->callForLinks();
    frames(3);
  }
  EXPECT_EQ(feedRequests(), one);
  EXPECT_EQ(petal::HttpClient::shared().pending(), 2u);

  ASSERT_TRUE(testsupport::pumpUntil([] { return petal::HttpClient::shared().pending() == 0; }, 3000, 2));
  auto done = trace_.of("http-done");
  ASSERT_EQ(done.size(), 2u);
  // A stalled request is reported like a refused connection, with status 0, so the feed object
  // needs no separate path for it.
  for (auto& e : done) EXPECT_EQ(e.field("status"), "0");
  EXPECT_FALSE(keys::get(keys::laodingImages));

  // Ended: the next popup asks again, once per feed.
  trace_.clear();
  Promotion::instance()->callForLinks();
  // The second call finds the new requests open and must add none, so the rule holds for the retry
  // as well.
  Promotion::instance()->callForLinks();
  EXPECT_EQ(feedRequests(), one);
}

// A request dropped undelivered (the splash screen drops the HTTP client) is no
// longer in flight.
TEST_F(PromotionTest, ADroppedRequestIsAskedForAgain) {
  useServer(promoBase("silent"));
  Promotion::instance()->callForLinks();
  frames(2);
  // Destroys the client while both requests are open, so neither gets an answer. Whatever marks a
  // feed as in flight must therefore not rely on a callback to clear it, or the feed would never
  // be asked for again.
  petal::HttpClient::destroyShared();
  trace_.clear();
  Promotion::instance()->callForLinks();
  EXPECT_EQ(trace_.of("http").size(), 2u);
}

TEST_F(PromotionTest, EmptyPictureFieldsStartNoDownload) {
  useServer(promoBase("noimages"));
  Promotion::instance()->callForLinks();
  ASSERT_TRUE(settle());
  // The portrait feed's empty address fields are skipped without counting as failures, and they do
  // not hold up the exit picture from the other feed.
  EXPECT_EQ(downloadFiles(), std::set<std::string>{"exitImage.png"});
  EXPECT_EQ(keys::get(keys::newImagePath), "NULL");
  EXPECT_EQ(keys::get(keys::adImagePath), "NULL");
  EXPECT_TRUE(keys::get(keys::downloadExitImageComplete));
}

TEST_F(PromotionTest, NonNumbersKeepTheStartValues) {
  // 9 is neither a start value nor a number from the feeds, so the 2, 5 and 1 below show that a
  // non-number writes the start value back instead of leaving the stored one.
  keys::set(keys::useCase, 9);
  keys::set(keys::load, 9);
  keys::set(keys::show, 9);
  useServer(promoBase("nonnumeric"));
  Promotion::instance()->callForLinks();
  ASSERT_TRUE(settle());
  EXPECT_EQ(keys::get(keys::useCase), 2);
  EXPECT_EQ(keys::get(keys::load), 5);
  EXPECT_EQ(keys::get(keys::show), 1);
}

TEST_F(PromotionTest, GarbageAndOversizedFeedsAreHarmless) {
  // garbage: no field is a number; oversized: a good portrait feed with extra fields,
  // and an exit feed with more commas and markers than the slots hold.
  struct Case {
    const char* scenario;
    int numbers[3];
  };
  // The numbers are useCase, load and show in that order. Garbage falls back to the start values
  // 2, 5 and 1, while the oversized portrait feed still yields its own 1, 3 and 2, so extra fields
  // do not disturb the good ones.
  const Case cases[] = {{"garbage", {2, 5, 1}}, {"oversized", {1, 3, 2}}};
  for (const auto& [scenario, numbers] : cases) {
    Promotion::resetForTesting();
    keys::writeStartValues();
    keys::set(keys::laodingImages, true);
    trace_.clear();
    useServer(promoBase(scenario));
    Promotion::instance()->callForLinks();
    ASSERT_TRUE(settle()) << scenario;
    auto done = trace_.of("http-done");
    EXPECT_EQ(done.size(), 2u) << scenario;
    // Both feeds were delivered in full, so the results below come from the parsing and not from a
    // failed request.
    for (auto& e : done) EXPECT_EQ(e.field("status"), "200") << scenario;
    EXPECT_TRUE(trace_.of("download").empty()) << scenario;
    EXPECT_EQ(keys::get(keys::useCase), numbers[0]) << scenario;
    EXPECT_EQ(keys::get(keys::load), numbers[1]) << scenario;
    EXPECT_EQ(keys::get(keys::show), numbers[2]) << scenario;
    EXPECT_FALSE(keys::get(keys::downloadExitImageComplete)) << scenario;
    EXPECT_EQ(keys::get(keys::exitImagePath), "NULL") << scenario;
  }
}

TEST_F(PromotionTest, ServerAddressWithTrailingSlash) {
  useServer(promoBase("noimages") + "/");
  Promotion::instance()->callForLinks();
  ASSERT_TRUE(settle());
  // The feed paths begin with a slash of their own, so simply joining them to this base would give
  // "noimages//kelvra_extra".
  for (auto& e : trace_.of("http")) EXPECT_EQ(e.field("url").find("noimages//"), std::string::npos);
  // Also guards the loop above, which would pass without checking anything if no request had been
  // made.
  EXPECT_TRUE(keys::get(keys::downloadExitImageComplete));
}

}  // namespace
