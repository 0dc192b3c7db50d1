/*
 * Builds each trace event as one JSON line and sends it to an output file or standard output, and
 * to a watcher callback. Values are turned into text when a TraceValue is constructed, so
 * Trace::event only decides whether that text needs quoting. Output, clock and watcher are shared
 * globals behind one mutex. Failed lookups and log lines go through the same event path, and in
 * strict mode a failed lookup also ends the process.
 */
#include "engine/trace.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace petal {

namespace {
// Not recursive: a function holding it must not call another Trace function, and neither may a
// watcher, which runs while it is held.
std::mutex gLock;
FILE* gOut = nullptr;
// True only for a file opened here, so standard output is flushed but never closed.
bool gOwnsFile = false;
double gTime = 0.0;
Trace::Watcher gWatcher;
bool gStrict = false;
}  // namespace

TraceValue::TraceValue(double v) : kind_(Kind::Number) {
  if (!std::isfinite(v)) {
    kind_ = Kind::Raw;
    // JSON has no NaN or infinity. Kind::Raw makes event() write null without quotes.
    text_ = "null";
    return;
  }
  char buf[64];
  // Short but exact enough for design units and seconds.
  std::snprintf(buf, sizeof buf, "%.6g", v);
  text_ = buf;
}

TraceValue TraceValue::raw(std::string json) { return TraceValue(Kind::Raw, std::move(json)); }

namespace {

// Length of the well-formed UTF-8 sequence at the start of `s`, 0 if there is none
// (stray continuation byte, overlong form, surrogate, past U+10FFFF, cut short).
std::size_t utf8SequenceLength(std::string_view s) {
  // Reads s[0] unchecked, so `s` must not be empty; the loop in jsonQuote ensures that.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b0 = byte(0);
  if (b0 < 0x80) return 1;
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xbf;  // allowed range of the second byte
  // 0xc0 and 0xc1 could only start overlong forms, so two-byte sequences begin at 0xc2.
  if (b0 >= 0xc2 && b0 <= 0xdf) {
    n = 2;
  } else if (b0 >= 0xe0 && b0 <= 0xef) {
    n = 3;
    // The second byte alone settles the special cases: e0 80 is overlong, ed a0 starts a
    // surrogate, f0 80 is overlong and f4 90 lies past U+10FFFF.
    if (b0 == 0xe0) lo = 0xa0;
    if (b0 == 0xed) hi = 0x9f;
  } else if (b0 >= 0xf0 && b0 <= 0xf4) {
    n = 4;
    if (b0 == 0xf0) lo = 0x90;
    if (b0 == 0xf4) hi = 0x8f;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  if (byte(1) < lo || byte(1) > hi) return 0;
  for (std::size_t i = 2; i < n; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  }
  return n;
}

}  // namespace

std::string jsonQuote(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out.push_back('"');
  while (!s.empty()) {
    const unsigned char c = static_cast<unsigned char>(s.front());
    const std::size_t n = utf8SequenceLength(s);
    if (n == 0) {
      // Outside text (a feed) may hold any bytes; a trace line must stay valid JSON.
      out += "\\ufffd";
      s.remove_prefix(1);
      continue;
    }
    if (n > 1) {
      out.append(s.data(), n);
      s.remove_prefix(n);
      continue;
    }
    s.remove_prefix(1);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
  return out;
}

bool Trace::open(const std::string& path) {
  std::lock_guard<std::mutex> g(gLock);
  // The previous file is closed before the new one is tried, so a failed open leaves no output at
  // all.
  if (gOut && gOwnsFile) std::fclose(gOut);
  gOut = nullptr;
  gOwnsFile = false;
  if (path == "-") {
    gOut = stdout;
    return true;
  }
  gOut = std::fopen(path.c_str(), "w");
  gOwnsFile = gOut != nullptr;
  return gOut != nullptr;
}

void Trace::close() {
  std::lock_guard<std::mutex> g(gLock);
  if (gOut) std::fflush(gOut);
  if (gOut && gOwnsFile) std::fclose(gOut);
  gOut = nullptr;
  gOwnsFile = false;
}

void Trace::setTime(double seconds) {
  std::lock_guard<std::mutex> g(gLock);
  gTime = seconds;
}

double Trace::time() {
  std::lock_guard<std::mutex> g(gLock);
  return gTime;
}

bool Trace::active() {
  std::lock_guard<std::mutex> g(gLock);
  return gOut != nullptr || static_cast<bool>(gWatcher);
}

void Trace::setWatcher(Watcher w) {
  std::lock_guard<std::mutex> g(gLock);
  gWatcher = std::move(w);
}

void Trace::event(std::string_view ev, std::initializer_list<std::pair<std::string_view, TraceValue>> fields) {
  std::lock_guard<std::mutex> g(gLock);
  if (!gOut && !gWatcher) return;
  if (gOut) {
    std::string line;
    line.reserve(96);
    char tbuf[48];
    std::snprintf(tbuf, sizeof tbuf, "{\"t\":%.3f,\"ev\":", gTime);
    line += tbuf;
    line += jsonQuote(ev);
    for (const auto& [key, value] : fields) {
      line.push_back(',');
      line += jsonQuote(key);
      line.push_back(':');
      // Only Text is quoted; the other kinds already hold JSON, so status 3 becomes "status":3.
      if (value.kind() == TraceValue::Kind::Text) {
        line += jsonQuote(value.text());
      } else {
        line += value.text();
      }
    }
    line += "}\n";
    std::fwrite(line.data(), 1, line.size(), gOut);
    std::fflush(gOut);
  }
  if (gWatcher) {
    TraceFields texts;
    texts.reserve(fields.size());
    // The watcher gets the plain text, without quotes or escapes.
    for (const auto& [key, value] : fields) texts.emplace_back(std::string(key), value.text());
    gWatcher(ev, texts);
  }
}

void setStrict(bool s) { gStrict = s; }
bool strict() { return gStrict; }

void reportMissing(MissingKind kind, std::string_view name, std::string_view where) {
  const char* k = kind == MissingKind::Asset ? "asset" : kind == MissingKind::Node ? "node" : "anim";
  Trace::event("missing", {{"kind", k}, {"name", name}, {"where", where}});
  if (gStrict) {
    Trace::event("exit", {{"status", 3}});
    // _Exit runs no destructors or exit handlers, so the trace and stderr are flushed explicitly
    // first.
    Trace::close();
    std::fprintf(stderr, "strict: missing %s \"%.*s\" (%.*s)\n", k, static_cast<int>(name.size()), name.data(),
                 static_cast<int>(where.size()), where.data());
    std::fflush(stderr);
    std::_Exit(3);
  }
}

void logLine(std::string_view text) { Trace::event("log", {{"text", text}}); }

void logf(const char* fmt, ...) {
  if (!Trace::active()) return;
  va_list ap;
  va_start(ap, fmt);
  char buf[512];
  int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  if (n < 0) return;
  // vsnprintf returns the full length even when it cuts the text: for 600 characters, n is 600 but
  // buf holds 511.
  logLine(std::string_view(buf, std::min(static_cast<size_t>(n), sizeof buf - 1)));
}

std::string format(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  char buf[512];
  int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof buf) return std::string(buf, static_cast<size_t>(n));
  std::string big(static_cast<size_t>(n) + 1, '\0');
  // The first vsnprintf used up `ap`, so it is started again. A 600-character result needs 601
  // bytes for the terminator, which the resize then removes.
  va_start(ap, fmt);
  std::vsnprintf(big.data(), big.size(), fmt, ap);
  va_end(ap);
  big.resize(static_cast<size_t>(n));
  return big;
}

}  // namespace petal
