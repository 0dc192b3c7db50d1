#include "engine/platform.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_misc.h>

#include <chrono>
#include <thread>

#include "engine/trace.h"
#include "engine/url.h"

namespace petal {

namespace {
bool gBrowser = false;
std::function<void(const std::string&)> gUnopened;
}

void setBrowserAllowed(bool on) { gBrowser = on; }

void setUnopenedUrlHandler(std::function<void(const std::string&)> handler) { gUnopened = std::move(handler); }

void openUrl(const std::string& url) {
  Trace::event("url", {{"url", url}});
  if (!gBrowser) return;
  if (!isWebUrl(url)) {
    if (gUnopened) gUnopened(url);
    return;
  }
  // SDL starts the desktop's opener without a shell (the address is one argument)
  // and waits for its own child, so no zombie is left behind.
  if (SDL_OpenURL(url.c_str()) != 0) logLine(std::string("cannot open the address: ") + SDL_GetError());
}

bool offerDownload(const std::string&, const std::string&) { return false; }

void persistWrites() {}

void waitWallClock(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

void frameDone() {}

bool fetchAssetsFor(std::string_view) { return false; }

bool workerThreadsAvailable() { return true; }

}  // namespace petal
