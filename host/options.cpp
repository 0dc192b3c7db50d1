/*
 * Fills an Options from the command line and decides whether the game runs at all. parseOptions
 * first registers the options with CLI11, binding plain values to fields directly and sending
 * sizes and banner heights through callbacks, then parses once. Bad values surface as CLI11
 * exceptions, which are turned into a message and an exit status at the end. A field whose option
 * is absent keeps the value the caller gave it.
 */
#include "host/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>

namespace host {

namespace {

// At the limit in both directions a frame has 268,435,456 pixels, and four bytes for each still
// fit a signed 32-bit int; twice this limit would not.
constexpr int kMaxPixels = 16384;  // larger than any screen; keeps every size product in an int

// Whole numbers in plain decimal ("010" is ten, not eight; no sign, no hex).
const CLI::Validator kDecimal(
    [](std::string& s) {
      // A validator answers with an empty string to accept and with the error text to refuse.
      // Refusing the empty string first also keeps size() - 1 below from wrapping round.
      if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return std::string("takes a whole number");
      // The min keeps one digit when there are only zeros: "010" becomes "10" and "000" becomes
      // "0".
      s.erase(0, std::min(s.find_first_not_of('0'), s.size() - 1));  // the converter would read a leading 0 as octal
      return std::string();
    },
    "", "decimal");

// Seconds: a finite number, not negative (nan and inf are refused).
const CLI::Validator kSeconds(
    [](std::string& s) {
      char* end = nullptr;
      const double v = std::strtod(s.c_str(), &end);
      // The empty string needs its own test, because strtod reads it as 0 and stops at its end
      // just as for a good number. Anything left over, as in "1.5s", is refused.
      if (s.empty() || *end != '\0' || !std::isfinite(v) || v < 0) return std::string("takes seconds (0 or more)");
      return std::string();
    },
    "", "seconds");

}  // namespace

// On failure w and h are left untouched, so the caller's defaults survive.
bool parseSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  if (x == std::string::npos) return false;
  char* end = nullptr;
  long a = std::strtol(s.c_str(), &end, 10);
  // The first number must stop exactly at the 'x'. For "x960" nothing is read and this test
  // passes, but a is then 0 and the range test refuses it; "640x" fails the same way through b.
  // Numbers too big for a long are clamped by strtol and exceed the limit.
  if (end != s.c_str() + x) return false;
  long b = std::strtol(s.c_str() + x + 1, &end, 10);
  if (*end != '\0' || a <= 0 || b <= 0 || a > kMaxPixels || b > kMaxPixels) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

std::optional<int> parseOptions(int argc, const char* const* argv, Options& o, std::ostream& text,
                                std::ostream& errors) {
  CLI::App app("Velvet Rose Atelier: a bride's story in ten mini-games.", "velvet-rose");
  app.set_version_flag("--version", std::string("velvet-rose ") + VR_VERSION, "Print the version and exit");
  app.footer(
      "Exit status: 0 normal end, 2 bad command line or script, 3 strict-mode miss, 4 a script step failed.");
  // As with most command lines, a repeated option takes its last value.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

  // Options copy the defaults at the moment they are added, so the policy above must be set before
  // them. With it, "--seed 1 --seed 2" leaves 2.
  app.add_flag("--headless", o.headless, "No window and no audio; frames run on a virtual clock");
  app.add_option("--script", o.script, "Drive the game with the input script FILE (headless unless --window)")
      ->type_name("FILE");
  auto* record =
      app.add_option("--record", o.record, "In a window, write what the player does as an input script to FILE")
          ->type_name("FILE");
  app.add_option("--trace", o.trace, "Write the event trace (JSON Lines) to FILE, - for standard output")
      ->type_name("FILE");
  app.add_option("--data", o.data, "Writable folder (settings store, captures, downloads)")->type_name("DIR");
  app.add_option("--assets", o.assets, "Asset root (default: the assets installed with the game)")
      ->type_name("DIR")
      ->check(CLI::Validator(CLI::ExistingDirectory).description(""));
  app.add_option("--promo-server", o.promoServer, "Base address of the promotion server")->type_name("URL");
  app.add_option("--web-site", o.webSite, "Base address of the web site (privacy page)")->type_name("URL");
  // This has to be transform, not check: check would discard the validator's edit of the text and
  // the leading zeros would reach the converter.
  app.add_option("--seed", o.seed, "Seed the random generator once before start")->type_name("N")->transform(kDecimal);
  app.add_option("--max-time", o.maxTime, "End the run after S seconds of game time")
      ->type_name("S")
      ->check(kSeconds);
  app.add_option_function<std::string>(
         "--window",
         [&o](const std::string& v) {
           if (!parseSize(v, o.windowW, o.windowH))
             throw CLI::ValidationError("--window", "takes WxH, each 1 to " + std::to_string(kMaxPixels));
           o.windowGiven = true;
         },
         "Device screen size in pixels (the window's size)")
      ->type_name("WxH");
  app.add_option("--start", o.start, "Run the screen NAME first (a screen class name)")->type_name("NAME");
  app.add_flag("--strict", o.strict, "A missing asset, node or animation ends the run with status 3");
  // "none" leaves the optional empty, while "0" stores a height of zero; the two are different
  // answers.
  app.add_option_function<std::string>(
         "--host-banner",
         [&o](const std::string& v) {
           if (v == "none") {
             o.hostBanner.reset();
             return;
           }
           char* end = nullptr;
           const double px = std::strtod(v.c_str(), &end);
           // Written as a negated range so that nan, which fails every comparison, is refused too.
           // It must precede the cast, since converting an out-of-range double to int is
           // undefined.
           if (v.empty() || *end != '\0' || !(px >= 0 && px <= kMaxPixels))
             throw CLI::ValidationError("--host-banner", "takes pixels (0 to " + std::to_string(kMaxPixels) + ") or none");
           o.hostBanner = static_cast<int>(px);  // a fraction is cut to whole pixels
         },
         "Answer every banner request with a banner of PX pixels; none: never answer")
      ->type_name("PX|none");
  app.add_option("--host-interstitial-close", o.hostInterstitialClose,
                 "Report the interstitial closed S seconds after it is shown")
      ->type_name("S")
      ->check(kSeconds);
  app.add_option("--gallery", o.gallery, "Folder for photos saved with savePhoto (default: the pictures folder)")
      ->type_name("DIR");
  app.add_flag("--software-render", o.softwareRender,
               "Draw the window's frames with the game's own canvas, shown as one copy (the default when the "
               "window's renderer is not accelerated)");
  app.add_option("--frame-times", o.frameTimes,
                 "In a window, write each frame's wall-clock milliseconds (update, draw, present) to FILE")
      ->type_name("FILE");

  // A recording is of a player in a window.
  record->excludes("--headless")->excludes("--script");

  // Help and version requests also derive from ParseError, so their handlers must come first;
  // otherwise --help would print an error and return 2. Errors thrown by the callbacks above
  // arrive here as well.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    text << app.help();
    return 0;
  } catch (const CLI::CallForVersion& e) {
    text << e.what() << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    errors << "velvet-rose: " << e.what() << "\n(velvet-rose --help lists the options)\n";
    return 2;
  }
  return std::nullopt;
}

}  // namespace host
