// The fixture promotion server (tests/fixtures/promo_server.py) started once per
// test program, plus the frame pumping the promotion tests share: HTTP answers
// and downloads arrive on wall-clock time, so frames run with short sleeps
// until what a test waits for has happened.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "engine/director.h"
#include "engine/download.h"
#include "engine/http.h"

namespace testsupport {

struct PromoPorts {
  int http = 0;
  int closed = 0;  // nothing listens there
};
inline PromoPorts& promoPorts() {
  static PromoPorts p;
  return p;
}

// http://127.0.0.1:<port>/<scenario> (no scenario: the default feeds).
inline std::string promoBase(const std::string& scenario = "") {
  std::string base = "http://127.0.0.1:" + std::to_string(promoPorts().http);
  return scenario.empty() ? base : base + "/" + scenario;
}
inline std::string refusedBase() { return "http://127.0.0.1:" + std::to_string(promoPorts().closed); }

class PromoServerEnv : public ::testing::Environment {
 public:
  void SetUp() override {
    for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
      ::unsetenv(v);
    int toChild[2];
    int fromChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(fromChild), 0);
    const std::string script = std::string(VR_TEST_DIR) + "/fixtures/promo_server.py";
    pid_ = ::fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      ::dup2(toChild[0], 0);
      ::dup2(fromChild[1], 1);
      ::close(toChild[0]);
      ::close(toChild[1]);
      ::close(fromChild[0]);
      ::close(fromChild[1]);
      ::execl("/usr/bin/python3", "python3", script.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    ::fcntl(toChild[1], F_SETFD, FD_CLOEXEC);
    stdin_ = toChild[1];
    FILE* out = ::fdopen(fromChild[0], "r");
    ASSERT_NE(out, nullptr);
    char line[128] = {};
    ASSERT_NE(std::fgets(line, sizeof line, out), nullptr) << "promotion server did not start";
    std::fclose(out);
    ASSERT_EQ(std::sscanf(line, "PORTS %d %d", &promoPorts().http, &promoPorts().closed), 2) << line;
    // The game's frame loop polls the network services once per frame, as the host does.
    petal::Director::get().addFrameHook([] {
      petal::HttpClient::pollAll();
      petal::Downloader::pollAll();
    });
  }

  void TearDown() override {
    if (stdin_ >= 0) ::close(stdin_);  // the server ends when its input closes
    if (pid_ <= 0) return;
    for (int i = 0; i < 500; ++i) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
};

// Runs frames, sleeping `frameMs` of wall-clock time after each, until `done`
// holds (true) or `maxFrames` have run (false).
inline bool pumpUntil(const std::function<bool()>& done, int maxFrames = 3000, int frameMs = 2) {
  for (int i = 0; i < maxFrames; ++i) {
    petal::Director::get().tick();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(frameMs));
  }
  return false;
}

}  // namespace testsupport
