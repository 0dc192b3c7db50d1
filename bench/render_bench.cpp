// One frame (update and draw) at 640 x 960 on the software canvas:
//   Clear    - clearing the frame only (the floor)
//   Activity - a full-screen background and 40 sprites of mixed sizes, a few turning
//   Stress   - 300 turned, scaled, half-transparent 64 x 64 sprites
// Pictures are made in memory in the decoded pixel format. Run with the default
// repetitions and read the median rows.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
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

struct Frame {
  std::unique_ptr<petal::Canvas> canvas = petal::Canvas::offscreen(640, 960);

  explicit Frame(petal::Scene* scene) {
    petal::RefPtr<petal::Scene> keep(scene);  // the reset drains the release pool
    petal::Director::get().reset();
    if (scene) petal::Director::get().runWithScene(scene);
  }
  ~Frame() {
    petal::Director::get().reset();
    canvas.reset();
  }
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

void Clear(benchmark::State& state) {
  Frame f(nullptr);
  for (auto _ : state) {
    f.canvas->clear();
    SDL_RenderFlush(f.canvas->renderer());
  }
}

void Activity(benchmark::State& state) {
  Frame f(activityScene());
  for (auto _ : state) f.run();
  counters(state, f);
}

void Stress(benchmark::State& state) {
  Frame f(stressScene());
  for (auto _ : state) f.run();
  counters(state, f);
}

BENCHMARK(Clear)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(Activity)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(Stress)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
