// Settings store against the simple way: a map rewritten to an XML file on every set.
//
// Both sides get the same durability: the store runs WAL with synchronous=NORMAL (no
// sync per commit, safe against a killed process), so the baseline writes and closes
// its file without fsync. Each benchmark does 10,000 operations; the closing lines
// compare the set rates.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/store.h"

namespace {

// The static's initialiser makes the directory on the first call and later calls return the same
// path, so the one remove_all in main clears what all the benchmarks wrote.
std::string benchDir() {
  static const std::string dir = [] {
    const char* base = std::getenv("STORE_BENCH_DIR");
    // An unset or empty STORE_BENCH_DIR falls back to /tmp. mkdtemp overwrites the six X's in
    // place, so the template has to be a writable string.
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/store_bench.XXXXXX";
    if (!mkdtemp(tmpl.data())) std::abort();
    return tmpl;
  }();
  return dir;
}

std::vector<std::string> keysFor(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back("settingKey" + std::to_string(i));
  return keys;
}

// The baseline: every set serialises all keys and rewrites the file in place.
class XmlSettings {
 public:
  explicit XmlSettings(std::string path) : path_(std::move(path)) {}

  // Saves even when the value is unchanged, so the cost of a set follows the number of keys held,
  // not the size of the change.
  void setInt(const std::string& key, int value) {
    values_[key] = std::to_string(value);
    save();
  }
  // Answered from the map alone; the file is not read back.
  int getInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    return it == values_.end() ? def : std::atoi(it->second.c_str());
  }

 private:
  // Works one character at a time, so the ampersand of an entity just written is not escaped
  // again: a<b becomes a&lt;b.
  static void escape(std::string& out, const std::string& s) {
    for (char c : s) {
      switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out.push_back(c);
      }
    }
  }
  // Builds the whole document in memory first, then truncates the file and writes it in one call.
  // Keys come out in the map's sorted order.
  void save() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n";
    for (const auto& [k, v] : values_) {
      xml += "  <int key=\"";
      escape(xml, k);
      xml += "\">";
      escape(xml, v);
      xml += "</int>\n";
    }
    xml += "</settings>\n";
    FILE* f = std::fopen(path_.c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(xml.data(), 1, xml.size(), f);
    std::fflush(f);
    std::fclose(f);
  }

  std::string path_;
  std::map<std::string, std::string> values_;
};

// Enough to cycle through 40 keys 250 times and 1000 keys 10 times.
constexpr int kOps = 10000;

void StoreSet(benchmark::State& state) {
  const auto keys = keysFor(static_cast<int>(state.range(0)));
  petal::Store::openAt(benchDir() + "/store-set-" + std::to_string(keys.size()));
  petal::Store& s = petal::Store::shared();
  int i = 0;
  for (auto _ : state) {
    // Keys are taken in turn: with 1000 keys, i = 1234 writes 1234 to settingKey234.
    s.setInt(keys[static_cast<size_t>(i) % keys.size()], i);
    ++i;
  }
  // Yields the items_per_second counter that RatioReporter picks up.
  state.SetItemsProcessed(state.iterations());
  petal::Store::closeShared();
}

void XmlSet(benchmark::State& state) {
  const auto keys = keysFor(static_cast<int>(state.range(0)));
  // The map starts empty, so with 1000 keys the file is still growing during the first 1000 of the
  // 10,000 sets.
  XmlSettings x(benchDir() + "/baseline-" + std::to_string(keys.size()) + ".xml");
  int i = 0;
  for (auto _ : state) {
    x.setInt(keys[static_cast<size_t>(i) % keys.size()], i);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

void StoreGet(benchmark::State& state) {
  const auto keys = keysFor(static_cast<int>(state.range(0)));
  petal::Store::openAt(benchDir() + "/store-get-" + std::to_string(keys.size()));
  petal::Store& s = petal::Store::shared();
  // Filled before timing starts, so the timed gets look up keys that were set.
  for (size_t k = 0; k < keys.size(); ++k) s.setInt(keys[k], static_cast<int32_t>(k));
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.getInt(keys[static_cast<size_t>(i) % keys.size()], -1));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
  petal::Store::closeShared();
}

void XmlGet(benchmark::State& state) {
  const auto keys = keysFor(static_cast<int>(state.range(0)));
  XmlSettings x(benchDir() + "/baseline-get-" + std::to_string(keys.size()) + ".xml");
  // Each of these sets rewrites the file too, but outside the timed loop.
  for (size_t k = 0; k < keys.size(); ++k) x.setInt(keys[k], static_cast<int>(k));
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x.getInt(keys[static_cast<size_t>(i) % keys.size()], -1));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

// 40 keys is the game's own store; 1000 shows how each side grows.
BENCHMARK(StoreSet)->Arg(40)->Arg(1000)->Iterations(kOps)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(XmlSet)->Arg(40)->Arg(1000)->Iterations(kOps)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(StoreGet)->Arg(40)->Arg(1000)->Iterations(kOps)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(XmlGet)->Arg(40)->Arg(1000)->Iterations(kOps)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Prints the usual table, then the store's set rate over the baseline's per key count.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colour codes are left out when the output goes to a pipe or file.
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      // Aggregate rows and failed runs carry no rate to compare.
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      auto it = r.counters.find("items_per_second");
      // Function name and arguments alone give StoreSet/40, without the iteration and real-time
      // suffixes of the full name. A repeated run replaces the earlier rate.
      if (it != r.counters.end()) rates_[r.run_name.function_name + "/" + r.run_name.args] = it->second.value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const char* arg : {"40", "1000"}) {
      // A benchmark left out by a filter reads as 0 here, and the test below then skips the line
      // and the division.
      const double store = rates_[std::string("StoreSet/") + arg];
      const double xml = rates_[std::string("XmlSet/") + arg];
      if (store > 0 && xml > 0) {
        std::printf("sets/s with %s keys: store %.0f, xml rewrite %.0f, store is %.1fx\n", arg, store, xml,
                    store / xml);
      }
    }
  }

 private:
  std::map<std::string, double> rates_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing.
  std::filesystem::remove_all(benchDir(), ec);
  return 0;
}
