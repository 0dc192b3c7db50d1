// Particle systems: definition parsing and clamps, emission on the fixed frame step,
// start/stop/restart, free particles, and a pixel check of what they draw.
#include "engine/particles.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/canvas.h"
#include "engine/files.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/texture.h"
#include "engine/trace.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using petal::EmitterType;
using petal::Node;
using petal::ParticleColor;
using petal::ParticleDefinition;
using petal::ParticleSystem;
using petal::RefPtr;
using petal::Vec2;

// Exercises particle systems from the plist text to the drawn pixel. Small builders write plist
// entries, the parser turns them into a ParticleDefinition, and the fixtures put systems made from
// it under a hand-entered root node. Most emission tests then call update() with this fixed step
// of 1/30 second, so the expected number of births, deaths and distances can be worked out from
// the frame count. The file and drawing tests add a temporary asset root with a white picture, and
// read single pixels back from an offscreen canvas. Recorder listens to the trace for reports of
// missing assets.
constexpr float kStep = 1.0f / 30.0f;

using Field = std::function<float(const ParticleDefinition&)>;

// One plist entry: key, value element as written in the file.
struct Entry {
  // Goes into the XML as it stands, without escaping, as does the value.
  std::string key;
  std::string value;  // e.g. "<real>1.5</real>"
};

// Keeps the order of the entries and any repeated keys, which the repeated-key case relies on to
// show that the last value wins.
std::string plistOf(const std::vector<Entry>& entries) {
  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n";
  for (const auto& e : entries) s += "  <key>" + e.key + "</key>\n  " + e.value + "\n";
  return s + "</dict>\n</plist>\n";
}

std::string real(double v) {
  // Nine significant digits are enough to bring a float back unchanged. Large values come out with
  // an exponent, so 1e30 is written as 1e+30. Text such as nan or 1e999 is written by hand in the
  // cases that need it.
  char buf[64];
  std::snprintf(buf, sizeof buf, "<real>%.9g</real>", v);
  return buf;
}
std::string integer(long v) { return "<integer>" + std::to_string(v) + "</integer>"; }

ParticleDefinition parsed(const std::vector<Entry>& entries) {
  ParticleDefinition d;
  // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
  // After a refusal the caller still gets d, and the test goes on with the failure recorded.
  EXPECT_TRUE(ParticleSystem::parseDefinition(plistOf(entries), d));
  return d;
}

// Collects every trace event written while it lives.
class Recorder {
 public:
  // The watcher keeps a pointer to this object, so a Recorder has to stay where it was built until
  // its destructor takes the watcher away. The event name arrives as a string_view and is copied,
  // so it doesn't depend on the sender's buffer.
  Recorder() {
    petal::Trace::setWatcher([this](std::string_view ev, const petal::TraceFields& f) {
      events.emplace_back(std::string(ev), f);
    });
  }
  ~Recorder() { petal::Trace::setWatcher(nullptr); }
  // Picks the fields of the "missing" events in the order they were traced; tests compare both
  // their number and their content.
  std::vector<petal::TraceFields> missing() const {
    std::vector<petal::TraceFields> out;
    for (const auto& [ev, f] : events)
      if (ev == "missing") out.push_back(f);
    return out;
  }
  std::vector<std::pair<std::string, petal::TraceFields>> events;
};

// A running tree to put systems in; everything autoreleased is drained at the end.
class ParticlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = Node::create();
    // Entering the root by hand stands in for a running scene. Children added afterwards are then
    // scheduled on the Ticker, which TickerDrivesARunningSystem depends on.
    root_->onEnter();
  }
  void TearDown() override {
    // The root leaves and lets go of its children first; the drain then releases what the create
    // functions left in the pool, so nothing is carried into the next test.
    root_->onExit();
    root_.reset();
    petal::ReleasePool::get().drain();
  }
  // Sets the position before the system joins the tree and before any update, so the first
  // particle is already born at the wanted place. The returned pointer does not own the system:
  // the tree and the release pool keep it alive.
  ParticleSystem* add(const ParticleDefinition& d, Vec2 at = {}) {
    ParticleSystem* s = ParticleSystem::createWith(d);
    s->setPosition(at);
    root_->addChild(s);
    return s;
  }
  static void frames(ParticleSystem* s, int n) {
    // Calls update directly rather than through the Ticker, so the system advances by exactly n
    // steps and others in the tree stand still.
    for (int i = 0; i < n; ++i) s->update(kStep);
  }
  // Whole frames to cover `seconds` (a hair under a whole count is that count).
  static int framesFor(float seconds) { return static_cast<int>(std::ceil(seconds / kStep - 1e-3f)); }

  RefPtr<Node> root_;
};

// A still particle: no speed, no gravity, no spread.
ParticleDefinition still(int maxParticles, float lifespan, float duration) {
  // The count and lifespan together fix the birth rate: 60 particles living 1 second give 60 a
  // second, or 2 a step. Speed, gravity and the variances are left out and so default to 0, which
  // makes a particle's position the place of its birth.
  return parsed({{"maxParticles", integer(maxParticles)},
                 {"particleLifespan", real(lifespan)},
                 {"duration", real(duration)},
                 {"startParticleSize", real(8)}});
}

// ---- parsing -------------------------------------------------------------------

TEST(ParticleDefinitionTest, ReadsEveryDocumentedKey) {
  struct Case {
    std::string key;
    double value;
    Field field;
  };
  // The values lie within the parser's limits, so they must come back unclamped. The lambdas are
  // generic, but Field passes them a const definition, so they can only read.
  const std::vector<Case> cases = {
      {"duration", 2.5, [](auto& d) { return d.duration; }},
      {"particleLifespan", 1.25, [](auto& d) { return d.lifespan; }},
      {"particleLifespanVariance", 0.5, [](auto& d) { return d.lifespanVariance; }},
      {"speed", 120.5, [](auto& d) { return d.speed; }},
      {"speedVariance", 30, [](auto& d) { return d.speedVariance; }},
      {"angle", 90, [](auto& d) { return d.angle; }},
      {"angleVariance", 45, [](auto& d) { return d.angleVariance; }},
      {"gravityx", -12, [](auto& d) { return d.gravity.x; }},
      {"gravityy", -300, [](auto& d) { return d.gravity.y; }},
      {"sourcePositionVariancex", 7, [](auto& d) { return d.positionVariance.x; }},
      {"sourcePositionVariancey", 9, [](auto& d) { return d.positionVariance.y; }},
      {"startParticleSize", 32, [](auto& d) { return d.startSize; }},
      {"startParticleSizeVariance", 4, [](auto& d) { return d.startSizeVariance; }},
      {"finishParticleSize", 3, [](auto& d) { return d.finishSize; }},
      {"finishParticleSizeVariance", 2, [](auto& d) { return d.finishSizeVariance; }},
      {"startColorRed", 0.1, [](auto& d) { return d.startColor.r; }},
      {"startColorGreen", 0.2, [](auto& d) { return d.startColor.g; }},
      {"startColorBlue", 0.3, [](auto& d) { return d.startColor.b; }},
      {"startColorAlpha", 0.4, [](auto& d) { return d.startColor.a; }},
      {"startColorVarianceRed", 0.05, [](auto& d) { return d.startColorVariance.r; }},
      {"startColorVarianceGreen", 0.06, [](auto& d) { return d.startColorVariance.g; }},
      {"startColorVarianceBlue", 0.07, [](auto& d) { return d.startColorVariance.b; }},
      {"startColorVarianceAlpha", 0.08, [](auto& d) { return d.startColorVariance.a; }},
      {"finishColorRed", 0.5, [](auto& d) { return d.finishColor.r; }},
      {"finishColorGreen", 0.6, [](auto& d) { return d.finishColor.g; }},
      {"finishColorBlue", 0.7, [](auto& d) { return d.finishColor.b; }},
      {"finishColorAlpha", 0.8, [](auto& d) { return d.finishColor.a; }},
      {"finishColorVarianceRed", 0.15, [](auto& d) { return d.finishColorVariance.r; }},
      {"finishColorVarianceGreen", 0.16, [](auto& d) { return d.finishColorVariance.g; }},
      {"finishColorVarianceBlue", 0.17, [](auto& d) { return d.finishColorVariance.b; }},
      {"finishColorVarianceAlpha", 0.18, [](auto& d) { return d.finishColorVariance.a; }},
      {"rotationStart", 15, [](auto& d) { return d.rotationStart; }},
      {"rotationStartVariance", 5, [](auto& d) { return d.rotationStartVariance; }},
      {"rotationEnd", 720, [](auto& d) { return d.rotationEnd; }},
      {"rotationEndVariance", 10, [](auto& d) { return d.rotationEndVariance; }},
      {"maxRadius", 200, [](auto& d) { return d.maxRadius; }},
      {"maxRadiusVariance", 20, [](auto& d) { return d.maxRadiusVariance; }},
      {"minRadius", 10, [](auto& d) { return d.minRadius; }},
      {"rotatePerSecond", 180, [](auto& d) { return d.rotatePerSecond; }},
      {"rotatePerSecondVariance", 30, [](auto& d) { return d.rotatePerSecondVariance; }},
  };
  std::vector<Entry> entries;
  // One document carries all the keys together, so a key stored in another key's field tends to
  // show up as a wrong value there.
  for (const auto& c : cases) entries.push_back({c.key, real(c.value)});
  entries.push_back({"maxParticles", integer(250)});
  entries.push_back({"emitterType", integer(1)});
  entries.push_back({"blendAdditive", integer(1)});
  entries.push_back({"textureFileName", "<string>spark.png</string>"});
  ParticleDefinition d = parsed(entries);
  // The parsed fields are floats, so the expected doubles are narrowed first: 0.1 as a float is
  // not the same number as 0.1 as a double.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(c.field(d), static_cast<float>(c.value)) << c.key;
  EXPECT_EQ(d.maxParticles, 250);
  EXPECT_EQ(d.emitter, EmitterType::Radial);
  EXPECT_TRUE(d.additive);
  EXPECT_EQ(d.textureFile, "spark.png");
}

TEST(ParticleDefinitionTest, AbsentKeysTakeTheirDefaults) {
  ParticleDefinition d;
  d.maxParticles = 99;  // must be reset by the parser
  d.textureFile = "left.png";
  // The one key present is unknown. It must be skipped without failing the parse, which leaves the
  // documented fields at their defaults.
  ASSERT_TRUE(ParticleSystem::parseDefinition("<plist><dict><key>unknownKey</key><real>5</real></dict></plist>", d));
  // Each row holds the key, then the parsed value and the expected default. The parsed values are
  // copied as the list is built, so it has to follow the parse. The two defaults of -1 are
  // special: a duration of -1 emits without end and a finish size of -1 keeps the start size.
  // Colours default to 1 in the channels checked here.
  const std::vector<std::pair<const char*, std::pair<float, float>>> cases = {
      {"maxParticles", {static_cast<float>(d.maxParticles), 0}},
      {"duration", {d.duration, -1}},
      {"particleLifespan", {d.lifespan, 0}},
      {"speed", {d.speed, 0}},
      {"angle", {d.angle, 0}},
      {"gravityy", {d.gravity.y, 0}},
      {"startParticleSize", {d.startSize, 0}},
      {"finishParticleSize", {d.finishSize, -1}},
      {"startColorRed", {d.startColor.r, 1}},
      {"startColorAlpha", {d.startColor.a, 1}},
      {"startColorVarianceAlpha", {d.startColorVariance.a, 0}},
      {"finishColorBlue", {d.finishColor.b, 1}},
      {"finishColorAlpha", {d.finishColor.a, 1}},
      {"rotationEnd", {d.rotationEnd, 0}},
      {"maxRadius", {d.maxRadius, 0}},
  };
  for (const auto& [key, got] : cases) EXPECT_FLOAT_EQ(got.first, got.second) << key;
  EXPECT_EQ(d.emitter, EmitterType::Gravity);
  EXPECT_FALSE(d.additive);
  EXPECT_EQ(d.textureFile, "");
}

TEST(ParticleDefinitionTest, ValueKindsAndLayout) {
  struct Case {
    const char* what;
    std::string xml;
    Field field;
    float expected;
  };
  // Text that is not wholly a number counts as 0, so "12px" gives 0 and not 12. The array case
  // adds two fields to catch a leak: 30 means the angle was read and speed stayed 0, while a 5
  // taken from inside the array would make 35.
  const std::vector<Case> cases = {
      {"integer", plistOf({{"speed", "<integer>42</integer>"}}), [](auto& d) { return d.speed; }, 42},
      {"number in a string", plistOf({{"speed", "<string> 17.5 </string>"}}), [](auto& d) { return d.speed; }, 17.5f},
      {"leading plus", plistOf({{"speed", "<real>+3</real>"}}), [](auto& d) { return d.speed; }, 3},
      {"exponent", plistOf({{"speed", "<real>1.5e2</real>"}}), [](auto& d) { return d.speed; }, 150},
      {"true", plistOf({{"blendAdditive", "<true/>"}}), [](auto& d) { return d.additive ? 1.0f : 0.0f; }, 1},
      {"false", plistOf({{"blendAdditive", "<false/>"}}), [](auto& d) { return d.additive ? 1.0f : 0.0f; }, 0},
      {"last of repeated keys", plistOf({{"speed", real(1)}, {"speed", real(2)}}), [](auto& d) { return d.speed; }, 2},
      {"not a number", plistOf({{"speed", "<real>fast</real>"}}), [](auto& d) { return d.speed; }, 0},
      {"trailing junk", plistOf({{"speed", "<real>12px</real>"}}), [](auto& d) { return d.speed; }, 0},
      {"empty value", plistOf({{"speed", "<real/>"}}), [](auto& d) { return d.speed; }, 0},
      {"array skipped", plistOf({{"speed", "<array><real>5</real></array>"}, {"angle", real(30)}}),
       [](auto& d) { return d.angle + d.speed; }, 30},
      {"key without value keeps the next pair",
       "<plist><dict><key>speed</key><key>angle</key><real>33</real></dict></plist>",
       [](auto& d) { return d.angle + d.speed; }, 33},
      {"dict as the root", "<dict><key>speed</key><real>8</real></dict>", [](auto& d) { return d.speed; }, 8},
      {"comments and spaces", "<plist>\n<!-- x --><dict> <key> speed </key> <real> 9 </real> </dict></plist>",
       [](auto& d) { return d.speed; }, 9},
      {"emitter type other than 1", plistOf({{"emitterType", integer(7)}}),
       [](auto& d) { return static_cast<float>(static_cast<int>(d.emitter)); }, 0},
  };
  for (const auto& c : cases) {
    ParticleDefinition d;
    // A bad value spoils just its own field and the parse still succeeds; broken XML structure,
    // tested next, refuses the whole text.
    ASSERT_TRUE(ParticleSystem::parseDefinition(c.xml, d)) << c.what;
    EXPECT_FLOAT_EQ(c.field(d), c.expected) << c.what;
  }
}

TEST(ParticleDefinitionTest, MalformedTextIsRefused) {
  // The row with the embedded zero byte needs the s suffix: built from a plain literal, the string
  // would end at that byte and the rest of the text would be lost. Well-formed XML with the wrong
  // structure is refused too, such as a plist with no dict or with an array in its place.
  const std::vector<std::string> cases = {
      "",
      "not xml at all",
      "<plist>",
      "<plist><dict><key>maxParticles</key><integer>5</integer></plist>",
      "<plist></plist>",
      "<plist><array/></plist>",
      "<plist><dict><key>maxParticles</key><integer>5</integer></dict></plist><trailing>",
      "<plist><dict><key>maxParticles</key><integer>5\0</integer></dict></plist>"s,
      std::string(200, '<'),
  };
  for (const auto& text : cases) {
    ParticleDefinition d;
    // A value the parser must overwrite. In the rows that contain a count of 5 it may have been
    // read before the error is met, so the 0 expected below also shows that no half-read result is
    // left behind.
    d.maxParticles = 77;
    EXPECT_FALSE(ParticleSystem::parseDefinition(text, d)) << text;
    EXPECT_EQ(d.maxParticles, 0) << "defaults after a refusal: " << text;
  }
}

TEST(ParticleDefinitionTest, HostileValuesAreClamped) {
  struct Case {
    std::string key, value;
    Field field;
    float expected;
  };
  // Written "inf" and "nan" don't count as numbers and give the default, so an infinite
  // maxParticles becomes 0 and not 2000. A number too large for a double is different: 1e999 goes
  // to the nearer limit and keeps its sign, giving 1e5 for speed and -1e5 for gravity. Negative
  // durations and finish sizes become -1, the value with a special meaning.
  const std::vector<Case> cases = {
      {"maxParticles", real(1e30), [](auto& d) { return static_cast<float>(d.maxParticles); }, 2000},
      {"maxParticles", "<integer>99999999999999999999999</integer>",
       [](auto& d) { return static_cast<float>(d.maxParticles); }, 2000},
      {"maxParticles", integer(-5), [](auto& d) { return static_cast<float>(d.maxParticles); }, 0},
      {"maxParticles", "<real>nan</real>", [](auto& d) { return static_cast<float>(d.maxParticles); }, 0},
      {"maxParticles", "<real>inf</real>", [](auto& d) { return static_cast<float>(d.maxParticles); }, 0},
      {"particleLifespan", real(-3), [](auto& d) { return d.lifespan; }, 0},
      {"particleLifespan", real(1e12), [](auto& d) { return d.lifespan; }, 3600},
      {"particleLifespan", "<real>NaN</real>", [](auto& d) { return d.lifespan; }, 0},
      {"particleLifespanVariance", real(-1), [](auto& d) { return d.lifespanVariance; }, 0},
      {"duration", real(-7), [](auto& d) { return d.duration; }, -1},
      {"duration", "<real>-inf</real>", [](auto& d) { return d.duration; }, -1},
      {"startColorRed", real(5), [](auto& d) { return d.startColor.r; }, 1},
      {"finishColorAlpha", real(-2), [](auto& d) { return d.finishColor.a; }, 0},
      {"startParticleSize", real(-10), [](auto& d) { return d.startSize; }, 0},
      {"startParticleSize", real(1e9), [](auto& d) { return d.startSize; }, 4096},
      {"finishParticleSize", real(-3), [](auto& d) { return d.finishSize; }, -1},
      {"speed", "<real>1e999</real>", [](auto& d) { return d.speed; }, 1e5f},
      {"gravityy", "<real>-1e999</real>", [](auto& d) { return d.gravity.y; }, -1e5f},
  };
  for (const auto& c : cases) {
    ParticleDefinition d = parsed({{c.key, c.value}});
    float got = c.field(d);
    EXPECT_FALSE(std::isnan(got)) << c.key << " " << c.value;
    EXPECT_FLOAT_EQ(got, c.expected) << c.key << " " << c.value;
  }
}

// ---- emission --------------------------------------------------------------------

TEST_F(ParticlesTest, FiniteBurstEmitsItsShareThenStopsAndDies) {
  struct Case {
    int maxParticles;
    float lifespan, duration;
  };
  // Births expected in the four rows: 40 a second for 0.5 s gives 20; 60 a second for 1 s gives
  // 60; 60 a second for 0.2 s gives 12; and 120 a second for the single step of a zero duration
  // gives 4.
  const std::vector<Case> cases = {{40, 1.0f, 0.5f}, {60, 1.0f, 1.0f}, {30, 0.5f, 0.2f}, {12, 0.1f, 0.0f}};
  for (const auto& c : cases) {
    ParticleSystem* s = add(still(c.maxParticles, c.lifespan, c.duration));
    ASSERT_TRUE(s->isActive());
    // At this rate a full system gains as many particles as it loses: maxParticles are born in the
    // time one of them lives.
    const float rate = static_cast<float>(c.maxParticles) / c.lifespan;
    EXPECT_FLOAT_EQ(s->emissionRate(), rate);
    // Emission lasts the duration, but at least the one step that notices it is over.
    const float emitting = std::max(c.duration, kStep);
    size_t peak = 0;
    int stoppedAt = -1;
    // Runs through the emission and one more lifespan, so that the last-born particle also dies.
    // The two extra frames absorb rounding in the summed steps.
    for (int f = 1; f <= framesFor(emitting + c.lifespan) + 2; ++f) {
      s->update(kStep);
      peak = std::max(peak, s->particleCount());
      EXPECT_LE(s->particleCount(), static_cast<size_t>(c.maxParticles));
      if (stoppedAt < 0 && !s->isActive()) stoppedAt = f;
    }
    // The lifespans here are at least as long as the emission, so the peak is close to the total
    // number of births. The tolerance is one step's births plus one: for the first row 40/30 + 1,
    // about 2.3 around 20.
    const double expected = std::min<double>(c.maxParticles, rate * emitting);
    EXPECT_NEAR(static_cast<double>(peak), expected, rate * kStep + 1) << c.maxParticles << "/" << c.lifespan;
    // A duration of 0.5 s ends on frame 15 and one of 0.2 s on frame 6. A zero duration still ends
    // on frame 1, because it takes an update to notice that the time is up.
    EXPECT_EQ(stoppedAt, std::max(1, framesFor(c.duration))) << "emission ends when the duration has passed";
    EXPECT_EQ(s->particleCount(), 0u) << "every particle dies within its lifespan";
    EXPECT_FALSE(s->isActive());
    s->removeFromParent();
  }
}

TEST_F(ParticlesTest, ForeverFillsUpToMaxAndNeverBeyond) {
  ParticleSystem* s = add(still(25, 0.6f, -1));
  size_t peak = 0;
  // 90 frames cover five lifespans of 0.6 s, so births and deaths have long been in balance.
  // Births come at about 1.4 a step.
  for (int f = 0; f < framesFor(3.0f); ++f) {
    s->update(kStep);
    EXPECT_LE(s->particleCount(), 25u);
    peak = std::max(peak, s->particleCount());
  }
  EXPECT_TRUE(s->isActive());
  // One below the maximum is allowed, since a death and the birth that replaces it need not fall
  // in the same step.
  EXPECT_GE(peak, 24u);
}

TEST_F(ParticlesTest, TickerDrivesARunningSystem) {
  ParticleSystem* s = add(still(30, 1.0f, -1));
  // Adding the system to the entered root is enough to schedule it; the test itself makes no call
  // to start or update.
  EXPECT_TRUE(s->updateScheduled());
  for (int f = 0; f < 10; ++f) petal::Ticker::get().tick(kStep);
  EXPECT_GT(s->particleCount(), 0u);
  // A system outside the running scene does not tick.
  RefPtr<ParticleSystem> loose = ParticleSystem::createWith(still(30, 1.0f, -1));
  // The reference keeps this system alive, but it has no parent and so has not entered a running
  // tree. Ticks that move the first system must pass it by.
  for (int f = 0; f < 10; ++f) petal::Ticker::get().tick(kStep);
  EXPECT_EQ(loose->particleCount(), 0u);
}

TEST_F(ParticlesTest, RestartAfterTheBurstEmitsAgain) {
  ParticleSystem* s = add(still(40, 0.5f, 0.25f));
  // 0.25 s of emission and 0.5 s of life come to 22.5 steps, rounded up to 23, and two more leave
  // room for rounding.
  frames(s, framesFor(0.25f + 0.5f) + 2);
  ASSERT_EQ(s->particleCount(), 0u);
  ASSERT_FALSE(s->isActive());
  frames(s, 10);
  EXPECT_EQ(s->particleCount(), 0u) << "a finished burst stays quiet";

  std::vector<size_t> peaks;
  // Repeats the burst to show that nothing builds up between rounds: elapsed time or a fraction of
  // a birth kept from an earlier round would shift the later peaks.
  for (int round = 0; round < 3; ++round) {
    s->restart();
    EXPECT_TRUE(s->isActive());
    EXPECT_EQ(s->particleCount(), 0u);
    size_t peak = 0;
    for (int f = 0; f < framesFor(0.25f + 0.5f) + 2; ++f) {
      s->update(kStep);
      peak = std::max(peak, s->particleCount());
    }
    EXPECT_EQ(s->particleCount(), 0u);
    peaks.push_back(peak);
  }
  // 40 particles over 0.5 s make 80 a second, so a burst of 0.25 s gives 20. The tolerance is
  // again one step's births plus one, about 3.7.
  const double expected = 40 / 0.5 * 0.25;
  for (size_t p : peaks) EXPECT_NEAR(static_cast<double>(p), expected, 40 / 0.5 * kStep + 1);
}

TEST_F(ParticlesTest, RestartMidBurstClearsLiveParticles) {
  ParticleSystem* s = add(still(100, 2.0f, -1));
  frames(s, 15);
  ASSERT_GT(s->particleCount(), 10u);
  s->restart();
  EXPECT_EQ(s->particleCount(), 0u);
  s->update(kStep);
  // The rate is 50 a second, or about 1.7 a step, so a single step after the restart can bring at
  // most 2. More would mean that old particles or unspent births had survived it.
  EXPECT_LE(s->particleCount(), 2u);
}

TEST_F(ParticlesTest, StopKeepsLiveParticlesUntilTheyDie) {
  const float life = 1.0f;
  ParticleSystem* s = add(still(60, life, -1));
  // 15 steps at 2 births each leave about 30 particles, the oldest about half way through its
  // life. That is why the one update after the stop must not change the count.
  frames(s, framesFor(0.5f));
  const size_t atStop = s->particleCount();
  ASSERT_GT(atStop, 10u);
  s->stop();
  EXPECT_FALSE(s->isActive());
  EXPECT_EQ(s->particleCount(), atStop);
  s->update(kStep);
  EXPECT_EQ(s->particleCount(), atStop) << "stopping removes no one";
  size_t last = s->particleCount();
  // 31 more steps are longer than a full lifespan, so even a particle born just before the stop is
  // gone at the end. The count may fall or stay level on the way, but not rise.
  for (int f = 0; f < framesFor(life) + 1; ++f) {
    s->update(kStep);
    EXPECT_LE(s->particleCount(), last) << "no births after stop";
    last = s->particleCount();
  }
  EXPECT_EQ(s->particleCount(), 0u);
  // start() emits again.
  s->start();
  frames(s, 3);
  EXPECT_GT(s->particleCount(), 0u);
}

TEST_F(ParticlesTest, CreatedStoppedEmitsNothing) {
  ParticleSystem* s = add(still(60, 1.0f, -1), {320, 480});
  // Stops the system before its first update, so not even the birth that a first step brings may
  // happen.
  s->stop();
  frames(s, 30);
  EXPECT_EQ(s->particleCount(), 0u);
}

TEST_F(ParticlesTest, MovingARunningSystemLeavesLiveParticlesInPlace) {
  const Vec2 first{100, 200}, second{400, 600};
  ParticleSystem* s = add(still(60, 2.0f, -1), first);
  // The rate is 30 a second, so 10 steps give about 10 births. Both runs together last 0.67 s
  // against a lifespan of 2 s, so no particle dies and the counts at the two places can be
  // compared exactly.
  frames(s, 10);
  const size_t before = s->particleCount();
  ASSERT_GT(before, 0u);
  s->setPosition(second);
  frames(s, 10);
  size_t atFirst = 0, atSecond = 0;
  for (size_t i = 0; i < s->particleCount(); ++i) {
    // The position is given in the parent's space and not relative to the system. That is why
    // particles born before the move still read as (100, 200) after it.
    Vec2 p = s->particlePosition(i);
    if (std::hypot(p.x - first.x, p.y - first.y) < 1e-3f) ++atFirst;
    else if (std::hypot(p.x - second.x, p.y - second.y) < 1e-3f) ++atSecond;
    else ADD_FAILURE() << "particle at " << p.x << "," << p.y;
  }
  // Each early particle must still be at its birthplace: one that followed the system would be
  // missing here and counted at the second place.
  EXPECT_EQ(atFirst, before);
  EXPECT_GT(atSecond, 0u);
  EXPECT_EQ(atFirst + atSecond, s->particleCount());
}

TEST_F(ParticlesTest, EmissionAngleSetsTheDirection) {
  const float speed = 90;
  // Angle 0 points along +x and 90 along +y. The negative angle checks that directions below 0 are
  // taken as they are.
  for (float angle : {0.0f, 45.0f, 90.0f, 180.0f, 270.0f, -30.0f}) {
    ParticleDefinition d = parsed({{"maxParticles", integer(1)},
                                   {"particleLifespan", real(5)},
                                   {"speed", real(speed)},
                                   {"angle", real(angle)},
                                   {"startParticleSize", real(4)}});
    const Vec2 at{300, 300};
    ParticleSystem* s = add(d, at);
    // With one particle in 5 seconds the rate is just 0.2 a second, yet the first step already
    // emits. The cap of 1 then keeps index 0 on the same particle for the whole run.
    frames(s, 15);
    ASSERT_EQ(s->particleCount(), 1u);
    Vec2 p = s->particlePosition(0);
    float dx = p.x - at.x, dy = p.y - at.y;
    float dist = std::hypot(dx, dy);
    ASSERT_GT(dist, 0);
    const float rad = angle * 3.14159265f / 180.0f;
    // Dividing by the distance leaves just the direction, so a small error in age or speed can't
    // disturb the angle check.
    EXPECT_NEAR(dx / dist, std::cos(rad), 1e-3) << angle;
    EXPECT_NEAR(dy / dist, std::sin(rad), 1e-3) << angle;
    // Steady speed: age times speed, the age between 14 and 15 frames (first step emits, then moves).
    EXPECT_GE(dist, speed * kStep * 13.99f);
    EXPECT_LE(dist, speed * kStep * 15.01f);
    s->removeFromParent();
  }
}

TEST_F(ParticlesTest, GravityBendsThePath) {
  ParticleDefinition d = parsed({{"maxParticles", integer(1)},
                                 {"particleLifespan", real(5)},
                                 {"speed", real(100)},
                                 {"angle", real(0)},
                                 {"gravityx", real(0)},
                                 {"gravityy", real(-200)},
                                 {"startParticleSize", real(4)}});
  ParticleSystem* s = add(d, {100, 500});
  float lastY = 500;
  for (int f = 0; f < 20; ++f) {
    s->update(kStep);
    ASSERT_EQ(s->particleCount(), 1u);
    Vec2 p = s->particlePosition(0);
    // Since lastY starts at the emitter's height, even the first step has to move the particle
    // down: it is born and moved in the same update.
    EXPECT_LT(p.y, lastY) << "falls every step";
    lastY = p.y;
  }
  // Falls about g t^2 / 2 (within the step's integration error).
  const float t = 20 * kStep;
  // After 20 steps t is 0.667 s, so the fall should be about 44.4 units. The allowance of about
  // 4.4 is the final speed times one step, which covers the difference between stepwise and exact
  // motion.
  EXPECT_NEAR(500 - lastY, 0.5f * 200 * t * t, 200 * t * kStep + 1e-3f);
}

TEST_F(ParticlesTest, RadialParticlesKeepTheirRadius) {
  const float radius = 50;
  // Equal outer and inner radii hold the distance constant over a particle's life, while the
  // rotation of 90 degrees a second moves it along the circle. An angle variance of 180 either way
  // spreads births over the full turn.
  ParticleDefinition d = parsed({{"maxParticles", integer(20)},
                                 {"emitterType", integer(1)},
                                 {"particleLifespan", real(2)},
                                 {"angle", real(0)},
                                 {"angleVariance", real(180)},
                                 {"maxRadius", real(radius)},
                                 {"minRadius", real(radius)},
                                 {"rotatePerSecond", real(90)},
                                 {"startParticleSize", real(4)}});
  const Vec2 at{320, 480};
  ParticleSystem* s = add(d, at);
  frames(s, 20);
  // The rate is 10 a second, so 20 steps give six or seven particles.
  ASSERT_GT(s->particleCount(), 5u);
  std::set<int> quadrants;
  for (size_t i = 0; i < s->particleCount(); ++i) {
    Vec2 p = s->particlePosition(i);
    EXPECT_NEAR(std::hypot(p.x - at.x, p.y - at.y), radius, 1e-2f);
    // Numbers the quadrant from 0 to 3: 1 is added for the right half and 2 for the upper half.
    quadrants.insert((p.x > at.x ? 1 : 0) + (p.y > at.y ? 2 : 0));
  }
  EXPECT_GT(quadrants.size(), 1u) << "the angle variance spreads them round";
}

TEST_F(ParticlesTest, ColourAndSizeGoFromStartToFinish) {
  const float life = 1.0f;
  ParticleDefinition d = parsed({{"maxParticles", integer(1)},
                                 {"particleLifespan", real(life)},
                                 {"startParticleSize", real(40)},
                                 {"finishParticleSize", real(10)},
                                 {"startColorRed", real(1)},
                                 {"startColorGreen", real(0)},
                                 {"startColorBlue", real(0)},
                                 {"startColorAlpha", real(1)},
                                 {"finishColorRed", real(0)},
                                 {"finishColorGreen", real(0)},
                                 {"finishColorBlue", real(1)},
                                 {"finishColorAlpha", real(0)}});
  ParticleSystem* s = add(d);
  // Ends at frame 29, one step before the lifespan is over, so there is a particle to read in each
  // round. The cap of 1 means it is the same one throughout.
  for (int f = 1; f < framesFor(life); ++f) {
    s->update(kStep);
    ASSERT_EQ(s->particleCount(), 1u);
    const float t = static_cast<float>(f) * kStep / life;  // the first step emits and ages it by one step
    ParticleColor c = s->particleColor(0);
    EXPECT_NEAR(c.r, 1 - t, 1e-3f);
    EXPECT_NEAR(c.b, t, 1e-3f);
    EXPECT_NEAR(c.a, 1 - t, 1e-3f);
    // Size runs in a straight line with age, as the colours do. At frame 15 t is 0.5, so the size
    // is 25, red and alpha have fallen to 0.5 and blue has risen to 0.5.
    EXPECT_NEAR(s->particleSize(0), 40 + (10 - 40) * t, 1e-2f);
  }
}

TEST_F(ParticlesTest, FinishSizeMinusOneKeepsTheStartSize) {
  // A start size of 30 with a variance of 10 allows sizes from 20 to 40.
  ParticleDefinition d = parsed({{"maxParticles", integer(10)},
                                 {"particleLifespan", real(1)},
                                 {"startParticleSize", real(30)},
                                 {"startParticleSizeVariance", real(10)},
                                 {"finishParticleSize", real(-1)}});
  ParticleSystem* s = add(d);
  frames(s, 5);
  std::vector<float> sizes;
  for (size_t i = 0; i < s->particleCount(); ++i) sizes.push_back(s->particleSize(i));
  frames(s, 10);
  ASSERT_GT(s->particleCount(), 0u);
  // Were -1 taken as a real size to shrink to, a particle born on the first step would be half way
  // there by now: even one that started at 40 would measure 19.5, below the lower bound.
  for (size_t i = 0; i < s->particleCount(); ++i) {
    EXPECT_GE(s->particleSize(i), 20.0f);
    EXPECT_LE(s->particleSize(i), 40.0f);
  }
  ASSERT_FALSE(sizes.empty());
  // Comparing the smallest with the largest needs at least two recorded sizes, because with one
  // they would be equal.
  EXPECT_NE(*std::min_element(sizes.begin(), sizes.end()), *std::max_element(sizes.begin(), sizes.end()))
      << "the variance gives different sizes";
}

TEST_F(ParticlesTest, EachSystemHasItsOwnStreamAndLeavesRandAlone) {
  ParticleDefinition d = parsed({{"maxParticles", integer(30)},
                                 {"particleLifespan", real(1)},
                                 {"speed", real(100)},
                                 {"speedVariance", real(50)},
                                 {"angleVariance", real(180)}});
  ParticleSystem* a = add(d);
  ParticleSystem* b = add(d);
  // Seeds the C generator, notes its first number, then seeds it again with the same value. A
  // single call to rand() during emission would use up that number, and the check after the
  // updates would see the next one.
  std::srand(1234);
  const int expectedRand = std::rand();
  std::srand(1234);
  frames(a, 10);
  frames(b, 10);
  EXPECT_EQ(std::rand(), expectedRand) << "the process-wide generator is left alone";
  // The same definition and number of steps must give equal counts. This also keeps index i within
  // range for both systems in the loop below.
  ASSERT_EQ(a->particleCount(), b->particleCount());
  bool differ = false;
  for (size_t i = 0; i < a->particleCount(); ++i) {
    Vec2 pa = a->particlePosition(i), pb = b->particlePosition(i);
    differ |= pa.x != pb.x || pa.y != pb.y;
  }
  EXPECT_TRUE(differ) << "each system has its own stream";
}

TEST_F(ParticlesTest, HostileDefinitionsStayBounded) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Built in code, so the parser's clamps are bypassed.
  ParticleDefinition d;
  // Here createWith itself has to bring the values into range. The definition read back from the
  // system is the corrected one, not the one passed in.
  d.maxParticles = 1 << 30;
  d.lifespan = nan;
  d.lifespanVariance = inf;
  d.speed = nan;
  d.gravity = {inf, -inf};
  d.startSize = inf;
  d.startColor = {nan, nan, nan, nan};
  d.duration = nan;
  ParticleSystem* s = add(d);
  EXPECT_EQ(s->definition().maxParticles, 2000);
  EXPECT_FALSE(std::isnan(s->definition().lifespan));
  // The broken step lengths come between two ordinary ones. The last shows that the system can
  // still be updated and its positions remain finite after a NaN, negative or infinite step.
  for (float dt : {kStep, 1000.0f, nan, -1.0f, inf, kStep}) {
    s->update(dt);
    EXPECT_LE(s->particleCount(), 2000u);
    for (size_t i = 0; i < s->particleCount(); ++i) {
      Vec2 p = s->particlePosition(i);
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
  }

  // Parsed: a huge count and a zero lifespan emit at most the cap in one step.
  ParticleDefinition h = parsed({{"maxParticles", real(1e12)},
                                 {"particleLifespan", real(0)},
                                 {"particleLifespanVariance", real(1e30)},
                                 {"speed", "<real>nan</real>"},
                                 {"startParticleSize", real(1e30)}});
  ParticleSystem* t = add(h);
  // A lifespan of 0 would make the rate a division by zero, so the birth count needs a bound of
  // its own. Some particles must still appear: the bound may not simply switch emission off.
  t->update(kStep);
  EXPECT_LE(t->particleCount(), 2000u);
  EXPECT_GT(t->particleCount(), 0u);
  t->update(1e30f);
  EXPECT_LE(t->particleCount(), 2000u);
}

// ---- files and drawing -----------------------------------------------------------

// An asset root in a temp folder with a white picture and definition files.
class ParticleFilesTest : public ParticlesTest {
 protected:
  void SetUp() override {
    ParticlesTest::SetUp();
    std::string tmpl = (fs::temp_directory_path() / "particles_test_XXXXXX").string();
    // mkdtemp writes the chosen name over the X letters in the string itself, so it needs a
    // writable buffer, and tmpl holds the real path only after the call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    fs::create_directories(dir_ / "particles");
    // The asset root is shared by the whole process, so the old one is kept for TearDown to put
    // back.
    savedRoot_ = petal::Files::assetRoot();
    petal::Files::setAssetRoot(dir_.string());
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(white, nullptr);
    // The picture is opaque white, so multiplying it by a particle's tint gives the tint itself
    // and the pixel tests can compare with the plist colours directly.
    SDL_FillRect(white, nullptr, 0xFFFFFFFFu);
    ASSERT_EQ(IMG_SavePNG(white, (dir_ / "particles" / "dot.png").c_str()), 0);
    SDL_FreeSurface(white);
    // Forgets textures loaded by earlier tests, so a picture found in the cache later was loaded
    // under this root.
    petal::TextureCache::get().clear();
  }
  void TearDown() override {
    // The reverse of SetUp: the systems go first, then the cached textures, and last the root and
    // the folder. The error_code form of remove_all does not throw if the folder can't be removed.
    ParticlesTest::TearDown();
    petal::TextureCache::get().clear();
    petal::Files::setAssetRoot(savedRoot_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void write(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the next line of a test loads it. Binary mode writes the bytes unchanged.
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  // Pixel (x, y) of the canvas, ARGB.
  static uint32_t pixel(petal::Canvas& c, int x, int y) {
    uint32_t v = 0;
    SDL_Rect r{x, y, 1, 1};
    // The rectangle is one pixel, so a single 32-bit value is room enough; 4 is the length of a
    // row in bytes.
    EXPECT_EQ(SDL_RenderReadPixels(c.renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &v, 4), 0);
    return v;
  }
  static int red(uint32_t v) { return (v >> 16) & 0xFF; }
  static int green(uint32_t v) { return (v >> 8) & 0xFF; }
  static int blue(uint32_t v) { return v & 0xFF; }

  // One big square particle that does not move.
  static std::vector<Entry> square(float size, float r, float g, float b, float a) {
    // Start and finish colours are equal, so the tint does not depend on the particle's age when
    // it is drawn. The finish size is left out and falls back to -1, which keeps the size constant
    // too.
    return {{"maxParticles", integer(1)},  {"particleLifespan", real(10)}, {"startParticleSize", real(size)},
            {"startColorRed", real(r)},    {"startColorGreen", real(g)},   {"startColorBlue", real(b)},
            {"startColorAlpha", real(a)},  {"finishColorRed", real(r)},    {"finishColorGreen", real(g)},
            {"finishColorBlue", real(b)},  {"finishColorAlpha", real(a)},  {"textureFileName", "<string>dot.png</string>"}};
  }

  fs::path dir_;
  std::string savedRoot_;
};

TEST_F(ParticleFilesTest, MissingOrBrokenFilesEmitNothingAndAreTraced) {
  write("particles/broken.plist", "<plist><dict><key>maxParticles</key><integer>50</integer>");
  write("particles/empty.plist", "");
  for (const char* name : {"particles/none.plist", "particles/broken.plist", "particles/empty.plist"}) {
    // A new Recorder for each file starts with no events, so the check for one report counts this
    // file alone.
    Recorder rec;
    ParticleSystem* s = ParticleSystem::create(name);
    // A failed load still returns a system that can be added, updated and removed, just one that
    // emits nothing; callers get no null to handle.
    ASSERT_NE(s, nullptr) << name;
    root_->addChild(s);
    frames(s, 30);
    EXPECT_EQ(s->particleCount(), 0u) << name;
    auto missing = rec.missing();
    ASSERT_EQ(missing.size(), 1u) << name;
    const petal::TraceFields expected = {{"kind", "asset"}, {"name", name}, {"where", "particles"}};
    EXPECT_EQ(missing[0], expected) << name;
    s->removeFromParent();
  }
}

TEST_F(ParticleFilesTest, LoadsAFileAndItsPictureBesideIt) {
  write("particles/fx.plist", plistOf(square(100, 1, 1, 1, 1)));
  Recorder rec;
  ParticleSystem* s = ParticleSystem::create("particles/fx.plist");
  EXPECT_TRUE(rec.missing().empty());
  EXPECT_EQ(s->definition().maxParticles, 1);
  EXPECT_EQ(s->definition().textureFile, "dot.png");
  // The plist names just "dot.png", and the cache holds it under the particles folder: picture
  // names are resolved from the plist's own folder, not from the asset root.
  EXPECT_TRUE(petal::TextureCache::get().contains(dir_.string() + "/particles/dot.png"));
  EXPECT_EQ(s->contentSize(), petal::Size{});
  s->setContentSize({50, 50});
  EXPECT_EQ(s->contentSize(), petal::Size{}) << "stays a point";

  write("particles/nopic.plist", plistOf({{"maxParticles", integer(3)}, {"textureFileName", "<string>gone.png</string>"}}));
  ParticleSystem::create("particles/nopic.plist");
  auto missing = rec.missing();
  // The same Recorder has been listening since before the first load, so a count of one also
  // covers that load. The report carries the picture's name as the plist writes it, without the
  // folder.
  ASSERT_EQ(missing.size(), 1u);
  const petal::TraceFields expected = {{"kind", "asset"}, {"name", "gone.png"}, {"where", "particles"}};
  EXPECT_EQ(missing[0], expected);
}

TEST_F(ParticleFilesTest, DrawsTintedQuadsWhereParticlesAre) {
  struct Case {
    const char* what;
    float r, g, b, a;
    bool lit;
  };
  const std::vector<Case> cases = {
      {"white", 1, 1, 1, 1, true},
      {"red", 1, 0, 0, 1, true},
      {"green, half alpha", 0, 1, 0, 0.5f, true},
      {"invisible", 1, 1, 1, 0, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    std::string name = "particles/case" + std::to_string(n++) + ".plist";
    write(name, plistOf(square(200, c.r, c.g, c.b, c.a)));
    ParticleSystem* s = ParticleSystem::create(name);
    // The canvas shows the 640-unit design width on 64 pixels, so x 320 falls on pixel 32. A quad
    // 200 units wide covers 20 pixels around it and stays clear of the corner pixel.
    s->setPosition(320, 480);
    root_->addChild(s);
    // The one step that brings the particle to life; without it there would be nothing to draw.
    s->update(kStep);
    ASSERT_EQ(s->particleCount(), 1u) << c.what;

    auto canvas = petal::Canvas::offscreen(64, 64);
    ASSERT_NE(canvas, nullptr);
    canvas->clear();
    ASSERT_TRUE(s->drawsContent());
    petal::renderTree(*canvas, root_.get());
    uint32_t centre = pixel(*canvas, 32, 32), corner = pixel(*canvas, 1, 1);
    EXPECT_EQ(corner & 0xFFFFFFu, 0u) << c.what << ": nothing outside the quad";
    if (!c.lit) {
      EXPECT_EQ(centre & 0xFFFFFFu, 0u) << c.what;
    } else {
      // The cleared canvas is black, so blending leaves colour times alpha: green at half alpha
      // should read 128. Three levels either way allow for rounding in the renderer.
      auto near = [](int got, float want) { return std::abs(got - static_cast<int>(want * 255 + 0.5f)) <= 3; };
      EXPECT_TRUE(near(red(centre), c.r * c.a)) << c.what << " r=" << red(centre);
      EXPECT_TRUE(near(green(centre), c.g * c.a)) << c.what << " g=" << green(centre);
      EXPECT_TRUE(near(blue(centre), c.b * c.a)) << c.what << " b=" << blue(centre);
    }
    s->removeFromParent();
  }
}

TEST_F(ParticleFilesTest, DrawnParticlesStayWhereTheyWereBorn) {
  write("particles/fx.plist", plistOf(square(120, 1, 1, 1, 1)));
  ParticleSystem* s = ParticleSystem::create("particles/fx.plist");
  // The system's x of 150 plus the parent's 10 gives 160.
  root_->setPosition(10, 0);  // a moved parent moves its particles with it
  s->setPosition(150, 480);
  root_->addChild(s);
  s->update(kStep);
  // Stops before the move, so no birth can happen at the new place and confuse the check there.
  s->stop();
  s->setPosition(490, 480);
  auto canvas = petal::Canvas::offscreen(64, 64);
  canvas->clear();
  petal::renderTree(*canvas, root_.get());
  // Design x 160 -> pixel 16, x 500 -> pixel 50; y 480 -> pixel 32.
  EXPECT_EQ(pixel(*canvas, 16, 32) & 0xFFFFFFu, 0xFFFFFFu) << "the particle where it was born";
  EXPECT_EQ(pixel(*canvas, 50, 32) & 0xFFFFFFu, 0u) << "nothing at the system's new place";
  // The quad is 120 units wide and should span x 100 to 220, which leaves pixel 9 dark. Without
  // the parent's shift it would span 90 to 210 and light that pixel.
  EXPECT_EQ(pixel(*canvas, 9, 32) & 0xFFFFFFu, 0u) << "shifted with the parent, so x 150 stays dark";
}

TEST_F(ParticleFilesTest, SystemScaleSizesItsParticles) {
  write("particles/fx.plist", plistOf(square(200, 1, 1, 1, 1)));
  // Design x 395 (pixel 39) is inside a 200-unit quad centred on x 320, outside a 100-unit one.
  for (float scale : {1.0f, 0.5f}) {
    ParticleSystem* s = ParticleSystem::create("particles/fx.plist");
    s->setPosition(320, 480);
    // Scales the system itself; the plist size stays 200 in both rounds, so any difference on the
    // canvas comes from the scale.
    s->setScale(scale);
    root_->addChild(s);
    s->update(kStep);
    auto canvas = petal::Canvas::offscreen(64, 64);
    canvas->clear();
    petal::renderTree(*canvas, root_.get());
    EXPECT_EQ(pixel(*canvas, 32, 32) & 0xFFFFFFu, 0xFFFFFFu) << scale;
    // At full scale the quad reaches x 420, at half scale x 370, so this pixel is lit in the first
    // round and dark in the second.
    EXPECT_EQ(pixel(*canvas, 39, 32) & 0xFFFFFFu, scale == 1.0f ? 0xFFFFFFu : 0u) << scale;
    s->removeFromParent();
  }
}

}  // namespace
