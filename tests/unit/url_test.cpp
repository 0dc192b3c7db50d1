// The web-address rule the HTTP client, the downloader, the feeds and the
// platform's opener share, and the opener itself.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform.h"
#include "engine/url.h"
#include "promotion/PromotionFeeds.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kNotWeb = "not an http or https address";
constexpr const char* kCredentials = "address carries a user name or password";

TEST(WebUrl, OneRuleForEveryAddress) {
  struct Case {
    std::string url;
    std::string refusal;
  };
  const Case cases[] = {
      {"http://h/p.png", ""},
      {"https://h:8080/p.png?x=1#f", ""},
      {"HTTP://H/P.PNG", ""},
      {"hTTpS://h", ""},
      {"http://[::1]:8/x", ""},
      {"http://127.0.0.1:1/x", ""},
      {"", kNotWeb},
      {"ftp://h/p.png", kNotWeb},
      {"file:///etc/passwd", kNotWeb},
      {"javascript:alert(1)", kNotWeb},
      {"market://details?id=a.b", kNotWeb},
      {"//h/p.png", kNotWeb},
      {"h/p.png", kNotWeb},
      {"http://", kNotWeb},
      {"http:/h/x", kNotWeb},
      {"http:///etc/passwd", kNotWeb},
      {"http:h/x", kNotWeb},
      {"http://h/a b.png", kNotWeb},
      {"http://h/a\x01.png", kNotWeb},
      {std::string("http://h/a\0b", 12), kNotWeb},
      {"http://h:99999/x", kNotWeb},
      {"httpx://h/p.png", kNotWeb},
      {"http://user:secret@h/p.png", kCredentials},
      {"http://user@h/p.png", kCredentials},
      {"http://:secret@h/p.png", kCredentials},
      {"http://@h/p.png", kCredentials},
      {"HTTPS://a;b@h/p.png", kCredentials},
  };
  for (const Case& c : cases) EXPECT_EQ(petal::webUrlRefusal(c.url), c.refusal) << c.url;
}

TEST(WebUrl, FeedsTakeTheSameRule) {
  for (const char* url : {"http://h/p.png", "HTTPS://h/p.png", "http://u:p@h/p.png", "http:///p.png", "ftp://h/p"})
    EXPECT_EQ(feedPictureAddress(std::string(" ") + url + "\n").empty(), !petal::isWebUrl(url)) << url;
}

TEST(WebUrl, CredentialsLeftOutOfWhatIsShown) {
  EXPECT_EQ(petal::urlWithoutCredentials("http://user:secret@h:81/p.png?q=1"), "http://h:81/p.png?q=1");
  EXPECT_EQ(petal::urlWithoutCredentials("http://h/p.png"), "http://h/p.png");
  EXPECT_EQ(petal::urlWithoutCredentials("http://user:se cret@h/p.png"), "");
}

// A stand-in for the desktop's opener: it writes its arguments to a file.
class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    marks_ = dir_.path() + "/opened.txt";
    const std::string opener = dir_.path() + "/xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << marks_ << "'\n";
    ::chmod(opener.c_str(), 0755);
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    ::setenv("PATH", (dir_.path() + ":" + oldPath_).c_str(), 1);
    petal::setBrowserAllowed(true);
    // An inherited "ignore SIGCHLD" would reap every child by itself and hide a zombie.
    oldChild_ = std::signal(SIGCHLD, SIG_DFL);
  }
  void TearDown() override {
    petal::setBrowserAllowed(false);
    std::signal(SIGCHLD, oldChild_);
    ::setenv("PATH", oldPath_.c_str(), 1);
  }

  // The lines the opener wrote once `count` of them are there (waiting up to 10 s for it).
  std::vector<std::string> opened(std::size_t count) const {
    std::vector<std::string> lines;
    for (int i = 0; i < 1000; ++i) {
      lines.clear();
      std::ifstream in(marks_);
      for (std::string l; std::getline(in, l);) lines.push_back(l);
      if (lines.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return lines;
  }

  // Our child processes and their states ('Z' for a zombie).
  static std::vector<char> childStates() {
    std::vector<char> states;
    const std::string me = std::to_string(::getpid());
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
      std::ifstream in(entry.path() / "stat");
      std::string stat;
      if (!std::getline(in, stat)) continue;
      // pid (comm) state ppid ...: comm may hold spaces, so read after the last ')'.
      const std::size_t close = stat.rfind(')');
      if (close == std::string::npos || close + 4 > stat.size()) continue;
      char state = stat[close + 2];
      std::string ppid = stat.substr(close + 4, stat.find(' ', close + 4) - (close + 4));
      if (ppid == me) states.push_back(state);
    }
    return states;
  }

  testsupport::TempDir dir_;
  std::string marks_;
  std::string oldPath_;
  void (*oldChild_)(int) = SIG_DFL;
};

TEST_F(OpenUrlTest, WebAddressesOpenWithoutLeavingAZombie) {
  petal::openUrl("HTTP://127.0.0.1/first");
  petal::openUrl("http://127.0.0.1/second?a=1&b=2;echo");
  // Each opener runs on its own, so the two may write in either order.
  std::vector<std::string> lines = opened(2);
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"HTTP://127.0.0.1/first", "http://127.0.0.1/second?a=1&b=2;echo"}));
  // Give an unreaped child the time to exit and show up as a zombie.
  std::vector<char> children;
  for (int i = 0; i < 200; ++i) {
    children = childStates();
    if (children.empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(std::count(children.begin(), children.end(), 'Z'), 0) << "zombie children left by the opener";
}

TEST_F(OpenUrlTest, OtherAddressesAreOnlyTraced) {
  testsupport::TraceRecorder trace;
  for (const char* url : {"market://details?id=a.b", "http://user:secret@127.0.0.1/x", "file:///etc/passwd"})
    petal::openUrl(url);
  petal::openUrl("http://127.0.0.1/last");
  EXPECT_EQ(opened(1), std::vector<std::string>{"http://127.0.0.1/last"});
  EXPECT_EQ(trace.of("url").size(), 4u);
}

}  // namespace
