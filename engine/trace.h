// Event trace: one JSON object per line, written where the effect happens.
// Also feeds the script runner, which waits on events with `until`.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace petal {

// One field value of a trace event.
class TraceValue {
 public:
  enum class Kind { Text, Int, Number, Bool, Raw };
  TraceValue(const char* s) : kind_(Kind::Text), text_(s ? s : "") {}
  TraceValue(std::string_view s) : kind_(Kind::Text), text_(s) {}
  TraceValue(const std::string& s) : kind_(Kind::Text), text_(s) {}
  TraceValue(bool b) : kind_(Kind::Bool), text_(b ? "true" : "false") {}
  TraceValue(int v) : kind_(Kind::Int), text_(std::to_string(v)) {}
  TraceValue(unsigned v) : kind_(Kind::Int), text_(std::to_string(v)) {}
  TraceValue(long v) : kind_(Kind::Int), text_(std::to_string(v)) {}
  TraceValue(long long v) : kind_(Kind::Int), text_(std::to_string(v)) {}
  TraceValue(unsigned long v) : kind_(Kind::Int), text_(std::to_string(v)) {}
  TraceValue(double v);
  TraceValue(float v) : TraceValue(static_cast<double>(v)) {}
  // A JSON text embedded as it is (it must be valid JSON).
  static TraceValue raw(std::string json);

  Kind kind() const { return kind_; }
  // The value as text, as `until FIELD=VALUE` compares it.
  const std::string& text() const { return text_; }

 private:
  TraceValue(Kind k, std::string t) : kind_(k), text_(std::move(t)) {}
  Kind kind_;
  std::string text_;
};

using TraceFields = std::vector<std::pair<std::string, std::string>>;

class Trace {
 public:
  // "-" writes to standard output; anything else is a file path. Returns false if it cannot be opened.
  static bool open(const std::string& path);
  static void close();
  // Game time written as "t", set by the frame loop (seconds).
  static void setTime(double seconds);
  static double time();
  // Writes one event (thread-safe; every line flushed).
  static void event(std::string_view ev, std::initializer_list<std::pair<std::string_view, TraceValue>> fields = {});
  // Watcher for every event (the script runner's `until`); called on the writing thread under the trace lock.
  using Watcher = std::function<void(std::string_view ev, const TraceFields& fields)>;
  static void setWatcher(Watcher w);
  // True when an event would go anywhere (a file or a watcher); lets hot paths skip formatting.
  static bool active();
};

// Quotes a text as a JSON string (with escapes). Well-formed UTF-8 is kept as it is;
// every byte that is not part of it becomes U+FFFD, so the result is always valid JSON.
std::string jsonQuote(std::string_view s);

// A failed lookup: traced as `missing`; in strict mode the run ends with status 3 right after.
enum class MissingKind { Asset, Node, Anim };
void reportMissing(MissingKind kind, std::string_view name, std::string_view where);
void setStrict(bool strict);
bool strict();

// The game's own log lines: traced as `log` and printed on standard error in debug style.
void logLine(std::string_view text);
// printf-style helper for the game's formatted log lines.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Formats and traces a log line only when the trace goes somewhere (no work otherwise).
void logf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace petal
