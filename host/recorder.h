// Writes what a player does in a window as an input script that replays headless
// to the same frames: each touch or back key becomes its script command, preceded
// by the frames that passed since the last one.
#pragma once
#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>

#include "engine/geometry.h"
#include "engine/input.h"

namespace host {

class InputRecorder {
 public:
  InputRecorder() = default;
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Starts the script at `path`; `replay` is the command line that replays it
  // (written as a comment). False when the file cannot be written.
  bool open(const std::string& path, const std::string& replay, float frameInterval);
  bool recording() const { return file_ != nullptr; }

  // One input handed to the game just before frame `frame` (the number of frames
  // already run) ticks. At most one per frame, as a script runs them.
  // kind: 'd' down, 'm' move, 'u' up, 'c' cancel; `at` in design units.
  void touch(char kind, petal::Vec2 at, std::uint64_t frame);
  void backKey(std::uint64_t frame);
  // The run ended after `frames` frames: the frames since the last input, then the file is closed.
  void finish(std::uint64_t frames);

 private:
  void advanceTo(std::uint64_t frame);
  void line(const std::string& text);
  std::FILE* file_ = nullptr;
  float interval_ = 1.0f / 30.0f;
  std::uint64_t scriptFrames_ = 0;  // frames the script has run so far
};

// One thing the player did: a touch (the mouse as one finger) or a key.
struct PlayerInput {
  enum class Kind { Down, Move, Up, Key } kind = Kind::Move;
  petal::Vec2 at;                     // touches, design units
  petal::Key key = petal::Key::Back;  // keys
};

// Holds the player's input so the game gets at most one of it per frame, as it does
// from a script. Moves that pile up between frames count as the last of them.
class InputPacer {
 public:
  void push(const PlayerInput& in);
  std::optional<PlayerInput> next();
  bool empty() const { return queue_.empty(); }

 private:
  std::deque<PlayerInput> queue_;
};

// The script text of a point: the shortest decimals that read back as the same floats.
std::string scriptPoint(petal::Vec2 p);

}  // namespace host
