// Input scripts: parsing, node paths, and the runner driving a small scene of
// the test's own through the real dispatcher and frame loop.
#include "host/script.h"

#include <gtest/gtest.h>
#include <jansson.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/trace.h"

namespace {

namespace fs = std::filesystem;
using host::ScriptLine;
using petal::Director;
using petal::Node;
using petal::Vec2;
using Words = std::vector<std::string>;

// ---- parsing -----------------------------------------------------------------------

TEST(ScriptParse, WordsQuotesCommentsAndBlankLines) {
  const std::string text =
      "# a comment\n"
      "\n"
      "   \t  \n"
      "tap @10,20\n"
      "  # an indented comment\n"
      "host \"{\\\"type\\\": \\\"a b\\\"}\"\n"
      "until log \"text=hello world\" max 5\r\n"
      "shot \"dir with space/\\u00e9t\\u00e9.png\"\n"
      "drag   a/b    @1,2\tsteps 3\n"
      "probe \"tab\\there\" \"\"\n";
  std::vector<ScriptLine> lines;
  std::string error;
  ASSERT_TRUE(host::parseScript(text, lines, error)) << error;
  ASSERT_EQ(lines.size(), 6u);
  struct Want {
    int number;
    Words words;
  };
  const Want want[] = {
      {4, {"tap", "@10,20"}},
      {6, {"host", "{\"type\": \"a b\"}"}},
      {7, {"until", "log", "text=hello world", "max", "5"}},
      {8, {"shot", "dir with space/\xc3\xa9t\xc3\xa9.png"}},
      {9, {"drag", "a/b", "@1,2", "steps", "3"}},
      {10, {"probe", "tab\there", ""}},
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].number, want[i].number);
    EXPECT_EQ(lines[i].words, want[i].words) << "line " << want[i].number;
  }
  // The text after the command word is kept as written (host messages use it raw).
  EXPECT_EQ(lines[4].rest, "a/b    @1,2\tsteps 3");
}

TEST(ScriptParse, BadLinesNameTheLine) {
  struct Case {
    std::string text;
    std::string wantPrefix;
  };
  // The bad line follows good lines, comments or blanks, so a count of commands would give the
  // wrong number. In the third case the backslash escapes the closing quote, and the string never
  // ends.
  const Case cases[] = {
      {"wait 1\ntap \"unterminated\n", "line 2:"},
      {"# c\n\nprobe \"bad \\x escape\"\n", "line 3:"},
      {"wait 1\nwait 2\nwait 3\nshot \"ends in a backslash\\\"\n", "line 4:"},
  };
  for (const auto& c : cases) {
    std::vector<ScriptLine> lines;
    std::string error;
    EXPECT_FALSE(host::parseScript(c.text, lines, error)) << c.text;
    // rfind with position 0 can match at the start only, so this is a test for the prefix; the
    // wording after it is left open.
    EXPECT_EQ(error.rfind(c.wantPrefix, 0), 0u) << error;
  }
}

// ---- node paths ----------------------------------------------------------------------

class Paths : public ::testing::Test {
 protected:
  // root
  //   layer
  //     c            (direct)
  //     a
  //       x
  //         b
  //           c      (deep)
  //     b
  //       c          (late)
  void SetUp() override {
    // root_ owns the tree, and the other members are borrowed from it. Siblings share z 0, so the
    // walk visits them in the order they are added here: c, then a, then b.
    root_ = Node::create();
    root_->setName("root");
    layer_ = add(root_.get(), "layer");
    direct_ = add(layer_, "c");
    a_ = add(layer_, "a");
    xb_ = add(add(a_, "x"), "b");
    deep_ = add(xb_, "c");
    late_ = add(add(layer_, "b"), "c");
  }
  void TearDown() override {
    root_.reset();
    // Nodes also have references in the release pool from create(). Draining ends them here, so
    // they don't last into the next test.
    petal::ReleasePool::get().drain();
  }
  static Node* add(Node* parent, const std::string& name) {
    Node* n = Node::create();
    parent->addChild(n, 0, name);
    return n;
  }
  petal::RefPtr<Node> root_;
  Node *layer_ = nullptr, *direct_ = nullptr, *a_ = nullptr, *xb_ = nullptr, *deep_ = nullptr, *late_ = nullptr;
};

TEST_F(Paths, AncestorsNeedNotBeDirectAndTheFirstInDepthFirstOrderWins) {
  struct Case {
    std::string path;
    Node* want;
  };
  // The last word names the node, and the words before it must occur among its ancestors in that
  // order, with gaps allowed. For "b/c" the walk meets direct_ first, but no b lies above it;
  // deep_ has b above it and wins over late_, which would also match but comes later. For "a/c",
  // deep_ matches through b and x.
  const Case cases[] = {
      {"c", direct_},          // first c of the walk
      {"b/c", deep_},          // a's subtree comes before the later b
      {"a/b/c", deep_},        // b sits below a, not as its child
      {"a/c", deep_},          // a two levels up
      {"layer/b/c", deep_},
      {"root/layer/a/x/b/c", deep_},
      {"x/b", xb_},
      {"layer", layer_},       // the root's own children
      {"root", root_.get()},   // and the root itself
      {"b/a/c", nullptr},      // ancestors in the wrong order
      {"c/c", nullptr},        // a node is not its own ancestor
      {"b/b", nullptr},
      {"a/b/c/d", nullptr},
      {"nope", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(host::findNodePath(root_.get(), c.path), c.want) << "'" << c.path << "'";
  EXPECT_EQ(host::findNodePath(nullptr, "c"), nullptr);
}

// ---- the runner ----------------------------------------------------------------------

struct Touched {
  // 'd', 'm', 'u' and 'c' are set by the began, moved, ended and cancelled handlers of the Runner
  // fixture.
  char kind;
  Vec2 at;
  bool operator==(const Touched& o) const {
    // Compared with a tolerance because drag positions are interpolated in floats.
    return kind == o.kind && std::fabs(at.x - o.at.x) < 1e-3f && std::fabs(at.y - o.at.y) < 1e-3f;
  }
};
// Lets gtest print touches readably when a comparison of two lists fails.
std::ostream& operator<<(std::ostream& os, const Touched& t) {
  return os << t.kind << "(" << t.at.x << "," << t.at.y << ")";
}
using Touches = std::vector<Touched>;

// Writes a `beep` trace event with a running count every frame.
class Beeper : public Node {
 public:
  // Elements of a braced list are evaluated from left to right, so `odd` is computed from the
  // count already raised for `n`. Both fields describe the same beep.
  void update(float) override { petal::Trace::event("beep", {{"n", ++count}, {"odd", count % 2 == 1}}); }
  int count = 0;
};

class Runner : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::get().reset();
    // The process id keeps test processes that run at the same time out of each other's trace
    // file.
    tmp_ = fs::temp_directory_path() / ("vr_script_" + std::to_string(::getpid()));
    fs::create_directories(tmp_);
    ASSERT_TRUE(petal::Trace::open((tmp_ / "trace.jsonl").string()));

    petal::Scene* scene = petal::Scene::create();
    auto* layer = petal::Layer::create();
    scene->addChild(layer, 0, "layer");
    panel_ = Node::create();
    panel_->setPosition(10, 20);
    layer->addChild(panel_, 0, "panel");
    button_ = Node::create();
    button_->setContentSize({100, 50});
    button_->setAnchor({0.5f, 0.5f});
    button_->setPosition(200, 300);
    button_->setScale(2, 1);
    panel_->addChild(button_, 0, "button");  // world box (110..310, 295..345), centre (210, 320)
    beeper_ = petal::make<Beeper>();
    layer->addChild(beeper_, 0, "beeper");
    // Scheduled before the first frame, so the beep count equals the number of frames ticked since
    // SetUp. The `until` tests rely on that.
    beeper_->scheduleUpdate();
    Director::get().runWithScene(scene);

    petal::TouchHandlers h;
    h.began = [this](const petal::Touch& t) {
      touches_.push_back({'d', t.location});
      return true;
    };
    h.moved = [this](const petal::Touch& t) { touches_.push_back({'m', t.location}); };
    h.ended = [this](const petal::Touch& t) { touches_.push_back({'u', t.location}); };
    h.cancelled = [this](const petal::Touch& t) { touches_.push_back({'c', t.location}); };
    petal::Dispatcher::get().addTouch(layer, h, true);
    petal::Dispatcher::get().addKey(0, [this](petal::Key k) { keys_.push_back(k); });
  }
  void TearDown() override {
    petal::Trace::close();
    Director::get().reset();
    // With an error code, a failed clean-up doesn't throw out of TearDown.
    std::error_code ec;
    fs::remove_all(tmp_, ec);
  }

  // Runs a script; returns the runner's status.
  int run(const std::string& text, long stopAfterFrames = -1) {
    std::vector<ScriptLine> lines;
    std::string perror;
    EXPECT_TRUE(host::parseScript(text, lines, perror)) << perror;
    // The runner gets three callbacks: advance one frame, take a shot, deliver a host message. The
    // frame callback counts and then ticks the real Director; the shot callback reports failure
    // for the name "fail.png", which gives tests a step that fails on demand.
    host::ScriptRunner runner({[this] {
                                 ++frames_;
                                 Director::get().tick();
                               },
                               [this](const std::string& f) {
                                 shots_.push_back(f);
                                 return f != "fail.png";
                               },
                               [this](const std::string& t) { host_.push_back(t); }});
    // A negative limit means the run is never cut short. frames_ adds up over several run() calls,
    // so the limit applies to the test's total unless the test sets the counter back.
    int status = runner.run(lines, [&] { return stopAfterFrames >= 0 && frames_ >= stopAfterFrames; });
    // Copied because the runner goes away when this function returns.
    error_ = runner.error();
    return status;
  }
  // The trace lines of one kind written so far, parsed.
  std::vector<std::map<std::string, std::string>> traced(const std::string& kind) {
    // Closing first makes sure that what was written is in the file. Nothing reopens the trace
    // here, so call this after the last run() of a test.
    petal::Trace::close();
    std::ifstream in(tmp_ / "trace.jsonl");
    std::vector<std::map<std::string, std::string>> out;
    std::string line;
    while (std::getline(in, line)) {
      json_error_t err;
      json_t* o = json_loads(line.c_str(), 0, &err);
      EXPECT_NE(o, nullptr) << line;
      if (!o) continue;
      if (std::string(json_string_value(json_object_get(o, "ev"))) == kind) {
        std::map<std::string, std::string> fields;
        const char* key;
        json_t* v;
        json_object_foreach(o, key, v) {
          // json_dumps needs JSON_ENCODE_ANY for a bare number or boolean and returns memory the
          // caller must free. Strings are taken undumped, since the dump would add quotes: 210
          // becomes "210", but a target stays panel/button.
          char* dumped = json_dumps(v, JSON_ENCODE_ANY);
          fields[key] = json_is_string(v) ? json_string_value(v) : dumped;
          free(dumped);
        }
        out.push_back(fields);
      }
      json_decref(o);
    }
    return out;
  }

  fs::path tmp_;
  // The node pointers are borrowed from the running scene and are valid until TearDown resets the
  // Director.
  Node* panel_ = nullptr;
  Node* button_ = nullptr;
  Beeper* beeper_ = nullptr;
  long frames_ = 0;
  Touches touches_;
  std::vector<petal::Key> keys_;
  std::vector<std::string> shots_, host_;
  std::string error_;
};

TEST_F(Runner, TapOnANodeTargetHitsTheCentreOfItsWorldBox) {
  // A bare word is a node path and aims at the centre of that node's world box; an @ pair is a
  // world position and is passed on as it stands.
  EXPECT_EQ(run("tap panel/button\ntap @12.5,40\n"), 0) << error_;
  EXPECT_EQ(touches_, (Touches{{'d', {210, 320}}, {'u', {210, 320}}, {'d', {12.5f, 40}}, {'u', {12.5f, 40}}}));
  EXPECT_EQ(frames_, 4) << "one frame per touch event";
}

TEST_F(Runner, DragHoldAndReleaseStepAlongTheLine) {
  // A drag is a touch down, the moves and an up: 1 + 4 + 1 frames. Hold stops after its moves and
  // leaves the finger down (1 + 2), and release adds the up (1), ten in all. Move k of n lies k/n
  // along the line, so the first hold move is halfway between (100, 100) and (210, 320), at (155,
  // 210).
  EXPECT_EQ(run("drag @0,0 @40,80 steps 4\nhold @100,100 panel/button steps 2\nrelease @1,1\n"), 0) << error_;
  EXPECT_EQ(touches_, (Touches{{'d', {0, 0}},
                               {'m', {10, 20}},
                               {'m', {20, 40}},
                               {'m', {30, 60}},
                               {'m', {40, 80}},
                               {'u', {40, 80}},
                               {'d', {100, 100}},
                               {'m', {155, 210}},
                               {'m', {210, 320}},
                               {'u', {1, 1}}}));
  EXPECT_EQ(frames_, 10);
  touches_.clear();
  EXPECT_EQ(run("drag @0,0 @100,0\n"), 0);
  // A down, ten moves and an up; the first move is a tenth of the way, at x = 10.
  ASSERT_EQ(touches_.size(), 12u) << "ten moves by default";
  EXPECT_EQ(touches_[1], (Touched{'m', {10, 0}}));
}

TEST_F(Runner, RubAlternatesAroundTheTarget) {
  // Rub sends moves only, so the script brings its own down and release. Moves go to the right of
  // the target first, then to the left: 50 + 10, 50 - 10. Without a radius the swing around the
  // button's centre is 6, giving 216 and 204.
  EXPECT_EQ(run("down @50,60\nrub @50,60 moves 4 radius 10\nrub panel/button moves 3\nrelease @50,60\n"), 0) << error_;
  EXPECT_EQ(touches_, (Touches{{'d', {50, 60}},
                               {'m', {60, 60}},
                               {'m', {40, 60}},
                               {'m', {60, 60}},
                               {'m', {40, 60}},
                               {'m', {216, 320}},
                               {'m', {204, 320}},
                               {'m', {216, 320}},
                               {'u', {50, 60}}}));
  touches_.clear();
  frames_ = 0;
  EXPECT_EQ(run("down @0,0\nrub @0,0\n"), 0);
  // One frame is the down; the other fifty are moves.
  EXPECT_EQ(frames_, 51) << "fifty moves by default";
}

TEST_F(Runner, WaitAndFramesAdvanceWholeFrames) {
  struct Case {
    std::string cmd;
    long frames;
  };
  // At 30 frames a second 0.1 s is 3 frames, and a rounding error in 0.1 must not make it 4. A
  // part of a frame counts as a whole one: 0.11 s is 3.3 frames, so 4.
  for (const auto& c : {Case{"wait 0.1", 3}, Case{"wait 0.11", 4}, Case{"wait 0", 0}, Case{"frames 5", 5},
                        Case{"wait 1", 30}}) {
    frames_ = 0;
    EXPECT_EQ(run(c.cmd + "\n"), 0) << c.cmd;
    EXPECT_EQ(frames_, c.frames) << c.cmd;
  }
}

TEST_F(Runner, UntilWaitsForAnEventWithTheGivenFields) {
  EXPECT_EQ(run("until beep n=5\n"), 0) << error_;
  EXPECT_EQ(frames_, 5);
  // The scene lives on between runs, so the count continues from 5, and two more frames reach 7.
  EXPECT_EQ(run("until beep n=7 odd=true\n"), 0) << error_;
  EXPECT_EQ(frames_, 7);
  EXPECT_EQ(run("until beep\n"), 0);
  EXPECT_EQ(frames_, 8) << "any beep";
  // Only events written since the command started count.
  EXPECT_EQ(run("until beep n=8 max 0.5\n"), 4);
  EXPECT_EQ(frames_, 8 + 15);
  EXPECT_EQ(error_.rfind("line 1:", 0), 0u) << error_;
  // Starting from 23 beeps, one second passes n=30, but there `odd` is false. The fields must
  // match together in one event.
  EXPECT_EQ(run("wait 0\n\nuntil beep n=30 odd=true max 1\n"), 4) << "n=30 is even";
  EXPECT_EQ(error_.rfind("line 3:", 0), 0u) << error_;
}

TEST_F(Runner, UntilCutShortByTheEndOfTheRunIsNotAFailure) {
  // The stop comes from outside after 10 frames, with no `max` exceeded. Unlike a timeout, which
  // gives 4, this ends with status 0.
  EXPECT_EQ(run("until beep n=1000\nquit\n", 10), 0) << error_;
  EXPECT_EQ(frames_, 10);
}

TEST_F(Runner, MissingTargetIsAFailedStep) {
  for (const std::string cmd : {"tap nowhere", "drag @1,1 panel/nowhere", "rub nowhere", "down button/panel"}) {
    touches_.clear();
    EXPECT_EQ(run("wait 0\n# comment\n" + cmd + "\ntap @1,1\n"), 4) << cmd;
    EXPECT_EQ(error_.rfind("line 3:", 0), 0u) << error_;
    EXPECT_TRUE(touches_.empty()) << cmd << ": nothing after the failed step runs";
  }
}

TEST_F(Runner, BadCommandsAreScriptErrors) {
  // Besides missing, extra and unknown words, the list holds numbers past the limits: 4e7 seconds
  // at 30 frames each would be 1.2e9 frames, and 1e300 or -1e39 doesn't fit a float.
  for (const std::string cmd : {"jump 3", "wait", "wait soon", "wait -1", "frames", "tap", "tap a b", "tap @1",
                                "tap @x,2", "drag @1,1", "drag @1,1 @2,2 steps 0", "drag @1,1 @2,2 stride 3",
                                "rub @1,1 moves", "rub @1,1 speed 3", "key front", "key", "until", "until beep n",
                                "until beep max", "shot", "probe", "host",
                                // numbers that do not fit a frame count or a float are refused, not run
                                "wait 1e30", "wait 4e7", "frames 1e20", "frames 1000000001", "frames -1",
                                "drag @1,1 @2,2 steps 1e20", "rub @1,1 moves 1e20", "rub @1,1 moves -2",
                                "rub @1,1 radius 1e300", "tap @1e300,2", "down @2,-1e39", "until beep max 1e30"}) {
    frames_ = 0;
    EXPECT_EQ(run("\n" + cmd + "\n"), 2) << cmd;
    EXPECT_EQ(error_.rfind("line 2:", 0), 0u) << cmd << ": " << error_;
    EXPECT_EQ(frames_, 0) << cmd;
  }
}

TEST_F(Runner, ProbeWritesTheNodesFields) {
  // Hides the parent, not the button. The probe below still reports the button as not visible, so
  // the field takes ancestors into account.
  panel_->setVisible(false);
  button_->setOpacity(128);
  button_->setRotation(90);
  // An absent node is an answer for probe (found is false), not a failed step as it is for tap, so
  // the run still returns 0.
  ASSERT_EQ(run("probe panel/button\nprobe nowhere\nprobe @3,4\n"), 0) << error_;
  auto probes = traced("probe");
  ASSERT_EQ(probes.size(), 3u);
  // Turned a quarter: the 200 x 50 box stands 50 wide and 200 tall around (210, 320).
  std::map<std::string, std::string> want = {
      {"target", "panel/button"}, {"found", "true"}, {"x", "210"}, {"y", "320"},   {"px", "200"},
      {"py", "300"},              {"sx", "2"},       {"sy", "1"},  {"rot", "90"},  {"opacity", "128"},
      {"visible", "false"},       {"w", "50"},       {"h", "200"}, {"ev", "probe"}};
  for (const auto& [k, v] : want) EXPECT_EQ(probes[0][k], v) << k;
  EXPECT_EQ(probes[1]["found"], "false");
  EXPECT_EQ(probes[1]["target"], "nowhere");
  EXPECT_EQ(probes[2]["x"], "3");
  EXPECT_EQ(probes[2]["y"], "4");
  EXPECT_EQ(frames_, 0) << "probe takes no time";
}

TEST_F(Runner, KeyHostShotAndQuit) {
  // An unquoted host message is passed on raw with its inner quotes, while a quoted one is
  // unescaped first.
  EXPECT_EQ(run("key back\nhost {\"type\": \"a b\"}\nhost \"{\\\"q\\\":1}\"\nshot out/a.png\nquit\ntap @1,1\n"), 0)
      << error_;
  EXPECT_EQ(keys_, (std::vector<petal::Key>{petal::Key::Back}));
  EXPECT_EQ(host_, (std::vector<std::string>{"{\"type\": \"a b\"}", "{\"q\":1}"}));
  EXPECT_EQ(shots_, (std::vector<std::string>{"out/a.png"}));
  EXPECT_TRUE(touches_.empty()) << "nothing after quit";
  EXPECT_EQ(frames_, 3) << "key and host each take a frame, shot none";
  // The shot callback returns false for this name. That is a failed step, so the tap after it is
  // not run.
  EXPECT_EQ(run("shot fail.png\ntap @1,1\n"), 4);
  EXPECT_TRUE(touches_.empty());
}

TEST_F(Runner, GameEndingStopsTheScript) {
  // The wait alone would take 300 frames. The stop at 12 cuts it short, skips the tap and still
  // counts as success.
  EXPECT_EQ(run("wait 10\ntap @1,1\n", 12), 0);
  EXPECT_EQ(frames_, 12);
  EXPECT_TRUE(touches_.empty());
}

}  // namespace
