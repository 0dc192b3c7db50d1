// Helpers shared by the game's unit tests: a temporary folder, a trace recorder,
// and a fresh engine state per test.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/trace.h"

namespace testsupport {

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/vr_test.XXXXXX";
    char* d = mkdtemp(tmpl);
    path_ = d ? d : "/tmp";
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct Event {
  std::string ev;
  petal::TraceFields fields;
  std::string field(const std::string& name) const {
    for (const auto& [k, v] : fields)
      if (k == name) return v;
    return "<absent>";
  }
};

// Records every trace event while it lives.
class TraceRecorder {
 public:
  TraceRecorder() {
    petal::Trace::setWatcher([this](std::string_view ev, const petal::TraceFields& f) {
      std::lock_guard<std::mutex> g(lock_);
      events_.push_back({std::string(ev), f});
    });
  }
  ~TraceRecorder() { petal::Trace::setWatcher(nullptr); }
  std::vector<Event> events() const {
    std::lock_guard<std::mutex> g(lock_);
    return events_;
  }
  std::vector<Event> of(const std::string& ev) const {
    std::vector<Event> out;
    for (auto& e : events())
      if (e.ev == ev) out.push_back(e);
    return out;
  }
  // The `text` of every host-out event, in order.
  std::vector<std::string> hostOut() const {
    std::vector<std::string> out;
    for (auto& e : of("host-out")) out.push_back(e.field("text"));
    return out;
  }
  std::vector<std::string> logs() const {
    std::vector<std::string> out;
    for (auto& e : of("log")) out.push_back(e.field("text"));
    return out;
  }
  void clear() {
    std::lock_guard<std::mutex> g(lock_);
    events_.clear();
  }

 private:
  mutable std::mutex lock_;
  std::vector<Event> events_;
};

}  // namespace testsupport
