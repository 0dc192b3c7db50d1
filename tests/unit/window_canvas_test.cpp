// The window's two drawing paths. Without an accelerated renderer the frame is drawn by
// the offscreen canvas and shown as one copy: the window must then show what the canvas
// drew, pixel for pixel, and what SDL's own renderer would have drawn, within the small
// differences of nearest-texel rounding. A window on SDL's dummy video driver stands in
// for a real one.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/canvas.h"
#include "engine/node.h"
#include "engine/render.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace {

using petal::Canvas;
using petal::RefPtr;
using petal::Sprite;

// A w x h picture: a colour ramp with a soft transparent rim, so blending, turning and
// channel order all show.
std::shared_ptr<petal::Texture> picture(int w, int h, uint8_t hue) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
      const uint32_t a = edge >= 4 ? 255 : static_cast<uint32_t>(edge * 60);
      const uint32_t r = static_cast<uint32_t>(x * 255 / w), g = static_cast<uint32_t>(y * 255 / h), b = hue;
      px[y * s->pitch / 4 + x] = a << 24 | r << 16 | g << 8 | b;
    }
  return std::make_shared<petal::Texture>(s, "ramp");
}

// Plain, scaled, turned, mirrored, faded and tinted pictures over a full-screen one.
RefPtr<petal::Node> scene() {
  RefPtr<petal::Node> root(petal::Node::create());
  auto add = [&](const std::shared_ptr<petal::Texture>& t, float x, float y) {
    Sprite* s = petal::make<Sprite>();
    s->setTexture(t);
    s->setPosition(x, y);
    root->addChild(s);
    return s;
  };
  Sprite* bg = add(picture(320, 480, 40), 0, 0);
  bg->setAnchor({0, 0});
  bg->setScale(2.0f);
  auto small = picture(96, 64, 200);
  for (int i = 0; i < 12; ++i) {
    Sprite* s = add(small, 80.0f + (i % 4) * 160.0f, 120.0f + (i / 4) * 300.0f);
    s->setRotation(static_cast<float>(i * 31));
    s->setScale(i % 3 == 0 ? -1.3f : 0.8f + 0.1f * i, 1.1f);
    s->setOpacity(static_cast<uint8_t>(255 - i * 12));
    if (i % 4 == 1) s->setColor({255, 160, 90});
  }
  return root;
}

// ARGB pixels of a renderer's whole output.
std::vector<uint32_t> readBack(SDL_Renderer* r, int w, int h) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4), 0) << SDL_GetError();
  return px;
}

int channelDiff(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                                               static_cast<int>((b >> shift) & 0xff)));
  return worst;
}

class WindowCanvasTest : public ::testing::Test {
 protected:
  static constexpr int kW = 540, kH = 810;
  void SetUp() override {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("test", 0, 0, kW, kH, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    tree_ = scene();
  }
  void TearDown() override {
    tree_.reset();
    petal::ReleasePool::get().drain();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  void drawTree(Canvas& c) {
    c.clear();
    petal::renderTree(c, tree_.get());
  }
  // The window's output after one frame through `path`.
  std::vector<uint32_t> windowFrame(petal::WindowCanvas& wc, int w, int h) {
    wc.draw(w, h, [this](Canvas& c) { drawTree(c); });
    return readBack(renderer_, w, h);
  }
  // The offscreen canvas's own drawing of the same frame.
  std::vector<uint32_t> canvasFrame(int w, int h) {
    auto c = Canvas::offscreen(w, h);
    drawTree(*c);
    SDL_RenderFlush(c->renderer());
    return readBack(c->renderer(), w, h);
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  RefPtr<petal::Node> tree_;
};

TEST_F(WindowCanvasTest, SoftwareRendererGetsTheSoftwarePathAndAnOptionForcesIt) {
  EXPECT_EQ(petal::WindowCanvas(renderer_, false).path(), petal::WindowPath::Software);
  EXPECT_EQ(petal::WindowCanvas(renderer_, true).path(), petal::WindowPath::Software);
}

TEST_F(WindowCanvasTest, SoftwarePathShowsWhatTheCanvasDrew) {
  petal::WindowCanvas wc(renderer_, true);
  const auto shown = windowFrame(wc, kW, kH);
  const auto drawn = canvasFrame(kW, kH);
  int worst = 0;
  for (size_t i = 0; i < shown.size(); ++i) worst = std::max(worst, channelDiff(shown[i], drawn[i]));
  EXPECT_LE(worst, 1);
}

TEST_F(WindowCanvasTest, SoftwarePathMatchesSdlsRendererWithinRounding) {
  petal::WindowCanvas wc(renderer_, true);
  const auto shown = windowFrame(wc, kW, kH);
  Canvas sdl(renderer_, kW, kH);  // the renderer path: every quad through SDL's renderer
  drawTree(sdl);
  const auto reference = readBack(renderer_, kW, kH);
  size_t off = 0;
  double sum = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    const int d = channelDiff(shown[i], reference[i]);
    sum += d;
    if (d > 40) ++off;  // a texel's neighbour picked at an edge
  }
  EXPECT_LE(static_cast<double>(off) / static_cast<double>(shown.size()), 0.01);
  EXPECT_LE(sum / static_cast<double>(shown.size()), 2.0);
}

TEST_F(WindowCanvasTest, ANewSizeGetsAFrameOfThatSizeAndOverlaysGoOnTop) {
  petal::WindowCanvas wc(renderer_, true);
  windowFrame(wc, kW, kH);
  // Smaller than the window: the frame is stretched over the whole output.
  wc.draw(kW / 2, kH / 2, [this](Canvas& c) { drawTree(c); });
  SDL_Rect bar{0, 0, kW, 10};
  SDL_SetRenderDrawColor(renderer_, 0, 255, 0, 255);
  SDL_RenderFillRect(renderer_, &bar);
  const auto shown = readBack(renderer_, kW, kH);
  const auto half = canvasFrame(kW / 2, kH / 2);
  EXPECT_EQ(shown[5 * kW + 100] & 0xffffffu, 0x00ff00u);
  size_t off = 0;
  for (int y = 20; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (channelDiff(shown[y * kW + x], half[(y / 2) * (kW / 2) + x / 2]) > 40) ++off;
  EXPECT_LE(off, static_cast<size_t>(kW * kH / 100));
}

}  // namespace
