#include "host/recorder.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "host/script.h"

namespace host {

namespace {

std::string shortest(float v) {
  char buf[32];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  auto r = std::to_chars(buf, buf + sizeof buf, v);  // shortest text that reads back as v
  return std::string(buf, r.ptr);
#else
  // A standard library without to_chars for floats (the browser build's): the fewest
  // significant digits that read back as v.
  for (int digits = 1; digits < 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) return buf;
  }
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
#endif
}

}  // namespace

std::string scriptPoint(petal::Vec2 p) { return "@" + shortest(p.x) + "," + shortest(p.y); }

void InputPacer::push(const PlayerInput& in) {
  if (in.kind == PlayerInput::Kind::Move && !queue_.empty() && queue_.back().kind == PlayerInput::Kind::Move) {
    queue_.back() = in;
    return;
  }
  queue_.push_back(in);
}

std::optional<PlayerInput> InputPacer::next() {
  if (queue_.empty()) return std::nullopt;
  PlayerInput in = queue_.front();
  queue_.pop_front();
  return in;
}

InputRecorder::~InputRecorder() {
  if (file_) std::fclose(file_);
}

bool InputRecorder::open(const std::string& path, const std::string& replay, float frameInterval) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return false;
  interval_ = frameInterval;
  scriptFrames_ = 0;
  line("# Recorded in a window by velvet-rose --record. Replay:");
  line("#   " + replay);
  return true;
}

void InputRecorder::line(const std::string& text) {
  if (!file_) return;
  std::fputs(text.c_str(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);  // a run that is killed still leaves what was played
}

void InputRecorder::advanceTo(std::uint64_t frame) {
  if (frame <= scriptFrames_) return;
  const std::uint64_t n = frame - scriptFrames_;
  scriptFrames_ = frame;
  // Seconds in thousandths read best. Cut down, not rounded: `wait` rounds up to whole
  // frames, so a time a little short of n frames runs exactly n (checked below).
  char seconds[32];
  const double thousandths = std::floor(static_cast<double>(n) * static_cast<double>(interval_) * 1000.0);
  std::snprintf(seconds, sizeof seconds, "%.3f", thousandths / 1000.0);
  if (waitFrames(std::strtod(seconds, nullptr), interval_) == static_cast<double>(n))
    line(std::string("wait ") + seconds);
  else
    line("frames " + std::to_string(n));
}

void InputRecorder::touch(char kind, petal::Vec2 at, std::uint64_t frame) {
  const char* command = kind == 'd' ? "down " : kind == 'm' ? "move " : kind == 'u' ? "up " : "cancel ";
  advanceTo(frame);
  line(command + scriptPoint(at));
  scriptFrames_ = frame + 1;  // each touch command runs one frame
}

void InputRecorder::backKey(std::uint64_t frame) {
  advanceTo(frame);
  line("key back");
  scriptFrames_ = frame + 1;
}

void InputRecorder::finish(std::uint64_t frames) {
  if (!file_) return;
  advanceTo(frames);
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace host
