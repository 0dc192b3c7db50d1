// Level 3, the restaurant cleaning:
//   GarbageStageFrame  - one frame (update and draw) at 640 x 960 on the software canvas
//                        while the six pieces of garbage wobble and wait to be dragged
//   BuildAndEnter      - building the level's scene and entering it, with the layout and
//                        texture caches emptied first (layout files parsed, pictures decoded)
//   PlaythroughPeakRss - the game binary playing tests/scripts/level3.txt headless from the
//                        level map to the level-complete popup; reports its peak resident
//                        memory (maxRSS) as counters; the time is the whole run's
// Run with the default repetitions and read the median rows.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "activities/GamePlaySceneResturantCleaning.h"
#include "engine/audio.h"
#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "promotion/HostMessages.h"

namespace {

namespace fs = std::filesystem;
using RC = GamePlaySceneResturantCleaning;

std::string tempDir() {
  char tmpl[] = "/tmp/vr_level3_bench.XXXXXX";
  const char* d = mkdtemp(tmpl);
  return d ? d : "/tmp";
}

// The engine as a headless run has it: real assets, a fresh store, no audio device.
const std::string& setUpGame() {
  static const std::string data = [] {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    const std::string dir = tempDir();
    petal::Files::setAssetRoot(std::string(VR_SOURCE_DIR) + "/assets");
    petal::Files::clearSearchFolders();
    for (const char* f : {"Armatures", "misc", "scenes", "sounds", "starsPop", "popUpSounds"})
      petal::Files::addSearchFolder(f);
    petal::Files::setWritablePath(dir);
    petal::Store::openAt(dir);
    petal::Audio::get().init(false);
    hostmsg::installReceiver();
    petal::Director::get().setFrameInterval(1.0f / 30.0f);
    petal::Director::get().setWindowPixels({640, 960});
    return dir;
  }();
  return data;
}

RC* runningLevel() {
  petal::Scene* scene = petal::Director::get().runningScene();
  if (!scene || scene->children().empty()) return nullptr;
  return dynamic_cast<RC*>(scene->children().front());
}

void BM_GarbageStageFrame(benchmark::State& state) {
  setUpGame();
  auto& director = petal::Director::get();
  director.reset();
  director.runWithScene(RC::createScene());
  RC* level = runningLevel();
  for (int n = 0; level && !level->garbageReady[0] && n < 30 * 30; ++n) director.tick();
  if (!level || !level->garbageReady[0]) {
    state.SkipWithError("the garbage stage was not reached");
    director.reset();
    return;
  }
  auto canvas = petal::Canvas::offscreen(640, 960);
  for (auto _ : state) {
    director.tick();
    director.draw(*canvas);
    SDL_RenderFlush(canvas->renderer());
  }
  // What one frame draws, so a reader can see the frame is the real one.
  canvas->stats() = {};
  director.draw(*canvas);
  const petal::DrawStats& drawn = canvas->stats();
  state.SetLabel("update + draw, software, 640 x 960, " +
                 std::to_string(drawn.plainCopies + drawn.rotatedCopies + drawn.geometry) + " quads");
  director.reset();
  canvas.reset();
}

void BM_BuildAndEnter(benchmark::State& state) {
  setUpGame();
  auto& director = petal::Director::get();
  for (auto _ : state) {
    state.PauseTiming();
    director.reset();
    petal::TextureCache::get().clear();
    petal::Layout::clearCache();
    state.ResumeTiming();
    director.runWithScene(RC::createScene());
    benchmark::DoNotOptimize(director.runningScene());
  }
  state.SetLabel("layout and pictures from disk, scene built and entered");
  director.reset();
  petal::TextureCache::get().clear();
}

void BM_PlaythroughPeakRss(benchmark::State& state) {
  const std::string binary = std::string(VR_BINARY_DIR) + "/velvet-rose";
  const std::string script = std::string(VR_SOURCE_DIR) + "/tests/scripts/level3.txt";
  long maxRssKb = 0;
  for (auto _ : state) {
    const std::string dir = tempDir();
    const std::string data = dir + "/data";
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir.c_str()) != 0) _exit(127);
      execl(binary.c_str(), binary.c_str(), "--start", "GamePlaySceneSelection", "--script", script.c_str(),
            "--data", data.c_str(), "--strict", static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the playthrough failed");
      break;
    }
    maxRssKb = std::max(maxRssKb, usage.ru_maxrss);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  state.counters["maxRSS_MiB"] = static_cast<double>(maxRssKb) / 1024.0;
  state.SetLabel("velvet-rose --script tests/scripts/level3.txt, headless, strict");
}

}  // namespace

BENCHMARK(BM_GarbageStageFrame)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildAndEnter)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlaythroughPeakRss)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Scenes and cached textures go while the engine's statics are still alive.
  petal::Director::get().reset();
  petal::TextureCache::get().clear();
  std::error_code ec;
  if (petal::Files::writablePath().rfind("/tmp/vr_level3_bench.", 0) == 0) fs::remove_all(petal::Files::writablePath(), ec);
  return 0;
}
