// Helpers for the popup and main menu tests: promotion pictures written into the
// test's folder, a bare screen to host a popup, node centres and drawn pixels.
#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/loadAd.h"
#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/node.h"

namespace testsupport {

// Touch handlers that claim every touch and write down each event they hear, in order.
inline petal::TouchHandlers recordingTouch(std::vector<std::string>& heard) {
  petal::TouchHandlers h;
  h.began = [&heard](const petal::Touch&) {
    heard.push_back("began");
    return true;
  };
  h.moved = [&heard](const petal::Touch&) { heard.push_back("moved"); };
  h.ended = [&heard](const petal::Touch&) { heard.push_back("ended"); };
  h.cancelled = [&heard](const petal::Touch&) { heard.push_back("cancelled"); };
  return h;
}

struct Rgb {
  int r = 0, g = 0, b = 0;
};
inline std::ostream& operator<<(std::ostream& o, const Rgb& c) {
  return o << "(" << c.r << "," << c.g << "," << c.b << ")";
}
inline bool near(Rgb a, Rgb b, int tol = 3) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// One flat colour per quarter of a promotion picture, in reading order.
inline constexpr Rgb kQuarter[4] = {{230, 60, 90}, {60, 140, 230}, {70, 200, 120}, {240, 190, 60}};

// A w x h PNG whose four quarters have the colours above.
inline void writeQuarters(const std::string& path, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  for (int i = 0; i < 4; ++i) {
    SDL_Rect r{(i % 2) * w / 2, (i / 2) * h / 2, w / 2, h / 2};
    const Rgb& c = kQuarter[i];
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                                    static_cast<Uint8>(c.b), 255));
  }
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary);
  f << bytes;
}

// The first `n` bytes of a file (a download cut short).
inline std::string headOf(const std::string& path, size_t n) {
  std::ifstream f(path, std::ios::binary);
  std::string s(n, '\0');
  f.read(s.data(), static_cast<std::streamsize>(n));
  s.resize(static_cast<size_t>(f.gcount()));
  return s;
}

// A screen of the base chain with nothing of its own, to host a popup.
class HostScreen : public loadAd {
 public:
  bool init() { return true; }
};

// The centre of a node's box in design (world) space: where a finger taps it.
inline petal::Vec2 centreOf(const petal::Node* n) { return n->worldBox().center(); }

// True when the node's box lies wholly outside the 640 x 960 screen.
inline bool offScreen(const petal::Node* n) {
  petal::Rect b = n->worldBox();
  return b.maxX() < 0 || b.minX() > 640 || b.maxY() < 0 || b.minY() > 960;
}

// The running scene drawn at 640 x 960; the pixel at a design point.
inline Rgb drawnPixel(petal::Vec2 p) {
  auto canvas = petal::Canvas::offscreen(640, 960);
  petal::Director::get().draw(*canvas);
  petal::Vec2 q = canvas->view().apply(p);
  uint32_t px = 0;
  SDL_Rect r{static_cast<int>(q.x), static_cast<int>(q.y), 1, 1};
  SDL_RenderReadPixels(canvas->renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
  return {static_cast<int>((px >> 16) & 0xff), static_cast<int>((px >> 8) & 0xff), static_cast<int>(px & 0xff)};
}

}  // namespace testsupport
