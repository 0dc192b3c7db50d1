#include "host/desktop_host.h"

#include <SDL2/SDL.h>
#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <thread>

#include "engine/bridge.h"
#include "engine/files.h"
#include "engine/platform.h"
#include "engine/trace.h"

namespace host {

namespace fs = std::filesystem;

DesktopHost::DesktopHost(Settings s) : settings_(std::move(s)) {}

void DesktopHost::receive(const std::string& text) {
  std::lock_guard<std::mutex> g(lock_);
  inbox_.push_back(text);
}

void DesktopHost::notify(const std::string& text, bool flash) {
  if (!settings_.notices) return;
  notice_.show(text, now_, flash);
  petal::Trace::event("notice", {{"text", text}});
}

void DesktopHost::urlNotOpened(const std::string& url) {
  notify("Store pages open on a phone: " + url);
}

void DesktopHost::drawNotice(SDL_Renderer* r, int w, int h, float scale) const {
  notice_.draw(r, w, h, scale, now_);
}

void DesktopHost::update(double now) {
  now_ = now;
  std::vector<std::string> inbox;
  {
    std::lock_guard<std::mutex> g(lock_);
    inbox.swap(inbox_);
  }
  for (const auto& text : inbox) {
    json_error_t err;
    json_t* root = json_loads(text.c_str(), 0, &err);
    if (!root) continue;
    const char* name = json_string_value(json_object_get(root, "calling_method_name"));
    if (name) handle(name, now);
    json_decref(root);
  }
  // Answers go back one at a time, in the order they fell due.
  std::vector<Due> ready;
  for (auto it = due_.begin(); it != due_.end();) {
    if (it->at <= now + 1e-9) {
      ready.push_back(*it);
      it = due_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& d : ready) {
    // Where there is one thread only (the browser's page), the host's thread is this one.
    if (d.fromHostThread && petal::workerThreadsAvailable()) {
      // On a phone the banner height comes on the host's own thread, where the game
      // handles it at once. A short-lived thread joined here keeps that true while
      // scripts still see it at a fixed point: before this frame.
      std::thread t([&text = d.text] { petal::Bridge::deliverFromHost(text); });
      t.join();
    } else {
      petal::Bridge::deliverFromHost(d.text);
    }
  }
}

void DesktopHost::drawBanner(SDL_Renderer* r, int w, int h, float scale) const {
  if (!bannerShown_ || !r) return;
  const int bh = std::min(static_cast<int>(std::lround(static_cast<float>(bannerHeight()) * scale)), h);
  if (bh <= 0 || w <= 0) return;
  SDL_BlendMode mode;
  SDL_GetRenderDrawBlendMode(r, &mode);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  const SDL_Rect bar{0, 0, w, bh};
  SDL_SetRenderDrawColor(r, 0x2b, 0x2b, 0x36, 0xff);
  SDL_RenderFillRect(r, &bar);
  const SDL_Rect edge{0, bh - std::max(1, bh / 24), w, std::max(1, bh / 24)};
  SDL_SetRenderDrawColor(r, 0xf6, 0xc2, 0x4f, 0xff);
  SDL_RenderFillRect(r, &edge);
  // A small "Ad" mark at the left: a gold badge with the two letters as 5 x 7 cells.
  static const char* const kMark[7] = {
      ".###.....#", "#...#....#", "#...#..###", "#####.#..#", "#...#.#..#", "#...#.#..#", "#...#..###"};
  const int cell = std::max(1, bh / 14);
  const int markW = 10 * cell, markH = 7 * cell;
  const int pad = 2 * cell;
  const SDL_Rect badge{pad, (bh - markH) / 2 - cell, markW + 2 * cell, markH + 2 * cell};
  SDL_RenderFillRect(r, &badge);
  SDL_SetRenderDrawColor(r, 0x2b, 0x2b, 0x36, 0xff);
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 10; ++col)
      if (kMark[row][col] == '#') {
        const SDL_Rect c{badge.x + cell + col * cell, badge.y + cell + row * cell, cell, cell};
        SDL_RenderFillRect(r, &c);
      }
  SDL_SetRenderDrawBlendMode(r, mode);
}

void DesktopHost::handle(const std::string& name, double now) {
  if (name == "showAd") {
    bannerShown_ = true;
  } else if (name == "hideAd") {
    bannerShown_ = false;
  } else if (name == "loadAdMobBanner") {
    if (settings_.bannerHeight) {
      due_.push_back({now,
                      "{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\"" +
                          std::to_string(*settings_.bannerHeight) + "\"}}",
                      true});
    }
  } else if (name == "loadAdMobInterstitial") {
    if (settings_.interstitialClose)
      due_.push_back({now + *settings_.interstitialClose, "{\"calling_method_name\":\"onCloseReturn\"}"});
  } else if (name == "savePhoto") {
    std::string from = petal::Files::writablePath() + "GalleryImageName.png";
    if (!petal::Files::exists(from)) return;
    // Without a gallery folder the picture goes to the user as a download, where there are downloads.
    if (settings_.gallery.empty()) {
      if (petal::offerDownload(from, "velvet-rose-photo.png")) saved_.push_back("velvet-rose-photo.png");
      return;
    }
    std::error_code ec;
    fs::create_directories(settings_.gallery, ec);
    for (int n = 1; n < 100000; ++n) {
      fs::path to = fs::path(settings_.gallery) / ("photo-" + std::to_string(n) + ".png");
      if (fs::exists(to, ec)) continue;
      // Whole or not at all, as every file the game writes.
      std::string photo;
      if (petal::Files::readAll(from, photo) && petal::writeFileWhole(to.string(), photo)) {
        saved_.push_back(to.string());
        notify("Photo saved: " + to.filename().string(), true);
      } else {
        notify("The photo could not be saved");
      }
      break;
    }
  }
}

}  // namespace host
