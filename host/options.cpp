#include "host/options.h"

#include <cstdlib>
#include <cstring>

namespace host {

bool parseSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  if (x == std::string::npos) return false;
  char* end = nullptr;
  long a = std::strtol(s.c_str(), &end, 10);
  if (end != s.c_str() + x) return false;
  long b = std::strtol(s.c_str() + x + 1, &end, 10);
  if (*end != '\0' || a <= 0 || b <= 0 || a > 16384 || b > 16384) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

static bool parseNumber(const char* s, double& v) {
  char* end = nullptr;
  v = std::strtod(s, &end);
  return end != s && *end == '\0';
}

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--trace") {
      if (!value(o.trace)) return false;
    } else if (a == "--data") {
      if (!value(o.data)) return false;
    } else if (a == "--assets") {
      if (!value(o.assets)) return false;
    } else if (a == "--promo-server") {
      if (!value(o.promoServer)) return false;
    } else if (a == "--web-site") {
      if (!value(o.webSite)) return false;
    } else if (a == "--start") {
      if (!value(o.start)) return false;
    } else if (a == "--gallery") {
      if (!value(o.gallery)) return false;
    } else if (a == "--strict") {
      o.strict = true;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      char* end = nullptr;
      unsigned long s = std::strtoul(v.c_str(), &end, 10);
      if (*end != '\0' || v.empty()) {
        error = "--seed takes a whole number";
        return false;
      }
      o.seed = static_cast<unsigned>(s);
    } else if (a == "--max-time") {
      double d = 0;
      if (!value(v)) return false;
      if (!parseNumber(v.c_str(), d) || d < 0) {
        error = "--max-time takes seconds";
        return false;
      }
      o.maxTime = d;
    } else if (a == "--window") {
      if (!value(v)) return false;
      if (!parseSize(v, o.windowW, o.windowH)) {
        error = "--window takes WxH";
        return false;
      }
      o.windowGiven = true;
    } else if (a == "--host-banner") {
      if (!value(v)) return false;
      if (v == "none") {
        o.hostBanner.reset();
      } else {
        double d = 0;
        if (!parseNumber(v.c_str(), d) || d < 0) {
          error = "--host-banner takes pixels or none";
          return false;
        }
        o.hostBanner = static_cast<int>(d);
      }
    } else if (a == "--host-interstitial-close") {
      double d = 0;
      if (!value(v)) return false;
      if (!parseNumber(v.c_str(), d) || d < 0) {
        error = "--host-interstitial-close takes seconds";
        return false;
      }
      o.hostInterstitialClose = d;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

}  // namespace host
