// Host messages: the wire text, and the receiving side's rules.
#include <gtest/gtest.h>

#include <thread>

#include "core/GameKeys.h"
#include "engine/node.h"
#include "promotion/HostMessages.h"
#include "tests/support/game_fixture.h"

using testsupport::GameFixture;

TEST(HostMessageText, IsCompactAsciiAndOmitsAbsentParameters) {
  struct Case {
    std::string name;
    // Tells absent parameters from empty ones: false passes a null pointer and the key is left
    // out, true with an empty map gives "calling_method_params":{}.
    bool withParams;
    hostmsg::Params params;
    std::string text;
  } cases[] = {
      {"hideAd", false, {}, R"({"calling_method_name":"hideAd"})"},
      {"loadAdMobBanner", true, {{"bundleid", "loadADMob"}},
       R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})"},
      {"savePhoto", true, {}, R"({"calling_method_name":"savePhoto","calling_method_params":{}})"},
      {"caf\xc3\xa9", true, {{"k", "\xe2\x82\xac \"q\""}},
       R"({"calling_method_name":"caf\u00E9","calling_method_params":{"k":"\u20AC \"q\""}})"},
      {"", false, {}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(hostmsg::encode(c.name, c.withParams ? &c.params : nullptr), c.text) << c.name;
}

class HostMessagesTest : public GameFixture {
 protected:
  // A target node in the running scene, with a callback that counts its calls.
  petal::Node* registerCounter(const std::string& group, const std::string& name) {
    // A scene is started only when none is running, so a test can start its own first. The node
    // has to be in the running scene, because a callback whose target has left it is not run.
    if (!petal::Director::get().runningScene()) start(petal::Scene::create());
    auto* node = petal::Node::create();
    petal::Director::get().runningScene()->addChild(node);
    hostmsg::registerOnly(group, name, node, [this](petal::Node*, const hostmsg::Params& p) {
      ++calls_;
      // Copied because p is only a reference to the message's parameters, while the tests look at
      // them after the frame has ended.
      lastParams_ = p;
    });
    return node;
  }
  int calls_ = 0;
  hostmsg::Params lastParams_;
};

TEST_F(HostMessagesTest, EmptyNameIsNotSent) {
  hostmsg::send("");
  hostmsg::send("", hostmsg::adRequestParams());
  EXPECT_TRUE(trace_.of("host-out").empty());
  // A named message is recorded, which shows that the empty trace above comes from the empty names
  // and not from a trace that hears nothing.
  hostmsg::send("showAd");
  auto out = trace_.of("host-out");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].field("msg"), R"({"calling_method_name":"showAd"})");
}

TEST_F(HostMessagesTest, BannerHeightReportIsStoredAndAnsweredNotDispatched) {
  registerCounter("bannerSel", "returnFromBanner");
  // Drops what starting the scene may have recorded, so the exact counts below cover this one
  // message.
  trace_.clear();
  hostmsg::receive(R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"90"}})");
  // Handled at once, on the arriving thread.
  EXPECT_EQ(keys::get(keys::adData), 90);
  EXPECT_TRUE(keys::get(keys::scaleY));
  EXPECT_EQ(trace_.hostOut(), std::vector<std::string>{R"({"calling_method_name":"hideAd"})"});
  auto logs = trace_.logs();
  ASSERT_EQ(logs.size(), 4u);
  EXPECT_EQ(logs[0], "ad size form java 90.000000");
  EXPECT_EQ(logs[3], "breaked here");
  // Gives a wrongly scheduled callback time to run; without these frames the count would be zero
  // either way.
  frames(2);
  EXPECT_EQ(calls_, 0);
}

TEST_F(HostMessagesTest, BannerHeightThatIsNotANumberStoresZero) {
  registerCounter("bannerSel", "returnFromBanner");
  // Starts from 55 so that the zero below can only come from the message. A height that is not a
  // number still counts as a report, so scaleY is set as well.
  keys::set(keys::adData, 55);
  hostmsg::receive(R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"tall"}})");
  EXPECT_EQ(keys::get(keys::adData), 0);
  EXPECT_TRUE(keys::get(keys::scaleY));
}

TEST_F(HostMessagesTest, SameNameWithoutParametersRunsTheCallbackOnTheNextFrame) {
  registerCounter("bannerSel", "returnFromBanner");
  // The banner rule needs the parameters. Without them the message takes the ordinary path to the
  // registered callback and leaves scaleY unset.
  hostmsg::receive(R"({"calling_method_name":"returnFromBanner"})");
  EXPECT_EQ(calls_, 0);  // scheduled, not run on the arriving thread
  frames(1);
  EXPECT_EQ(calls_, 1);
  EXPECT_FALSE(keys::get(keys::scaleY));
  // The scheduled call must not repeat: three more frames leave the count at one.
  frames(3);
  EXPECT_EQ(calls_, 1);
}

TEST_F(HostMessagesTest, ParametersReachTheCallbackAsTexts) {
  registerCounter("AdSelectors", "returnFromAD");
  hostmsg::receive(R"({"calling_method_name":"returnFromAD","calling_method_params":{"a":"x","n":5}})");
  frames(1);
  ASSERT_EQ(calls_, 1);
  EXPECT_EQ(lastParams_.at("a"), "x");
  // The JSON number 5 arrives as the text "5", since the callback gets its parameters as strings.
  EXPECT_EQ(lastParams_.at("n"), "5");
}

TEST_F(HostMessagesTest, UnregisteredOrNamelessMessagesAreDropped) {
  registerCounter("AdSelectors", "returnFromAD");
  // In turn: a name nobody registered, no name at all, a name that is a number, and valid JSON
  // that is not an object.
  for (const char* text : {R"({"calling_method_name":"onCloseReturn"})", R"({"calling_method_params":{}})",
                           R"({"calling_method_name":7})", R"([1,2])"}) {
    hostmsg::receive(text);
  }
  frames(2);
  EXPECT_EQ(calls_, 0);
}

TEST_F(HostMessagesTest, MalformedTextIsReportedOnStandardErrorAndDropped) {
  registerCounter("AdSelectors", "returnFromAD");
  testing::internal::CaptureStderr();
  hostmsg::receive("{\"calling_method_name\":\n\"returnFromAD\"");
  std::string err = testing::internal::GetCapturedStderr();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test that
  // leaves the parser's own wording open.
  EXPECT_EQ(err.rfind("error: on line 2: ", 0), 0u) << err;
  EXPECT_EQ(err.back(), '\n');
  frames(2);
  EXPECT_EQ(calls_, 0);
}

TEST_F(HostMessagesTest, OnlyTheFirstEntryOfANameIsActedOn) {
  start(petal::Scene::create());
  auto* a = petal::Node::create();
  auto* b = petal::Node::create();
  petal::Director::get().runningScene()->addChild(a);
  petal::Director::get().runningScene()->addChild(b);
  std::vector<char> order;
  // Both entries stay in the registry under the same name. The message carries no group, so "one"
  // and "two" cannot decide between them; the entry appended first is the one that runs.
  petal::CallbackRegistry::get().append("one", "ping", a, [&](petal::Node*, const hostmsg::Params&) { order.push_back('a'); });
  petal::CallbackRegistry::get().append("two", "ping", b, [&](petal::Node*, const hostmsg::Params&) { order.push_back('b'); });
  hostmsg::receive(R"({"calling_method_name":"ping"})");
  frames(1);
  EXPECT_EQ(order, std::vector<char>{'a'});
}

TEST_F(HostMessagesTest, CallbackOfAScreenThatHasGoneIsNotRun) {
  petal::Node* target = registerCounter("AdSelectors", "returnFromAD");
  // The target is still in the scene here, so the message is accepted and its callback scheduled.
  // Whether the target is still there must be checked again when the frame comes to run it.
  hostmsg::receive(R"({"calling_method_name":"returnFromAD"})");
  target->removeFromParent();  // the screen leaves before the frame runs the callback
  frames(2);
  EXPECT_EQ(calls_, 0);
}

TEST_F(HostMessagesTest, BannerReportFromTheHostsThreadIsHandledThere) {
  registerCounter("bannerSel", "returnFromBanner");
  std::thread host([] {
    petal::Bridge::deliverFromHost(
        R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"120"}})");
  });
  // Joining before the checks means the keys and the trace are not read while the host thread
  // writes them. No frame runs in this test after the message, so the results can only come from
  // that thread.
  host.join();
  // Stored before any frame has run.
  EXPECT_EQ(keys::get(keys::adData), 120);
  EXPECT_TRUE(keys::get(keys::scaleY));
  EXPECT_EQ(trace_.hostOut(), std::vector<std::string>{R"({"calling_method_name":"hideAd"})"});
  EXPECT_EQ(trace_.of("host-in").size(), 1u);
}
