/*
 * Cuts the two promotion feeds into fixed tables of strings and reads single fields as numbers or
 * picture addresses. Both parsers work on text alone and judge nothing: missing parts stay empty,
 * surplus parts are dropped, and it is left to the caller to pass a field on to `feedInt` or
 * `feedPictureAddress`.
 */
#include "promotion/PromotionFeeds.h"

#include <charconv>
#include <cstddef>
#include <limits>

#include "engine/url.h"

namespace {

// Both counts must match the array sizes in the header, since they bound the writes.
constexpr std::size_t kExitSlots = 14;
constexpr std::size_t kPortraitFields = 9;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimBlanks(std::string_view v) {
  while (!v.empty() && isBlank(v.front())) v.remove_prefix(1);
  while (!v.empty() && isBlank(v.back())) v.remove_suffix(1);
  return v;
}

// Drops everything up to and including the first `marker`, as long as there is one.
void dropThroughLast(std::string& s, std::string_view marker) {
  for (std::size_t at = s.find(marker); at != std::string::npos; at = s.find(marker)) {
    s.erase(0, at + marker.size());
  }
}

}  // namespace

ExitSlots parseExitFeed(std::string_view text) {
  ExitSlots out;
  std::string* s = out.e;
  // Split at commas; the last slot takes the rest only up to its own comma, so
  // parts past the 14th are dropped instead of written past the table.
  std::size_t i = 0;
  std::string_view t = text;
  for (std::size_t comma = t.find(','); comma != std::string_view::npos && i < kExitSlots; comma = t.find(',')) {
    s[i++] = std::string(t.substr(0, comma));
    t.remove_prefix(comma + 1);
  }
  if (i < kExitSlots) s[i] = std::string(t);

  // Copied after the split, so these replace whatever the feed's own 11th and 12th parts held.
  s[10] = s[1];
  s[11] = s[2];

  dropThroughLast(s[0], "<ids>");
  s[9] = s[0];

  constexpr std::string_view kIdsEnd = "</ids>";
  // Only the first end marker fills e[12]; later ones just shorten e[3]. "D</ids><img>U</img>"
  // gives e[12] = "D" and leaves "<img>U</img>".
  bool first = true;
  for (std::size_t at = s[3].find(kIdsEnd); at != std::string::npos; at = s[3].find(kIdsEnd)) {
    if (first) s[12] = s[3].substr(0, at);
    first = false;
    s[3].erase(0, at + kIdsEnd.size());
  }

  dropThroughLast(s[3], "<img>");

  constexpr std::string_view kImgEnd = "</img>";
  for (std::size_t at = s[3].find(kImgEnd); at != std::string::npos; at = s[3].find(kImgEnd)) {
    // Overwritten on each pass, so the last stretch wins: "U</img>V</img>" ends with "V".
    s[13] = s[3].substr(0, at);
    s[3].erase(0, at + kImgEnd.size());
  }
  return out;
}

PortraitFields parsePortraitFeed(std::string_view text) {
  PortraitFields out;
  std::string_view t = text;
  for (std::size_t i = 0; i < kPortraitFields; ++i) {
    std::size_t bar = t.find('|');
    std::string_view field = t.substr(0, bar);
    std::size_t eq = field.rfind('=');
    out.p[i] = std::string(eq == std::string_view::npos ? field : field.substr(eq + 1));
    // Without this stop, `bar + 1` would wrap to 0, nothing would be removed and the last field
    // would fill the remaining slots.
    if (bar == std::string_view::npos) break;
    t.remove_prefix(bar + 1);
  }
  return out;
}

int feedInt(std::string_view value, int fallback) {
  std::string_view v = trimBlanks(value);
  // One sign at most: from_chars takes "-" itself, so after a "+" only a digit may follow.
  if (!v.empty() && v.front() == '+') {
    v.remove_prefix(1);
    // Turns down "+-5", which from_chars would otherwise read as -5.
    if (v.empty() || v.front() < '0' || v.front() > '9') return fallback;
  }
  int n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n, 10);
  // The whole text must be used up: " 12 " gives 12 after trimming, but "5s" stops at the "s" and
  // gives the fallback.
  if (ec != std::errc() || end != v.data() + v.size()) return fallback;
  return n;
}

std::string feedPictureAddress(std::string_view value) {
  std::string_view v = trimBlanks(value);
  return petal::isWebUrl(v) ? std::string(v) : std::string();
}

std::string feedPictureRefusal(std::string_view value) {
  std::string_view v = trimBlanks(value);
  if (v.empty()) return {};
  std::string why = petal::webUrlRefusal(v);
  if (why.empty()) return {};
  std::string shown = petal::urlWithoutCredentials(v);
  // With no printable address the reason stands alone.
  return shown.empty() ? why : why + ": " + shown;
}
