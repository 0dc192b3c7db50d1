// Input scripts: one command per line, run against the running scene.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace petal {
class Node;
}

namespace host {

struct ScriptLine {
  int number = 0;
  std::vector<std::string> words;
  std::string rest;  // the text after the command word, as written
};

// Splits a script into commands. On a syntax error returns false with "line N: ...".
bool parseScript(const std::string& text, std::vector<ScriptLine>& out, std::string& error);

// Finds a node by path "a/b/c" in the running scene (c with ancestor b with ancestor a).
petal::Node* findNodePath(petal::Node* root, const std::string& path);

// Longest run one command may ask for: about a year of game time at 30 frames a second.
constexpr long kMaxScriptFrames = 1'000'000'000;
// Largest distance a point or radius may have, in design units (keeps it a float).
constexpr double kMaxScriptUnits = 1e6;

// The frames `wait S` runs: S seconds rounded up to whole frames of `interval`
// (a hair under a whole frame counts as that frame). Not range-checked.
double waitFrames(double seconds, float interval);

class ScriptRunner {
 public:
  struct Hooks {
    std::function<void()> frame;                          // advance one frame
    std::function<bool(const std::string&)> shot;         // draw at 640 x 960 into a PNG
    std::function<void(const std::string&)> hostMessage;  // the incoming host entry point
  };
  explicit ScriptRunner(Hooks hooks);
  // Runs every command. Returns the exit status: 0 done or quit, 2 bad script, 4 failed step.
  // `stopped` tells the runner the game ended on its own (it then stops early).
  int run(const std::vector<ScriptLine>& lines, const std::function<bool()>& stopped);
  const std::string& error() const { return error_; }

 private:
  // 0 and the point, or the exit status: 2 for a malformed point, 4 for a node not found.
  int target(const ScriptLine& l, const std::string& word, petal::Vec2& p);
  void touch(char kind, petal::Vec2 p);
  void frames(long n, const std::function<bool()>& stopped);
  Hooks hooks_;
  std::string error_;
  petal::Vec2 finger_;
};

}  // namespace host
