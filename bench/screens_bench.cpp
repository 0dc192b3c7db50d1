// Building and entering every screen on the frame thread, as a screen change does:
//   Enter/NAME   - layout and texture caches emptied first (a cold process)
//   Rebuild/NAME - the layout files already parsed (the texture cache is still emptied:
//                  every screen empties it when it is made)
//   Decode/NAME  - decoding the pictures that screen ends up holding, one after another,
//                  the way a build without workers would
//   Preload/NAME - decoding the same pictures on the worker threads a layout's build uses
//   Shot/NAME/0, Shot/NAME/1 - a 640 x 960 shot of the screen two seconds in, written as PNG
//                  by our writer (0) and by SDL_image (1), for a few screens
// Enter - Rebuild is the parsing; Decode against Rebuild shows how much of a build the
// pictures are. Run with the default repetitions and read the median rows.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Screens.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/canvas.h"
#include "engine/png.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "promotion/HostMessages.h"

namespace {

namespace fs = std::filesystem;

const std::string& setUpGame() {
  static const std::string data = [] {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    char tmpl[] = "/tmp/vr_screens_bench.XXXXXX";
    const char* d = mkdtemp(tmpl);
    const std::string dir = d ? std::string(d) + "/" : "/tmp/";
    petal::Files::setAssetRoot(std::string(VR_SOURCE_DIR) + "/assets");
    petal::Files::clearSearchFolders();
    for (const char* f : {"Armatures", "misc", "scenes", "sounds", "starsPop", "popUpSounds"})
      petal::Files::addSearchFolder(f);
    petal::Files::setWritablePath(dir);
    petal::Store::openAt(dir);
    petal::Audio::get().init(false);
    hostmsg::installReceiver();
    game::registerScreens();
    petal::Director::get().setFrameInterval(1.0f / 30.0f);
    petal::Director::get().setWindowPixels({640, 960});
    return dir;
  }();
  return data;
}

void empty(bool layouts) {
  petal::Director::get().reset();
  petal::TextureCache::get().clear();
  if (layouts) petal::Layout::clearCache();
}

void enter(benchmark::State& state, const std::string& name, bool coldLayouts) {
  setUpGame();
  auto& director = petal::Director::get();
  if (!coldLayouts) {  // parse once
    director.runWithScene(petal::SceneRegistry::create(name));
  }
  for (auto _ : state) {
    state.PauseTiming();
    empty(coldLayouts);
    state.ResumeTiming();
    director.runWithScene(petal::SceneRegistry::create(name));
    benchmark::DoNotOptimize(director.runningScene());
  }
  state.counters["pictures"] = static_cast<double>(petal::TextureCache::get().size());
  empty(true);
}

void decodeOnly(benchmark::State& state, const std::string& name) {
  setUpGame();
  empty(true);
  petal::Director::get().runWithScene(petal::SceneRegistry::create(name));
  std::vector<std::string> paths = petal::TextureCache::get().paths();
  empty(true);
  for (auto _ : state) {
    for (const auto& p : paths) {
      SDL_Surface* raw = IMG_Load(p.c_str());
      SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
      SDL_FreeSurface(raw);
      SDL_FreeSurface(s);
    }
  }
  state.counters["pictures"] = static_cast<double>(paths.size());
}

void preloadOnly(benchmark::State& state, const std::string& name) {
  setUpGame();
  empty(true);
  petal::Director::get().runWithScene(petal::SceneRegistry::create(name));
  std::vector<std::string> paths = petal::TextureCache::get().paths();
  empty(true);
  for (auto _ : state) {
    petal::TextureCache::get().preload(paths);
    state.PauseTiming();
    petal::TextureCache::get().clear();
    state.ResumeTiming();
  }
  state.counters["pictures"] = static_cast<double>(paths.size());
}

void shot(benchmark::State& state, const std::string& name, bool ours) {
  setUpGame();
  empty(true);
  auto& director = petal::Director::get();
  director.runWithScene(petal::SceneRegistry::create(name));
  for (int i = 0; i < 60; ++i) director.tick();
  auto canvas = petal::Canvas::offscreen(640, 960);
  director.draw(*canvas);
  SDL_RenderFlush(canvas->renderer());
  const SDL_Surface* px = canvas->pixels();
  const std::string file = setUpGame() + "shot.png";
  for (auto _ : state) {
    std::string png;
    const bool ok = ours ? petal::encodePng(px, png) && petal::writeFileWhole(file, png)
                         : IMG_SavePNG(const_cast<SDL_Surface*>(px), file.c_str()) == 0;
    if (!ok) {
      state.SkipWithError("the PNG was not written");
      break;
    }
  }
  std::error_code ec;
  state.counters["bytes"] = static_cast<double>(fs::file_size(file, ec));
  fs::remove(file, ec);
  state.SetLabel(ours ? "our writer" : "SDL_image");
  empty(true);
}

}  // namespace

int main(int argc, char** argv) {
  setUpGame();
  for (const std::string& name : petal::SceneRegistry::names()) {
    auto opts = [](benchmark::internal::Benchmark* b) {
      b->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
    };
    opts(benchmark::RegisterBenchmark(("Enter/" + name).c_str(), [name](benchmark::State& s) { enter(s, name, true); }));
    opts(benchmark::RegisterBenchmark(("Rebuild/" + name).c_str(),
                                      [name](benchmark::State& s) { enter(s, name, false); }));
    opts(benchmark::RegisterBenchmark(("Decode/" + name).c_str(), [name](benchmark::State& s) { decodeOnly(s, name); }));
    opts(benchmark::RegisterBenchmark(("Preload/" + name).c_str(), [name](benchmark::State& s) { preloadOnly(s, name); }));
  }
  for (const char* name : {"MainMenu", "GamePlaySceneSelection", "GamePlaySceneSpa", "GamePlaySceneWedding"})
    for (int sdl : {0, 1})
      benchmark::RegisterBenchmark(("Shot/" + std::string(name) + "/" + std::to_string(sdl)).c_str(),
                                   [name, sdl](benchmark::State& s) { shot(s, name, sdl == 0); })
          ->Unit(benchmark::kMillisecond)
          ->Repetitions(7)
          ->ReportAggregatesOnly(true);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  empty(true);
  std::error_code ec;
  if (setUpGame().rfind("/tmp/vr_screens_bench.", 0) == 0) fs::remove_all(setUpGame(), ec);
  return 0;
}
