// The command line: every option's spelling, the values refused with status 2,
// --help and --version.
#include "host/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs made-up command lines through host::parseOptions and checks the four things it hands back:
// a status, the filled options, normal text and error text. parse() builds the argument array and
// gathers these into one Parsed value, which the tests then inspect. An empty status means the
// program should go on, 0 means it has answered and should end, and 2 means the command line was
// refused.
struct Parsed {
  std::optional<int> status;
  host::Options options;
  std::string text, errors;
};

// Takes the arguments by value because it puts a program name in front, the place where main's
// argv has it; parsing proper starts at the second entry.
Parsed parse(std::vector<std::string> args) {
  args.insert(args.begin(), "velvet-rose");
  // These pointers borrow the strings in args, so the insertion above has to come first: a later
  // change to args could leave them dangling. No null entry ends the array, so the count passed
  // along is its bound.
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  Parsed p;
  std::ostringstream text, errors;
  p.status = host::parseOptions(static_cast<int>(argv.size()), argv.data(), p.options, text, errors);
  p.text = text.str();
  p.errors = errors.str();
  return p;
}

TEST(Options, EveryOptionIsRead) {
  const std::string dir = std::filesystem::temp_directory_path().string();
  auto p = parse({"--headless", "--script", "s.txt", "--trace", "-", "--data", "d", "--assets",
                  dir, "--promo-server", "http://127.0.0.1:8000", "--web-site", "http://w", "--seed", "010",
                  "--max-time", "2.5", "--window", "720x1280", "--start", "MainMenu", "--strict", "--host-banner", "96",
                  "--host-interstitial-close", "0.5", "--gallery", "g"});
  // Tests whether the optional holds a value, so a status of 0 would fail here as well as a 2.
  ASSERT_FALSE(p.status) << p.errors;
  const auto& o = p.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.trace, "-");
  EXPECT_EQ(o.data, "d");
  EXPECT_EQ(o.assets, dir);
  EXPECT_EQ(o.promoServer, "http://127.0.0.1:8000");
  EXPECT_EQ(o.webSite, "http://w");
  EXPECT_EQ(o.seed, 10u) << "plain decimal, not octal";
  EXPECT_EQ(o.maxTime, 2.5);
  EXPECT_TRUE(o.windowGiven);
  EXPECT_EQ(o.windowW, 720);
  EXPECT_EQ(o.windowH, 1280);
  EXPECT_EQ(o.start, "MainMenu");
  EXPECT_TRUE(o.strict);
  EXPECT_EQ(o.hostBanner, 96);
  EXPECT_EQ(o.hostInterstitialClose, 0.5);
  EXPECT_EQ(o.gallery, "g");
}

TEST(Options, DefaultsAndLastValueWins) {
  auto p = parse({});
  ASSERT_FALSE(p.status);
  EXPECT_FALSE(p.options.headless);
  EXPECT_FALSE(p.options.windowGiven);
  EXPECT_EQ(p.options.windowW, 640);
  EXPECT_EQ(p.options.windowH, 960);
  EXPECT_FALSE(p.options.seed);
  EXPECT_FALSE(p.options.maxTime);
  EXPECT_FALSE(p.options.hostBanner);

  // A later "none" takes back the earlier 50. The second seed is 2^32 - 1, the largest 32-bit
  // value; one more is refused in the bad-value cases.
  p = parse({"--host-banner", "50", "--host-banner", "none", "--seed", "1", "--seed", "4294967295"});
  ASSERT_FALSE(p.status) << p.errors;
  EXPECT_FALSE(p.options.hostBanner) << "none: never answers";
  p = parse({"--record", "r.txt", "--window", "320x480"});
  EXPECT_EQ(p.options.record, "r.txt");
  p = parse({"--host-banner", "96.7", "--seed", "4294967295"});
  EXPECT_EQ(p.options.hostBanner, 96) << "a fraction is cut to whole pixels";
  EXPECT_EQ(p.options.seed, 4294967295u);
}

TEST(Options, BadValuesAreRefusedWithStatusTwoAndNamed) {
  // In each row the first argument is the one the error text has to name. The last two rows pair
  // options that are accepted alone but refused together, and there the message must mention
  // --record.
  const std::vector<std::vector<std::string>> cases = {
      {"--no-such-option"},
      {"stray"},
      {"--seed", "-1"},
      {"--seed", "4294967296"},
      {"--seed", "1e3"},
      {"--seed", "0x10"},
      {"--seed"},
      {"--max-time", "nan"},
      {"--max-time", "inf"},
      {"--max-time", "1e999"},
      {"--max-time", "-1"},
      {"--max-time", "soon"},
      {"--host-interstitial-close", "nan"},
      {"--host-interstitial-close", "-0.5"},
      {"--host-banner", "1e20"},
      {"--host-banner", "16385"},
      {"--host-banner", "-3"},
      {"--host-banner", "tall"},
      {"--host-banner", "nan"},
      {"--window", "0x960"},
      {"--window", "640x99999"},
      {"--window", "640*960"},
      {"--window", "640x960x2"},
      {"--assets", "/no/such/folder/for/velvet-rose"},
      {"--record", "r.txt", "--headless"},
      {"--record", "r.txt", "--script", "s.txt"},
  };
  for (const auto& args : cases) {
    auto p = parse(args);
    EXPECT_EQ(p.status, 2) << args[0];
    EXPECT_NE(p.errors.find(args[0]), std::string::npos) << "the message names " << args[0] << ": " << p.errors;
    // A refusal writes to the error stream alone, while help and version use the normal one.
    EXPECT_TRUE(p.text.empty());
  }
}

TEST(Options, HelpAndVersionEndWithStatusZero) {
  auto help = parse({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--headless", "--script", "--record", "--trace", "--data", "--assets", "--promo-server",
                             "--web-site", "--seed", "--max-time", "--window", "--start", "--strict", "--host-banner",
                             "--host-interstitial-close", "--gallery", "--version"})
    EXPECT_NE(help.text.find(option), std::string::npos) << option;
  EXPECT_TRUE(help.errors.empty());

  // An ordinary option ahead of --version does not stop it from ending the run with status 0.
  auto version = parse({"--headless", "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.text, std::string("velvet-rose ") + VR_VERSION + "\n");
}

}  // namespace
