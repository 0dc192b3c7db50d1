/*
 * Runs the game's desktop window through SDL, from creation to the place saved for the next run.
 * `open` must succeed before anything is drawn or any event or mouse point is handed in, because
 * those methods use the window, renderer and canvas it makes. `letterbox` gives both `draw` and
 * `toDesign` their frame, so clicks land where the picture is. `handle` keeps `windowed_` current,
 * `rememberPlace` writes it out and a later `open` reads it back.
 */
#include "host/window.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/canvas.h"
#include "engine/director.h"
#include "host/desktop_host.h"

namespace host {

namespace {

constexpr const char* kTitle = "Velvet Rose Atelier";
constexpr int kMinSide = 64;  // smaller remembered sizes are not worth restoring

// The largest device-shaped size that fits 90 % of the display's usable area (at
// most the device size itself): a 960-pixel-tall window is taller than many screens.
void fitToDisplay(int deviceW, int deviceH, int& w, int& h) {
  w = deviceW;
  h = deviceH;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  // The 1.0 stops the window growing past the device size. For a 640 x 960 device and a 1280 x 800
  // usable area the candidates are 1.0, 1.8 and 0.75, so the window becomes 480 x 720.
  const double s = std::min({1.0, 0.9 * usable.w / deviceW, 0.9 * usable.h / deviceH});
  w = std::max(1, static_cast<int>(deviceW * s));
  h = std::max(1, static_cast<int>(deviceH * s));
}

// Whether a remembered place still shows on one of the displays.
bool onSomeDisplay(const WindowPlace& p) {
  const SDL_Rect r{p.x, p.y, p.w, p.h};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect d;
    if (SDL_GetDisplayBounds(i, &d) == 0 && SDL_HasIntersection(&r, &d)) return true;
  }
  return false;
}

}  // namespace

SDL_Rect letterbox(int deviceW, int deviceH, int w, int h) {
  if (deviceW <= 0 || deviceH <= 0 || w <= 0 || h <= 0) return {0, 0, std::max(w, 0), std::max(h, 0)};
  // The smaller ratio lets both sides fit: 640 x 960 in a 1000 x 960 window gives min(1.5625, 1.0)
  // = 1.0, so the frame stays 640 wide with a bar of 180 on each side.
  const double s = std::min(static_cast<double>(w) / deviceW, static_cast<double>(h) / deviceH);
  int fw = static_cast<int>(std::lround(deviceW * s));
  int fh = static_cast<int>(std::lround(deviceH * s));
  if (w - fw <= 1) fw = w;  // the same shape but for rounding: fill it
  if (h - fh <= 1) fh = h;
  return {(w - fw) / 2, (h - fh) / 2, fw, fh};
}

std::optional<WindowPlace> loadWindowPlace(const std::string& file) {
  std::ifstream in(file);
  WindowPlace p;
  // All four numbers must be there, in the order `saveWindowPlace` writes them; a missing file
  // fails here too. Only the size is checked after this, as x and y may be negative left of or
  // above the main display.
  if (!(in >> p.x >> p.y >> p.w >> p.h)) return std::nullopt;
  if (p.w < kMinSide || p.h < kMinSide || p.w > 16384 || p.h > 16384) return std::nullopt;
  return p;
}

bool saveWindowPlace(const std::string& file, const WindowPlace& p) {
  // Written beside and renamed into place, so a failed write leaves the old file.
  const std::string part = file + ".part";
  std::FILE* f = std::fopen(part.c_str(), "w");
  if (!f) return false;
  const bool written = std::fprintf(f, "%d %d %d %d\n", p.x, p.y, p.w, p.h) > 0;
  // Buffered text may be written only at the close, so a full disk can show up here first.
  const bool closed = std::fclose(f) == 0;
  std::error_code ec;
  if (!written || !closed) {
    std::filesystem::remove(part, ec);
    return false;
  }
  std::filesystem::rename(part, file, ec);
  if (ec) std::filesystem::remove(part, ec);
  return !ec;
}

GameWindow::~GameWindow() {
  // The canvas draws through the renderer and the renderer belongs to the window, so they go in
  // reverse order of creation.
  canvas_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool GameWindow::open(const Settings& s) {
  settings_ = s;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = s.deviceW, h = s.deviceH;
  if (!s.sizeGiven) {
    fitToDisplay(s.deviceW, s.deviceH, w, h);
    // The fitted size stands unless a saved place can be read and still overlaps a display; a size
    // given by the caller skips both.
    if (auto place = s.placeFile.empty() ? std::nullopt : loadWindowPlace(s.placeFile); place && onSomeDisplay(*place)) {
      x = place->x;
      y = place->y;
      w = place->w;
      h = place->h;
    }
  }
  window_ = SDL_CreateWindow(kTitle, x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return false;
  if (!s.iconFile.empty())
    if (SDL_Surface* icon = IMG_Load(s.iconFile.c_str())) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    }
  // Pictures are scaled smoothly (textures take this when they are made).
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return false;
  canvas_ = std::make_unique<petal::WindowCanvas>(renderer_, s.softwareRender);
  // Gives `windowed_` a value even if the window is never moved or resized.
  noteWindowedPlace();
  return true;
}

SDL_Rect GameWindow::frame() const {
  int pw = 0, ph = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  return letterbox(settings_.deviceW, settings_.deviceH, pw, ph);
}

void GameWindow::draw(const DesktopHost* host) {
  const SDL_Rect r = frame();
  // The bars: the canvas clears only what it draws on, so a letterboxed window is cleared
  // first; a frame that covers the whole window would pay for a full fill it then overdraws.
  int pw = 0, ph = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  SDL_RenderSetViewport(renderer_, nullptr);
  if (r.x > 0 || r.y > 0 || r.w < pw || r.h < ph) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  // From here SDL measures from the frame's corner and clips to it, so the canvas and the host's
  // overlays need only its size.
  SDL_RenderSetViewport(renderer_, &r);
  canvas_->draw(r.w, r.h, [](petal::Canvas& c) { petal::Director::get().draw(c); });
  if (host) {
    const float scale = static_cast<float>(r.h) / static_cast<float>(settings_.deviceH);
    host->drawBanner(renderer_, r.w, r.h, scale);
    host->drawNotice(renderer_, r.w, r.h, scale);
  }
  SDL_RenderSetViewport(renderer_, nullptr);
}

void GameWindow::present() { canvas_->present(); }

bool GameWindow::fullscreen() const {
  // SDL's desktop flag contains the plain fullscreen bit, so either fullscreen mode gives true.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool GameWindow::handle(const SDL_Event& e) {
  if (e.type == SDL_KEYDOWN && !e.key.repeat &&
      (e.key.keysym.sym == SDLK_F11 ||
       ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))) {
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    return true;
  }
  if (e.type == SDL_WINDOWEVENT &&
      (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
    noteWindowedPlace();
  return false;
}

void GameWindow::noteWindowedPlace() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  // Position and size in these states are not the ones to restore, so the last windowed values are
  // kept.
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
    return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
}

void GameWindow::rememberPlace() const {
  // If `open` never got as far as noting a place, the sides are still 0 and an existing file is
  // left alone.
  if (settings_.placeFile.empty() || windowed_.w < kMinSide || windowed_.h < kMinSide) return;
  saveWindowPlace(settings_.placeFile, windowed_);
}

std::optional<petal::Vec2> GameWindow::toDesign(int x, int y, bool clamp) const {
  int ww = 1, wh = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  const SDL_Rect r = frame();
  // Window points -> output pixels (they differ on high-density screens) -> the frame's share.
  float fx = (static_cast<float>(x) * static_cast<float>(pw) / static_cast<float>(std::max(ww, 1)) - r.x) /
             static_cast<float>(std::max(r.w, 1));
  float fy = (static_cast<float>(y) * static_cast<float>(ph) / static_cast<float>(std::max(wh, 1)) - r.y) /
             static_cast<float>(std::max(r.h, 1));
  const bool inside = fx >= 0 && fx <= 1 && fy >= 0 && fy <= 1;
  if (!inside && !clamp) return std::nullopt;
  fx = std::clamp(fx, 0.0f, 1.0f);
  fy = std::clamp(fy, 0.0f, 1.0f);
  // SDL counts y downwards and the design upwards, hence the subtraction. With a 320 x 480 point
  // window, 640 x 960 output and no bars, point (80, 120) is pixel (160, 240), a share of 0.25
  // each way: a quarter of the design width, three quarters of its height.
  return petal::Vec2{fx * petal::kDesignWidth, petal::kDesignHeight - fy * petal::kDesignHeight};
}

}  // namespace host
