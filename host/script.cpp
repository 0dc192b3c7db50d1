/*
 * Turns the text of an input script into commands and plays them in order against the running
 * scene. `parseScript` cuts the text into numbered lines of words without judging the commands;
 * `ScriptRunner::run` then picks the action by the first word, turns targets into points and sends
 * input to the dispatcher. Game time moves only when the runner calls its frame hook, so input
 * goes out first and the next frame sees it. A failing step leaves its text in `error_` and its
 * status, 2 or 4, ends the run. A trace watcher gathers events for `until` while the run lasts.
 */
#include "host/script.h"

#include <jansson.h>

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <sstream>

#include "engine/director.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/trace.h"

namespace host {

using petal::Vec2;

namespace {

// Reads one double-quoted word with JSON escapes starting at s[i] == '"'.
bool readQuoted(const std::string& s, size_t& i, std::string& out) {
  // An escaped character is skipped, so \" does not end the word. The JSON parser then decodes the
  // literal, quotes included. On failure `i` stays where it was.
  size_t j = i + 1;
  bool esc = false;
  for (; j < s.size(); ++j) {
    if (esc) {
      esc = false;
      continue;
    }
    if (s[j] == '\\') esc = true;
    if (s[j] == '"') break;
  }
  if (j >= s.size()) return false;
  std::string lit = s.substr(i, j - i + 1);
  json_error_t err;
  json_t* v = json_loads(lit.c_str(), JSON_DECODE_ANY, &err);
  if (!v || !json_is_string(v)) {
    if (v) json_decref(v);
    return false;
  }
  // Copied out before the decref, which may free the string.
  out.assign(json_string_value(v), json_string_length(v));
  json_decref(v);
  // Just past the closing quote; no blank is required there, so "a"b reads as two words, a and b.
  i = j + 1;
  return true;
}

// True only when the whole word is one finite number: 12px, inf and 1e999 are refused. The empty
// check is needed because strtod stops at the terminator of an empty string too. `v` is written
// even on failure.
bool number(const std::string& w, double& v) {
  char* end = nullptr;
  v = std::strtod(w.c_str(), &end);
  return !w.empty() && *end == '\0' && std::isfinite(v);
}

// A coordinate or radius in design units.
bool units(const std::string& w, double& v) { return number(w, v) && std::fabs(v) <= kMaxScriptUnits; }

}  // namespace

// Appends to `out`, so lines before a bad one stay there when it returns false. Each stored line
// has at least one word, which `run` relies on when it reads `w[0]`.
bool parseScript(const std::string& text, std::vector<ScriptLine>& out, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so error messages match the line numbers an editor shows.
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] == '#') continue;
    ScriptLine sl;
    sl.number = n;
    while (i < line.size()) {
      if (line[i] == ' ' || line[i] == '\t') {
        ++i;
        continue;
      }
      // One word is stored and `i` is at the start of the second, so `rest` keeps the raw text
      // from there, with quotes and inner blanks.
      if (sl.words.size() == 1) sl.rest = line.substr(i);
      std::string w;
      if (line[i] == '"') {
        if (!readQuoted(line, i, w)) {
          error = "line " + std::to_string(n) + ": bad quoted word";
          return false;
        }
      } else {
        // A quote inside a bare word is an ordinary character: a="b c" splits at the blank. Quote
        // the whole word to keep it together, as in "a=b c".
        size_t j = line.find_first_of(" \t", i);
        if (j == std::string::npos) j = line.size();
        w = line.substr(i, j - i);
        i = j;
      }
      sl.words.push_back(std::move(w));
    }
    out.push_back(std::move(sl));
  }
  return true;
}

namespace {
// Gives at least one part, which `matches` needs for `back()`. A trailing slash adds an empty last
// part: "a/" becomes "a" and "".
void splitPath(const std::string& path, std::vector<std::string>& parts) {
  size_t s = 0;
  while (s <= path.size()) {
    size_t e = path.find('/', s);
    if (e == std::string::npos) e = path.size();
    parts.push_back(path.substr(s, e - s));
    s = e + 1;
  }
}

bool matches(petal::Node* n, const std::vector<std::string>& parts) {
  if (n->name() != parts.back()) return false;
  // Each earlier part must name an ancestor, in order going up.
  int k = static_cast<int>(parts.size()) - 2;
  // Levels may be skipped: for a/c, a node c under b under a matches, since b is passed over and a
  // brings `k` to -1. A path of one part starts at -1 and needs no ancestor.
  for (petal::Node* a = n->parent(); a && k >= 0; a = a->parent())
    if (a->name() == parts[static_cast<size_t>(k)]) --k;
  return k < 0;
}

// Depth first, a node before its children, so among several matches the first one reached wins.
petal::Node* walk(petal::Node* n, const std::vector<std::string>& parts) {
  if (matches(n, parts)) return n;
  for (petal::Node* c : n->children())
    if (petal::Node* f = walk(c, parts)) return f;
  return nullptr;
}
}  // namespace

petal::Node* findNodePath(petal::Node* root, const std::string& path) {
  if (!root || path.empty()) return nullptr;
  std::vector<std::string> parts;
  splitPath(path, parts);
  return walk(root, parts);
}

// At 1/30 s a wait of 0.05 s is about 1.5 frames and gives 2. The small subtraction keeps float
// error, such as 3.0000005, from costing a fourth frame; zero seconds stays zero frames.
double waitFrames(double seconds, float interval) {
  return std::ceil(seconds / static_cast<double>(interval) - 1e-6);
}

ScriptRunner::ScriptRunner(Hooks hooks) : hooks_(std::move(hooks)) {}

// A word starting with @ is a literal point, so @10,20 gives (10, 20); anything else is a node
// path. `p` is set only on success.
int ScriptRunner::target(const ScriptLine& l, const std::string& word, Vec2& p) {
  if (!word.empty() && word[0] == '@') {
    auto comma = word.find(',');
    double x = 0, y = 0;
    if (comma == std::string::npos || !units(word.substr(1, comma - 1), x) || !units(word.substr(comma + 1), y)) {
      error_ = "line " + std::to_string(l.number) + ": bad point " + word;
      return 2;  // a mistake in the script, not a failed step
    }
    p = {static_cast<float>(x), static_cast<float>(y)};
    return 0;
  }
  petal::Node* n = findNodePath(petal::Director::get().runningScene(), word);
  if (!n) {
    error_ = "line " + std::to_string(l.number) + ": no node " + word;
    return 4;
  }
  // The centre at this moment; a node that moves later is not followed.
  p = n->worldBox().center();
  return 0;
}

// One event, then one frame, so each call costs the script a frame.
void ScriptRunner::touch(char kind, Vec2 p) {
  auto& d = petal::Dispatcher::get();
  switch (kind) {
    case 'd': d.touchDown(0, p); break;
    case 'm': d.touchMove(0, p); break;
    case 'u': d.touchUp(0, p); break;
    case 'c': d.touchCancel(0, p); break;
  }
  finger_ = p;
  hooks_.frame();
}

void ScriptRunner::frames(long n, const std::function<bool()>& stopped) {
  for (long i = 0; i < n && !stopped(); ++i) hooks_.frame();
}

int ScriptRunner::run(const std::vector<ScriptLine>& lines, const std::function<bool()>& stopped) {
  const float interval = petal::Director::get().frameInterval();
  // Events seen by the trace, for `until`.
  struct Seen {
    std::string ev;
    petal::TraceFields fields;
  };
  // Shared with the watcher, so list and lock live as long as the watcher does; the lock covers
  // events traced from another thread.
  auto seen = std::make_shared<std::vector<Seen>>();
  auto seenLock = std::make_shared<std::mutex>();
  petal::Trace::setWatcher([seen, seenLock](std::string_view ev, const petal::TraceFields& f) {
    std::lock_guard<std::mutex> g(*seenLock);
    seen->push_back({std::string(ev), f});
  });
  // Removes the watcher on every way out of `run`, early returns included.
  struct Unwatch {
    ~Unwatch() { petal::Trace::setWatcher(nullptr); }
  } unwatch;

  auto bad = [&](const ScriptLine& l, const std::string& why) {
    error_ = "line " + std::to_string(l.number) + ": " + why;
    return 2;
  };
  // Counts and durations become frame counts; anything beyond kMaxScriptFrames (or not
  // finite) is a mistake in the script, refused before any conversion to an integer.
  auto frameCount = [&](const std::string& word, double min, long& n) {
    // The minimum is checked before the fraction is cut off: 2.7 counts as 2. `n` keeps its old
    // value on failure, which preserves the callers' defaults.
    double v = 0;
    if (!number(word, v) || v < min || v > static_cast<double>(kMaxScriptFrames)) return false;
    n = static_cast<long>(v);
    return true;
  };
  auto secondsToFrames = [&](const std::string& word, long& n) {
    double v = 0;
    if (!number(word, v) || v < 0) return false;
    // A huge wait may overflow to infinity here, and the limit below still refuses it.
    const double f = waitFrames(v, interval);
    if (f > static_cast<double>(kMaxScriptFrames)) return false;
    n = static_cast<long>(f);
    return true;
  };
  const std::string range = " (up to " + std::to_string(kMaxScriptFrames) + " frames)";

  for (const auto& l : lines) {
    if (stopped()) return 0;
    const auto& w = l.words;
    const std::string& cmd = w[0];
    auto arg = [&](size_t i) -> const std::string& {
      static const std::string none;
      return i < w.size() ? w[i] : none;
    };
    Vec2 a, b;
    long n = 0;
    if (cmd == "wait") {
      if (w.size() != 2 || !secondsToFrames(w[1], n)) return bad(l, "wait takes seconds" + range);
      frames(n, stopped);
    } else if (cmd == "frames") {
      if (w.size() != 2 || !frameCount(w[1], 0, n)) return bad(l, "frames takes a count" + range);
      frames(n, stopped);
    } else if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "cancel" || cmd == "tap" ||
               cmd == "release") {
      if (w.size() != 2) return bad(l, cmd + " takes one target");
      if (int s = target(l, w[1], a)) return s;
      if (cmd == "tap") {
        touch('d', a);
        touch('u', a);
      } else if (cmd == "release" || cmd == "up") {
        touch('u', a);
      } else {
        touch(cmd == "down" ? 'd' : cmd == "move" ? 'm' : 'c', a);
      }
    } else if (cmd == "drag" || cmd == "hold") {
      long steps = 10;
      if (w.size() != 3 && !(w.size() == 5 && w[3] == "steps")) return bad(l, cmd + " takes A B [steps N]");
      if (w.size() == 5) {
        if (!frameCount(w[4], 1, steps)) return bad(l, "steps takes a count" + range);
      }
      // Both ends are resolved before the touch goes down, so a bad B leaves no finger pressed and
      // frames run by the drag cannot shift it.
      if (int s = target(l, w[1], a)) return s;
      if (int s = target(l, w[2], b)) return s;
      touch('d', a);
      for (long i = 1; i <= steps; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(steps);
        // From (0,0) to (100,0) in 10 steps the first move is at (10,0). The last uses `b` itself,
        // so rounding cannot miss the end.
        touch('m', i == steps ? b : Vec2{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f});
      }
      // `hold` leaves the finger down for a later `up` or `release`.
      if (cmd == "drag") touch('u', b);
    } else if (cmd == "rub") {
      long moves = 50;
      double radius = 6;
      if (w.size() < 2) return bad(l, "rub takes a target");
      for (size_t i = 2; i < w.size(); i += 2) {
        // A missing value becomes an empty word, which the number check refuses.
        const std::string value = i + 1 < w.size() ? w[i + 1] : std::string();
        if (w[i] == "moves" && frameCount(value, 0, moves)) continue;
        if (w[i] == "radius" && units(value, radius)) continue;
        return bad(l, "rub takes [moves N] [radius R]" + range);
      }
      if (int s = target(l, w[1], a)) return s;
      float r = static_cast<float>(radius);
      // Moves only, with no down or up. At x 100 and radius 6 it goes 106, 94, 106, one frame
      // each.
      for (long i = 0; i < moves && !stopped(); ++i) touch('m', i % 2 == 0 ? Vec2{a.x + r, a.y} : Vec2{a.x - r, a.y});
    } else if (cmd == "key") {
      if (arg(1) != "back" || w.size() != 2) return bad(l, "key takes back");
      petal::Dispatcher::get().keyReleased(petal::Key::Back);
      hooks_.frame();
    } else if (cmd == "host") {
      if (w.size() < 2) return bad(l, "host takes a JSON text");
      // A JSON object may be written as it is, spaces and all, or as one quoted word.
      std::string text = (l.rest.size() && l.rest[0] == '{') ? l.rest : w[1];
      // This hook may be left empty; `frame` and `shot` are called unchecked and must be set.
      if (hooks_.hostMessage) hooks_.hostMessage(text);
      hooks_.frame();
    } else if (cmd == "until") {
      if (w.size() < 2) return bad(l, "until takes an event kind");
      long limit = 0;
      secondsToFrames("60", limit);  // the default max
      std::vector<std::pair<std::string, std::string>> want;
      for (size_t i = 2; i < w.size(); ++i) {
        if (w[i] == "max") {
          if (i + 1 >= w.size() || !secondsToFrames(w[i + 1], limit)) return bad(l, "max takes seconds" + range);
          ++i;
          continue;
        }
        // Split at the first equals sign, so a=b=c asks for field a with value b=c.
        auto eq = w[i].find('=');
        if (eq == std::string::npos) return bad(l, "until takes FIELD=VALUE");
        want.emplace_back(w[i].substr(0, eq), w[i].substr(eq + 1));
      }
      {
        // Events from earlier commands are dropped: only what is traced from here on can satisfy
        // this `until`.
        std::lock_guard<std::mutex> g(*seenLock);
        seen->clear();
      }
      // One single event must carry all the wanted pairs; they are not collected across events.
      // With no pairs the kind alone is enough.
      auto met = [&] {
        std::lock_guard<std::mutex> g(*seenLock);
        for (const auto& s : *seen) {
          if (s.ev != w[1]) continue;
          bool all = true;
          for (const auto& [k, val] : want) {
            bool found = false;
            for (const auto& [fk, fv] : s.fields)
              if (fk == k && fv == val) found = true;
            all = all && found;
          }
          if (all) return true;
        }
        return false;
      };
      long waited = 0;
      while (!met()) {
        // The run ending on its own (quit, --max-time, the game's exit) is not a failed step.
        if (stopped()) return 0;
        // Runs exactly `limit` frames at most, and checks once more after the last. With a limit
        // of 2, two frames pass and the third check fails the step.
        if (waited++ >= limit) {
          error_ = "line " + std::to_string(l.number) + ": until " + l.rest + " not met";
          return 4;
        }
        hooks_.frame();
      }
    } else if (cmd == "shot") {
      if (w.size() != 2) return bad(l, "shot takes a file");
      if (!hooks_.shot(w[1])) {
        error_ = "line " + std::to_string(l.number) + ": cannot write " + w[1];
        return 4;
      }
    } else if (cmd == "probe") {
      if (w.size() != 2) return bad(l, "probe takes a target");
      petal::Node* n = nullptr;
      if (!w[1].empty() && w[1][0] == '@') {
        // A word starting with @ can fail only as malformed, hence the fixed 2.
        if (target(l, w[1], a)) return 2;
        petal::Trace::event("probe", {{"target", w[1]}, {"found", false}, {"x", a.x}, {"y", a.y}});
        continue;
      }
      n = findNodePath(petal::Director::get().runningScene(), w[1]);
      // A missing node is an answer, not a failed step: it is traced and the script goes on.
      if (!n) {
        petal::Trace::event("probe", {{"target", w[1]}, {"found", false}});
        continue;
      }
      petal::Rect box = n->worldBox();
      // Hidden if the node or any ancestor is hidden; opacity is reported apart and does not
      // count.
      bool shown = true;
      for (petal::Node* p = n; p; p = p->parent()) shown = shown && p->visible();
      petal::Trace::event("probe", {{"target", w[1]},
                                    {"found", true},
                                    {"x", box.center().x},
                                    {"y", box.center().y},
                                    {"px", n->position().x},
                                    {"py", n->position().y},
                                    {"sx", n->scaleX()},
                                    {"sy", n->scaleY()},
                                    {"rot", n->rotation()},
                                    {"opacity", static_cast<int>(n->opacity())},
                                    {"visible", shown},
                                    {"w", box.size.w},
                                    {"h", box.size.h}});
    } else if (cmd == "quit") {
      return 0;
    } else {
      // Found only when the line is reached, so the commands before it have already run.
      return bad(l, "unknown command " + cmd);
    }
  }
  return 0;
}

}  // namespace host
