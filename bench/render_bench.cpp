// One frame (update and draw) at 640 x 960 and at 1080 x 1920, on our software canvas
// (path 0) and through SDL's software renderer (path 1, what a window without a GPU
// would use otherwise):
//   Clear         - clearing the frame only
//   Activity      - a full-screen background and 40 sprites of mixed sizes, a few turning
//   Stress        - 300 turned, scaled, half-transparent 64 x 64 sprites
//   RotatedGather - the floor of any turned draw: every pixel of the frame fetched from a
//                   turned 64 x 64 picture, nothing blended
//   BlendFloor    - the floor of blending: every pixel of the frame blended with one colour
// Pictures are made in memory in the decoded pixel format. Run with the default
// repetitions and read the median rows.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <memory>
#include <vector>

#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace {

using petal::Sprite;

// A w x h picture: an opaque gradient, or a disc with soft transparent corners.
std::shared_ptr<petal::Texture> picture(int w, int h, bool disc, uint8_t hue) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t a = 255;
      if (disc) {
        float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
        float r = std::sqrt(dx * dx + dy * dy);
        a = r < 0.45f ? 255 : r < 0.5f ? static_cast<uint32_t>((0.5f - r) / 0.05f * 255) : 0;
      }
      uint32_t r = (x * 255 / w + hue) & 0xff, g = (y * 255 / h) & 0xff, b = hue;
      px[y * s->pitch / 4 + x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  return std::make_shared<petal::Texture>(s, "bench");
}

// Turns a little every frame (the update half of the frame).
class Spinner : public Sprite {
 public:
  explicit Spinner(float degPerSecond) : speed_(degPerSecond) {}
  void update(float dt) override { setRotation(rotation() + speed_ * dt); }

 private:
  float speed_;
};

// Path 0: our offscreen canvas. Path 1: a canvas over SDL's software renderer.
struct Target {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<petal::Canvas> canvas;
  Target(int w, int h, bool sdl) {
    if (!sdl) {
      canvas = petal::Canvas::offscreen(w, h);
      return;
    }
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    canvas = std::make_unique<petal::Canvas>(renderer, w, h);
  }
  ~Target() {
    canvas.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

struct Frame {
  Target target;
  petal::Canvas* canvas = target.canvas.get();

  Frame(petal::Scene* scene, int w = 640, int h = 960, bool sdl = false) : target(w, h, sdl) {
    petal::RefPtr<petal::Scene> keep(scene);  // the reset drains the release pool
    petal::Director::get().reset();
    if (scene) petal::Director::get().runWithScene(scene);
  }
  ~Frame() { petal::Director::get().reset(); }
  void run() {
    petal::Director::get().tick();
    canvas->stats() = {};
    petal::Director::get().draw(*canvas);
    SDL_RenderFlush(canvas->renderer());
  }
};

Sprite* add(petal::Node* parent, const std::shared_ptr<petal::Texture>& tex, float spin) {
  Sprite* s = spin != 0 ? petal::make<Spinner>(spin) : petal::make<Sprite>();
  s->setTexture(tex);
  if (spin != 0) s->scheduleUpdate();
  parent->addChild(s);
  return s;
}

petal::Scene* activityScene() {
  petal::Scene* scene = petal::Scene::create();
  auto* layer = petal::Layer::create();
  scene->addChild(layer);
  Sprite* bg = add(layer, picture(640, 960, false, 40), 0);
  bg->setAnchor({0, 0});
  const int sizes[] = {32, 48, 64, 96, 128, 200, 80, 40};
  std::vector<std::shared_ptr<petal::Texture>> pics;
  for (int i = 0; i < 8; ++i) pics.push_back(picture(sizes[i], sizes[(i + 3) % 8], true, static_cast<uint8_t>(i * 30)));
  for (int i = 0; i < 40; ++i) {
    bool turning = i % 8 == 0;  // five of the forty
    Sprite* s = add(layer, pics[i % 8], turning ? 45.0f + i : 0.0f);
    s->setPosition(40.0f + (i % 5) * 140.0f, 60.0f + (i / 5) * 115.0f);
    if (i % 3 == 0) s->setScale(1.5f);
  }
  return scene;
}

petal::Scene* stressScene() {
  petal::Scene* scene = petal::Scene::create();
  auto* layer = petal::Layer::create();
  scene->addChild(layer);
  auto pic = picture(64, 64, true, 200);
  for (int i = 0; i < 300; ++i) {
    Sprite* s = add(layer, pic, 20.0f + i % 50);
    s->setPosition(20.0f + (i * 37) % 600, 20.0f + (i * 53) % 920);
    s->setRotation(static_cast<float>(i * 7 % 360));
    s->setScale(0.6f + (i % 7) * 0.15f);
    s->setOpacity(static_cast<uint8_t>(96 + i % 128));
  }
  return scene;
}

// How the last frame's quads were drawn.
void counters(benchmark::State& state, Frame& f) {
  const auto& st = f.canvas->stats();
  state.counters["copies"] = st.plainCopies;
  state.counters["rotated"] = st.rotatedCopies;
  state.counters["geometry"] = st.geometry;
  state.counters["culled"] = st.culled;
}

void label(benchmark::State& state) {
  state.SetLabel(std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)) +
                 (state.range(2) ? " SDL software renderer" : " our canvas"));
}

void Clear(benchmark::State& state) {
  Frame f(nullptr, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
  label(state);
  for (auto _ : state) {
    f.canvas->clear();
    SDL_RenderFlush(f.canvas->renderer());
  }
}

void Activity(benchmark::State& state) {
  Frame f(activityScene(), static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
  for (auto _ : state) f.run();
  counters(state, f);
  label(state);
}

void Stress(benchmark::State& state) {
  Frame f(stressScene(), static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
  for (auto _ : state) f.run();
  counters(state, f);
  label(state);
}

void RotatedGather(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  auto pic = picture(64, 64, true, 200);
  std::vector<uint32_t> out(static_cast<size_t>(w) * h);
  const auto* px = static_cast<const uint32_t*>(pic->surface()->pixels);
  // 30 degrees, 16.16 steps; the walk wraps inside the picture.
  const int32_t du = static_cast<int32_t>(0.866f * 65536), dv = static_cast<int32_t>(0.5f * 65536);
  for (auto _ : state) {
    for (int y = 0; y < h; ++y) {
      int32_t u = -y * dv, v = y * du;
      uint32_t* row = out.data() + static_cast<size_t>(y) * w;
      for (int x = 0; x < w; ++x, u += du, v += dv) row[x] = px[((v >> 16) & 63) * 64 + ((u >> 16) & 63)];
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(w) + "x" + std::to_string(h) + " pixels fetched, none blended");
}

void BlendFloor(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  std::vector<uint32_t> out(static_cast<size_t>(w) * h, 0xff102030u);
  const uint32_t sa = 128, ia = 255 - sa, rb = 0x00c00040u * sa, g = 0x80u * sa;
  for (auto _ : state) {
    for (uint32_t& d : out) {
      uint32_t xrb = rb + (d & 0x00ff00ffu) * ia + 0x00800080u;
      uint32_t xg = g + ((d >> 8) & 0xffu) * ia + 0x80u;
      xrb = ((xrb + ((xrb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
      xg = ((xg + (xg >> 8)) >> 8) & 0xffu;
      d = 0xff000000u | xrb | xg << 8;
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(w) + "x" + std::to_string(h) + " pixels blended with one colour");
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int sdl : {0, 1})
    for (auto [w, h] : {std::pair{640, 960}, std::pair{1080, 1920}}) b->Args({w, h, sdl});
  b->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
}

BENCHMARK(Clear)->Apply(sizes);
BENCHMARK(Activity)->Apply(sizes);
BENCHMARK(Stress)->Apply(sizes);
BENCHMARK(RotatedGather)->Args({640, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BlendFloor)->Args({640, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);


}  // namespace

BENCHMARK_MAIN();
