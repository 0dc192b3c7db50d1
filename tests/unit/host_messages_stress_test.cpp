// Four host threads deliver messages for ten seconds while the frame loop runs:
// every well-formed message is dispatched exactly once, and nothing else is.
// Meant for the ThreadSanitizer build as much as for the plain one.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "engine/bridge.h"
#include "engine/node.h"
#include "promotion/HostMessages.h"
#include "tests/support/game_fixture.h"

using testsupport::GameFixture;

class HostMessagesStress : public GameFixture {};

TEST_F(HostMessagesStress, FourThreadsTenSecondsEveryMessageOnce) {
  start(petal::Scene::create());
  auto* target = petal::Node::create();
  petal::Director::get().runningScene()->addChild(target);
  petal::Trace::setWatcher(nullptr);  // the recorder would grow without bound here

  std::set<std::string> seen;
  long duplicates = 0;
  hostmsg::registerOnly("AdSelectors", "returnFromAD", target, [&](petal::Node*, const hostmsg::Params& p) {
    // Frame thread only: no lock needed.
    if (!seen.insert(p.at("id")).second) ++duplicates;
  });
  keys::set(keys::adData, 0);
  petal::CallbackRegistry::get().append("bannerSel", "returnFromBanner", target,
                                        [&](petal::Node*, const hostmsg::Params&) { ++duplicates; });

  std::atomic<bool> stop{false};
  std::atomic<long> sent{0};
  std::vector<std::thread> hosts;
  for (int t = 0; t < 4; ++t) {
    hosts.emplace_back([t, &stop, &sent] {
      long n = 0;
      while (!stop.load()) {
        std::string id = std::to_string(t) + "-" + std::to_string(n++);
        switch (n % 4) {
          case 0:  // well formed: dispatched
          case 1:
            petal::Bridge::deliverFromHost(R"({"calling_method_name":"returnFromAD","calling_method_params":{"id":")" +
                                           id + R"("}})");
            sent.fetch_add(1);
            break;
          case 2:  // malformed: dropped
            petal::Bridge::deliverFromHost(R"({"calling_method_name":"returnFromAD", )");
            break;
          case 3:  // the banner rule, handled on this thread, never dispatched
            petal::Bridge::deliverFromHost(
                R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"50"}})");
            break;
        }
      }
    });
  }
  // Standard error gets one line per malformed text; keep it out of the test log.
  testing::internal::CaptureStderr();
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) frames(1);
  stop = true;
  for (auto& h : hosts) h.join();
  frames(2);  // what arrived during the last frame
  testing::internal::GetCapturedStderr();

  EXPECT_GT(sent.load(), 0);
  EXPECT_EQ(duplicates, 0);
  EXPECT_EQ(static_cast<long>(seen.size()), sent.load());
  EXPECT_EQ(keys::get(keys::adData), 50);
}
