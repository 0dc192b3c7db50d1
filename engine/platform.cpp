#include "engine/platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "engine/trace.h"

extern char** environ;

namespace petal {

namespace {
bool gBrowser = false;
}

void setBrowserAllowed(bool on) { gBrowser = on; }

void openUrl(const std::string& url) {
  Trace::event("url", {{"url", url}});
  if (!gBrowser) return;
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return;
  // No shell: the address is one argument and cannot become a command.
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0) {
    // Reap it in the background so no zombie stays behind.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
  }
}

bool offerDownload(const std::string&, const std::string&) { return false; }

void persistWrites() {}

void waitWallClock(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

void frameDone() {}

bool fetchAssetsFor(std::string_view) { return false; }

}  // namespace petal
