// The platform in the browser (and under node for headless runs). The page's
// script provides Module.vrPage; under node it is absent and these stay small.
#include <emscripten.h>

#include "engine/platform.h"
#include "engine/trace.h"

namespace petal {

namespace {

bool gBrowser = false;
std::function<void(const std::string&)> gUnopened;

EM_JS(int, vr_in_page, (), { return Module["vrPage"] ? 1 : 0; });

EM_JS(void, vr_open_url, (const char* url), {
  if (Module["vrPage"]) Module["vrPage"].openUrl(UTF8ToString(url));
});

EM_JS(int, vr_offer_download, (const char* path, const char* name), {
  if (!Module["vrPage"]) return 0;
  try {
    // readFile throws when the path cannot be read; the catch turns that into 0, so offerDownload
    // returns false.
    return Module["vrPage"].offerDownload(FS.readFile(UTF8ToString(path)), UTF8ToString(name)) ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

// Tells the page a frame is done (it keeps their times).
EM_JS(void, vr_frame_done, (), {
  if (Module["vrPage"]) Module["vrPage"].frameDone();
});

EM_JS(void, vr_persist, (), {
  if (Module["vrPage"]) Module["vrPage"].persist();
});

EM_ASYNC_JS(int, vr_fetch_assets, (const char* path), {
  if (!Module["vrPage"]) return 0;
  return (await Module["vrPage"].loadPackFor(UTF8ToString(path))) ? 1 : 0;
});

}  // namespace

void setBrowserAllowed(bool on) { gBrowser = on; }

void setUnopenedUrlHandler(std::function<void(const std::string&)> handler) { gUnopened = std::move(handler); }

void openUrl(const std::string& url) {
  // Traced before the checks below, so an address that is not opened is still recorded.
  Trace::event("url", {{"url", url}});
  if (!gBrowser) return;
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    if (gUnopened) gUnopened(url);
    return;
  }
  vr_open_url(url.c_str());
}

bool offerDownload(const std::string& path, const std::string& name) {
  return vr_offer_download(path.c_str(), name.c_str()) != 0;
}

void persistWrites() { vr_persist(); }

// Adding 0.5 rounds to the nearest millisecond: 0.0166 s gives 17.1, cut to 17.
void waitWallClock(double seconds) { emscripten_sleep(static_cast<unsigned>(seconds * 1000.0 + 0.5)); }

void frameDone() {
  if (!vr_in_page()) return;
  vr_frame_done();
  // Even a zero sleep gives control back to the browser's event loop, so it can paint and deliver
  // input before the next frame.
  emscripten_sleep(0);
}

bool workerThreadsAvailable() {
#ifdef __EMSCRIPTEN_PTHREADS__
  return true;
#else
  return false;
#endif
}

bool fetchAssetsFor(std::string_view path) {
  if (!vr_in_page()) return false;
  // A view need not end in a zero byte, hence the copy; it lives until the awaited load has
  // finished.
  return vr_fetch_assets(std::string(path).c_str()) != 0;
}

}  // namespace petal
