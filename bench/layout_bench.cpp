// Layout loading: parse + build of the largest layout file under assets/ (found at run
// time), the build alone from the cached parse, and the same for a generated layout of
// about 300 nodes (for scale, and in place of the assets when there are none yet).
// Pictures come from the asset tree and are decoded once (the texture cache keeps them).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/layout.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/texture.h"
#include "engine/timeline.h"

namespace {

namespace fs = std::filesystem;

const std::string kAssets = std::string(VR_SOURCE_DIR) + "/assets";

struct Subject {
  std::string name;  // asset name, or "" for the generated one
  std::string text;
};

std::string readFile(const fs::path& p) {
  std::string out;
  petal::Files::readAll(p.string(), out);
  return out;
}

// The largest ".csb" under assets/, or nothing.
Subject largestAsset() {
  Subject s;
  std::error_code ec;
  uintmax_t best = 0;
  fs::path bestPath;
  if (fs::is_directory(kAssets, ec)) {
    for (auto it = fs::recursive_directory_iterator(kAssets, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (!it->is_regular_file(ec) || it->path().extension() != ".csb") continue;
      uintmax_t size = it->file_size(ec);
      if (!ec && size > best) best = size, bestPath = it->path();
    }
  }
  if (!bestPath.empty()) {
    s.name = fs::relative(bestPath, kAssets).string();
    s.text = readFile(bestPath);
  }
  return s;
}

// 30 groups of 9 leaves (sprites, plain nodes, bones) under one root: 301 nodes, with a
// timeline of 60 tracks.
Subject generated() {
  Subject s;
  std::string& t = s.text;
  t = R"({"format": "petal-layout", "version": 1, "root": {"type": "node", "name": "root", "size": [640, 960], "children": [)";
  for (int g = 0; g < 30; ++g) {
    t += std::string(g ? "," : "") + R"({"type": "node", "name": "group)" + std::to_string(g) + R"(", "pos": [)" +
         std::to_string(g * 20) + R"(, 480], "children": [)";
    for (int i = 0; i < 9; ++i) {
      const char* type = i % 3 == 0 ? "sprite" : i % 3 == 1 ? "node" : "bone";
      t += std::string(i ? "," : "") + R"({"type": ")" + type + R"(", "name": "n)" + std::to_string(g * 10 + i) +
           R"(", "pos": [)" + std::to_string(i * 7) + ", " + std::to_string(i * 11) +
           R"(], "scale": [1.5, 0.75], "rotation": 12.5, "opacity": 200, "color": [255, 128, 64], "z": )" +
           std::to_string(i % 4) + "}";
    }
    t += "]}";
  }
  t += R"(]}, "timeline": {"fps": 60, "duration": 120, "animations": [{"name": "all", "from": 0, "to": 120}], "tracks": [)";
  for (int k = 0; k < 60; ++k)
    t += std::string(k ? "," : "") + R"({"node": "n)" + std::to_string(k * 5) +
         R"(", "property": "position", "keys": [{"frame": 0, "value": [0, 0], "ease": "backOut"}, {"frame": 60, "value": [50, 20], "ease": "sineInOut"}, {"frame": 120, "value": [0, 0]}]})";
  t += "]}}";
  return s;
}

const Subject& assetSubject() {
  static const Subject s = largestAsset();
  return s;
}

const Subject& generatedSubject() {
  static const Subject s = generated();
  return s;
}

// Frees what an iteration built. The frame loop would compact the ticker's list every
// frame; without it, the particle nodes' entries pile up.
void release() {
  petal::ReleasePool::get().drain();
  petal::Ticker::get().tick(0);
}

void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  petal::Files::setAssetRoot(kAssets);
  for (const char* f : {"Armatures", "misc", "scenes", "sounds", "starsPop", "popUpSounds"})
    petal::Files::addSearchFolder(f);
}

void parseAndBuild(benchmark::State& state, const Subject& s, const char* label) {
  setUp();
  size_t nodes = 0;
  for (auto _ : state) {
    petal::Node* root = petal::Layout::loadFromText(s.text, s.name);
    benchmark::DoNotOptimize(root);
    state.PauseTiming();
    nodes = 1;
    for (std::vector<petal::Node*> todo{root}; !todo.empty();) {
      petal::Node* n = todo.back();
      todo.pop_back();
      nodes += n->children().size();
      todo.insert(todo.end(), n->children().begin(), n->children().end());
    }
    release();
    state.ResumeTiming();
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["bytes"] = static_cast<double>(s.text.size());
  state.SetLabel(label);
}

void BM_AssetParseAndBuild(benchmark::State& state) {
  const Subject& s = assetSubject();
  if (s.text.empty()) {
    state.SkipWithError("no .csb file under assets/: see the generated benchmark");
    return;
  }
  parseAndBuild(state, s, s.name.c_str());
}

void BM_AssetBuildFromCache(benchmark::State& state) {
  const Subject& s = assetSubject();
  if (s.text.empty()) {
    state.SkipWithError("no .csb file under assets/");
    return;
  }
  setUp();
  for (auto _ : state) {
    petal::Node* root = petal::Layout::load(s.name);
    benchmark::DoNotOptimize(root);
    state.PauseTiming();
    release();
    state.ResumeTiming();
  }
  state.SetLabel(s.name);
}

void BM_GeneratedParseAndBuild(benchmark::State& state) {
  parseAndBuild(state, generatedSubject(), "generated, 30 groups of 9");
}

// One frame of a 60-track timeline applied to its 301-node tree.
void BM_GeneratedTimelineFrame(benchmark::State& state) {
  setUp();
  const Subject& s = generatedSubject();
  petal::RefPtr<petal::Node> root(petal::Layout::loadFromText(s.text, "generated"));
  petal::RefPtr<petal::Timeline> tl(petal::Timeline::loadFromText(s.text, "generated"));
  tl->runOn(root.get());
  int frame = 0;
  for (auto _ : state) {
    tl->pauseAt(frame);
    frame = (frame + 7) % 121;
  }
  state.SetLabel("pauseAt: every track evaluated and set");
  tl->runOn(nullptr);
  tl.reset();
  root.reset();
  release();  // before exit: nothing may be left in the pool for static destruction
}

}  // namespace

BENCHMARK(BM_AssetParseAndBuild)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_AssetBuildFromCache)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_GeneratedParseAndBuild)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_GeneratedTimelineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Cached textures are dropped while the engine's statics are still alive.
  release();
  petal::TextureCache::get().clear();
  return 0;
}
