/*
 * Turns the launch options and promotion ids into the addresses the popups use. A base address
 * loses its trailing slashes before a path is appended, so a path with a leading slash joins with
 * exactly one. An id given to openStorePage is trimmed and then has to pass isPackageName.
 */
#include "promotion/PromotionLinks.h"

#include "app/GameApplication.h"
#include "engine/platform.h"
#include "engine/trace.h"

namespace promo {

namespace {

std::string withoutTrailingSlashes(std::string base) {
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string feedAddress(const char* path) { return withoutTrailingSlashes(game::launchOptions().promoServer) + path; }

std::string privacyPageAddress() { return withoutTrailingSlashes(game::launchOptions().webSite) + "/PrivacyPolicy.php"; }

bool isPackageName(std::string_view id) {
  if (id.empty() || id.size() > kMaxPackageLength) return false;
  int segments = 0;
  bool atSegmentStart = true;
  for (char c : id) {
    if (atSegmentStart) {
      if (!isLetter(c)) return false;
      atSegmentStart = false;
      ++segments;
    } else if (c == '.') {
      atSegmentStart = true;
    } else if (!isLetter(c) && !isDigit(c) && c != '_') {
      return false;
    }
  }
  // The first test refuses an id ending in a dot, the second an id without one: "a.b" passes, "a."
  // and "abc" do not. "a..b" already failed above, as its second dot is no letter.
  return !atSegmentStart && segments >= 2;
}

bool openStorePage(std::string_view id) {
  while (!id.empty() && isBlank(id.front())) id.remove_prefix(1);
  while (!id.empty() && isBlank(id.back())) id.remove_suffix(1);
  if (!isPackageName(id)) {
    petal::logLine("store link refused");
    return false;
  }
  petal::openUrl(std::string(kStorePrefix) + std::string(id));
  return true;
}

}  // namespace promo
