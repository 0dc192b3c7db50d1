// The window's input recording: the script it writes puts every input at the frame it
// was played at, whatever the gaps, and points read back as the same floats; the
// pacer hands over one input a frame, moves that piled up counting as the last.
#include "host/recorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/script.h"

namespace {

namespace fs = std::filesystem;
constexpr float kInterval = 1.0f / 30.0f;

struct Played {
  std::string command;  // as the script has it
  std::uint64_t frame;  // frames run before it
};

// Runs the recorded script's timing as the runner does: waits and frames advance,
// each touch or key happens at the current frame and then runs one.
std::vector<Played> replayTiming(const std::string& text, std::uint64_t& total) {
  std::vector<host::ScriptLine> lines;
  std::string error;
  EXPECT_TRUE(host::parseScript(text, lines, error)) << error;
  std::vector<Played> out;
  total = 0;
  for (const auto& l : lines) {
    const auto& w = l.words;
    if (w[0] == "wait") {
      total += static_cast<std::uint64_t>(host::waitFrames(std::strtod(w[1].c_str(), nullptr), kInterval));
    } else if (w[0] == "frames") {
      total += std::stoull(w[1]);
    } else {
      out.push_back({w[0] + (w.size() > 1 ? " " + w[1] : ""), total});
      total += 1;
    }
  }
  return out;
}

class Recorder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("recorder_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

TEST_F(Recorder, EveryInputReplaysAtTheFrameItWasPlayed) {
  // Gaps of every kind: none, one frame, odd ones, ones whose seconds do not round well, long ones.
  std::vector<std::uint64_t> frames;
  std::uint64_t f = 0;
  for (std::uint64_t gap : {0, 1, 2, 7, 29, 30, 31, 62, 89, 100, 999, 1000, 3001, 12345, 54000, 1})
    frames.push_back(f += gap + 1);
  const fs::path path = dir_ / "played.txt";
  host::InputRecorder rec;
  ASSERT_TRUE(rec.open(path.string(), "velvet-rose --script played.txt", kInterval));
  std::vector<std::string> want;
  for (size_t i = 0; i < frames.size(); ++i) {
    const petal::Vec2 at{100.5f + static_cast<float>(i), 959.0f / 3.0f};
    if (i % 4 == 3) {
      rec.backKey(frames[i]);
      want.push_back("key back");
    } else {
      const char kind = "dmu"[i % 4];
      rec.touch(kind, at, frames[i]);
      want.push_back(std::string(kind == 'd' ? "down " : kind == 'm' ? "move " : "up ") + host::scriptPoint(at));
    }
  }
  rec.finish(frames.back() + 45);
  EXPECT_FALSE(rec.recording());

  const std::string text = read(path);
  EXPECT_EQ(text.rfind("# ", 0), 0u) << "starts with a comment";
  EXPECT_NE(text.find("velvet-rose --script played.txt"), std::string::npos) << "says how to replay it";
  std::uint64_t total = 0;
  auto played = replayTiming(text, total);
  ASSERT_EQ(played.size(), frames.size()) << text;
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(played[i].command, want[i]);
    EXPECT_EQ(played[i].frame, frames[i]) << want[i];
  }
  EXPECT_EQ(total, frames.back() + 45) << "the run's last frames too";
  EXPECT_NE(text.find("\nwait "), std::string::npos) << "gaps read as seconds where they can";
}

TEST(ScriptPoint, ReadsBackAsTheSameFloats) {
  for (petal::Vec2 p : {petal::Vec2{0, 0}, petal::Vec2{240, 400}, petal::Vec2{1.0f / 3.0f, 959.99994f},
                        petal::Vec2{-0.5f, 123.456f}, petal::Vec2{639.0625f, 1e-3f}}) {
    const std::string s = host::scriptPoint(p);
    ASSERT_EQ(s[0], '@');
    const auto comma = s.find(',');
    EXPECT_EQ(static_cast<float>(std::strtod(s.substr(1, comma - 1).c_str(), nullptr)), p.x) << s;
    EXPECT_EQ(static_cast<float>(std::strtod(s.substr(comma + 1).c_str(), nullptr)), p.y) << s;
  }
  EXPECT_EQ(host::scriptPoint({240, 400}), "@240,400");
}

TEST(InputPacer, OneAFrameAndPiledUpMovesCountAsTheLast) {
  using Kind = host::PlayerInput::Kind;
  host::InputPacer pacer;
  pacer.push({Kind::Down, {1, 1}});
  pacer.push({Kind::Move, {2, 2}});
  pacer.push({Kind::Move, {3, 3}});
  pacer.push({Kind::Move, {4, 4}});
  pacer.push({Kind::Up, {4, 4}});
  pacer.push({Kind::Move, {5, 5}});
  pacer.push({Kind::Key, {}, petal::Key::Back});
  struct Want {
    Kind kind;
    float x;
  };
  for (const Want& w : {Want{Kind::Down, 1}, Want{Kind::Move, 4}, Want{Kind::Up, 4}, Want{Kind::Move, 5},
                        Want{Kind::Key, 0}}) {
    auto in = pacer.next();
    ASSERT_TRUE(in);
    EXPECT_EQ(in->kind, w.kind);
    EXPECT_EQ(in->at.x, w.x);
  }
  EXPECT_FALSE(pacer.next());
  EXPECT_TRUE(pacer.empty());
}

TEST_F(Recorder, AFileThatCannotBeWrittenIsRefused) {
  host::InputRecorder rec;
  EXPECT_FALSE(rec.open((dir_ / "no-such-folder" / "played.txt").string(), "", kInterval));
  EXPECT_FALSE(rec.recording());
  rec.touch('d', {1, 1}, 3);  // harmless when not recording
  rec.finish(10);
}

}  // namespace
