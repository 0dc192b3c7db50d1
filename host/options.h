// The command line of the game binary.
#pragma once
#include <iosfwd>
#include <optional>
#include <string>

namespace host {

struct Options {
  bool headless = false;
  bool windowGiven = false;  // --window was passed
  int windowW = 640, windowH = 960;
  std::string script;
  std::string record;  // window runs: write the player's input as a script here
  std::string trace;
  std::string data;
  std::string assets;
  std::string promoServer = "http://127.0.0.1:9";  // nothing listens there: no promotion by default
  std::string webSite = "https://www.example.com";
  std::optional<unsigned> seed;
  std::optional<double> maxTime;
  std::string start;
  bool strict = false;
  std::optional<int> hostBanner;  // banner height answered to banner requests; empty: never
  std::optional<double> hostInterstitialClose;
  std::string gallery;
  bool softwareRender = false;  // window frames drawn by the game's canvas even on an accelerated renderer
  std::string frameTimes;       // window runs: one line of wall-clock timings per frame here
};

// Reads argv into `out`. Empty when the game should run; otherwise the exit status:
// 0 after --help or --version (text on `text`), 2 for a bad command line (message on `errors`).
std::optional<int> parseOptions(int argc, const char* const* argv, Options& out, std::ostream& text,
                                std::ostream& errors);
// Parses "WxH".
bool parseSize(const std::string& s, int& w, int& h);

}  // namespace host
