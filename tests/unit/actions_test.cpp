/*
 * Checks the easing curves against reference values, then runs tweens, instants, sequences,
 * spawns, repeats and eased actions on a node and compares what happens frame by frame. The
 * fixture owns a root node that has entered; its frames() counts a frame, steps the actions by
 * 1/30 s and drains the release pool, so expected results can be written as frame numbers. Calls
 * made with record() note the frame they ran in. Table rows pair an action, often through a
 * factory, with the outcome worked out for it, and a loop runs the rows one after another.
 * Expected eased values come from the double-precision curves in namespace ref, not from the
 * engine.
 */
#include "engine/actions.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ease.h"
#include "engine/node.h"
#include "engine/ref.h"

using petal::Action;
using petal::Color3;
using petal::Ease;
using petal::Node;
using petal::RefPtr;
using petal::ReleasePool;
using petal::Vec2;
namespace act = petal::act;
namespace easing = petal::easing;

namespace {

constexpr float kDt = 1 / 30.f;  // the frame interval
constexpr double kPi = 3.14159265358979323846;

// Reference curves in double precision, written from the published closed forms. The in-out
// and out variants are built from the in curve through their symmetries, so they check the
// engine's separate formulas rather than repeat them.
namespace ref {
double sineIn(double t) { return 1 - std::cos(t * kPi / 2); }
// Negative until t = s / (s + 1), about 0.63, with its lowest value of about -0.1 near t = 0.42.
// The overshoot tests below count on this dip.
double backIn(double t, double s = 1.70158) { return t * t * ((s + 1) * t - s); }
double backOut(double t) { return 1 - backIn(1 - t); }
double backInOut(double t) {
  // Both halves are drawn at half height, so s is raised to keep the dip at about a tenth of the
  // range: with this s backIn falls to about -0.2, which is halved to -0.1.
  const double s = 1.70158 * 1.525;
  return t < 0.5 ? backIn(2 * t, s) / 2 : 1 - backIn(2 - 2 * t, s) / 2;
}
// Four parabolas of equal steepness that meet at height 1. Since n = d * d, the first reaches 1 at
// t = 1 / d; the added constants lift the later, narrower ones to the same height. For t = 0.5 the
// second applies: 7.5625 * (0.5 - 0.5455)^2 + 0.75 = 0.765625, the value in the table.
double bounceOut(double t) {
  const double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
  if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
  return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}
double bounceInOut(double t) { return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2; }
// p is the length of one swing in units of t. The start has to be pinned because the formula does
// not reach 0 there: with p = 0.3 it would give about -0.0005.
double elasticIn(double t, double p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return -std::pow(2.0, 10 * (t - 1)) * std::sin((t - 1 - p / 4) * 2 * kPi / p);
}
double elasticOut(double t, double p) { return 1 - elasticIn(1 - t, p); }
// The period applies to the doubled time of a half, so a swing takes p / 2 of the whole curve.
double elasticInOut(double t, double p) {
  return t < 0.5 ? elasticIn(2 * t, p) / 2 : (1 + elasticOut(2 * t - 1, p)) / 2;
}
// The pin at 0 makes a jump: just after the start the power is already about 0.001. expoInOut
// inherits half of that jump, and through the same pin lands exactly on 1 at its end.
double expoIn(double t) { return t <= 0 ? 0 : std::pow(2.0, 10 * (t - 1)); }
double expoInOut(double t) { return t < 0.5 ? expoIn(2 * t) / 2 : 1 - expoIn(2 - 2 * t) / 2; }
double quadIn(double t) { return t * t; }
double quadOut(double t) { return 1 - (1 - t) * (1 - t); }
double cubicInOut(double t) { return t < 0.5 ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t); }
}  // namespace ref

// ---- eases ---------------------------------------------------------------------------

constexpr std::array<double, 5> kSamples = {0, 0.25, 0.5, 0.75, 1};

// Samples a reference curve at the kSamples points, which gives the layout that EaseRow::want
// needs.
std::array<double, 5> five(const std::function<double(double)>& f) {
  std::array<double, 5> out{};
  for (size_t i = 0; i < kSamples.size(); ++i) out[i] = f(kSamples[i]);
  return out;
}

// One curve with its expected values. The period is passed for all rows, but only the elastic
// references depend on it; the other rows carry 0.3 as a filler.
struct EaseRow {
  const char* name;
  Ease kind;
  float period;
  std::array<double, 5> want;  // at t = 0, 0.25, 0.5, 0.75, 1
};

// Curves with simple values are written out as numbers, the others sampled from ref. A worked one:
// bounceIn at 0.25 is 1 - bounceOut(0.75); 0.75 lies in the third parabola, which gives
// 0.97265625, so the entry is 0.02734375. Step stays 0 right up to t = 1.
std::vector<EaseRow> easeRows() {
  return {
      {"linear", Ease::Linear, 0.3f, {0, 0.25, 0.5, 0.75, 1}},
      {"step", Ease::Step, 0.3f, {0, 0, 0, 0, 1}},
      {"sineIn", Ease::SineIn, 0.3f, five(ref::sineIn)},
      {"sineOut", Ease::SineOut, 0.3f, {0, std::sin(kPi / 8), std::sqrt(0.5), std::sin(3 * kPi / 8), 1}},
      {"sineInOut", Ease::SineInOut, 0.3f, {0, (1 - std::sqrt(0.5)) / 2, 0.5, (1 + std::sqrt(0.5)) / 2, 1}},
      {"quadIn", Ease::QuadIn, 0.3f, {0, 0.0625, 0.25, 0.5625, 1}},
      {"quadOut", Ease::QuadOut, 0.3f, {0, 0.4375, 0.75, 0.9375, 1}},
      {"quadInOut", Ease::QuadInOut, 0.3f, {0, 0.125, 0.5, 0.875, 1}},
      {"cubicIn", Ease::CubicIn, 0.3f, {0, 0.015625, 0.125, 0.421875, 1}},
      {"cubicOut", Ease::CubicOut, 0.3f, {0, 0.578125, 0.875, 0.984375, 1}},
      {"cubicInOut", Ease::CubicInOut, 0.3f, {0, 0.0625, 0.5, 0.9375, 1}},
      {"backIn", Ease::BackIn, 0.3f, five([](double t) { return ref::backIn(t); })},
      {"backOut", Ease::BackOut, 0.3f, five(ref::backOut)},
      {"backInOut", Ease::BackInOut, 0.3f, five(ref::backInOut)},
      // Bounce values worked out by hand from the four parabolas.
      {"bounceIn", Ease::BounceIn, 0.3f, {0, 0.02734375, 0.234375, 0.52734375, 1}},
      {"bounceOut", Ease::BounceOut, 0.3f, {0, 0.47265625, 0.765625, 0.97265625, 1}},
      {"bounceInOut", Ease::BounceInOut, 0.3f, {0, 0.1171875, 0.5, 0.8828125, 1}},
      {"elasticIn", Ease::ElasticIn, 0.3f, five([](double t) { return ref::elasticIn(t, 0.3); })},
      {"elasticOut", Ease::ElasticOut, 0.3f, five([](double t) { return ref::elasticOut(t, 0.3); })},
      {"elasticInOut", Ease::ElasticInOut, 0.3f, five([](double t) { return ref::elasticInOut(t, 0.3); })},
      {"elasticIn p1", Ease::ElasticIn, 1.0f, five([](double t) { return ref::elasticIn(t, 1.0); })},
      {"elasticOut p1", Ease::ElasticOut, 1.0f, five([](double t) { return ref::elasticOut(t, 1.0); })},
      {"elasticInOut p0.45", Ease::ElasticInOut, 0.45f, five([](double t) { return ref::elasticInOut(t, 0.45); })},
      {"expoIn", Ease::ExpoIn, 0.3f, {0, std::pow(2.0, -7.5), 0.03125, std::pow(2.0, -2.5), 1}},
      {"expoOut", Ease::ExpoOut, 0.3f, {0, 1 - std::pow(2.0, -2.5), 0.96875, 1 - std::pow(2.0, -7.5), 1}},
      {"expoInOut", Ease::ExpoInOut, 0.3f, {0, 0.015625, 0.5, 0.984375, 1}},
  };
}

// The tolerance allows for the engine working in float while the references are doubles.
TEST(Ease, CurvesMatchReferenceValues) {
  for (const EaseRow& row : easeRows()) {
    for (size_t i = 0; i < kSamples.size(); ++i) {
      float t = static_cast<float>(kSamples[i]);
      EXPECT_NEAR(petal::applyEase(row.kind, t, row.period), row.want[i], 2e-6) << row.name << " at t=" << t;
    }
  }
}

// Compares with exact equality, as both ways of calling a curve must give the same bits, not
// merely close values.
TEST(Ease, PlainFunctionsAgreeWithApplyEase) {
  struct Row {
    Ease kind;
    float (*fn)(float);
  };
  // The elastic curves cannot stand in this table, because they take a period as well and do not
  // fit the one-argument function pointer. They are compared separately below.
  const Row rows[] = {
      {Ease::Linear, easing::linear},           {Ease::Step, easing::step},
      {Ease::SineIn, easing::sineIn},           {Ease::SineOut, easing::sineOut},
      {Ease::SineInOut, easing::sineInOut},     {Ease::QuadIn, easing::quadIn},
      {Ease::QuadOut, easing::quadOut},         {Ease::QuadInOut, easing::quadInOut},
      {Ease::CubicIn, easing::cubicIn},         {Ease::CubicOut, easing::cubicOut},
      {Ease::CubicInOut, easing::cubicInOut},   {Ease::BackIn, easing::backIn},
      {Ease::BackOut, easing::backOut},         {Ease::BackInOut, easing::backInOut},
      {Ease::BounceIn, easing::bounceIn},       {Ease::BounceOut, easing::bounceOut},
      {Ease::BounceInOut, easing::bounceInOut}, {Ease::ExpoIn, easing::expoIn},
      {Ease::ExpoOut, easing::expoOut},         {Ease::ExpoInOut, easing::expoInOut},
  };
  for (const Row& r : rows)
    for (int i = 0; i <= 20; ++i) {
      float t = i / 20.0f;
      EXPECT_EQ(r.fn(t), petal::applyEase(r.kind, t)) << petal::easeName(r.kind) << " t=" << t;
    }
  // 0.7 differs from the 0.3 used in the tables, so a period that got lost between applyEase and
  // the curve has a chance to show.
  for (int i = 0; i <= 20; ++i) {
    float t = i / 20.0f;
    EXPECT_EQ(easing::elasticIn(t, 0.7f), petal::applyEase(Ease::ElasticIn, t, 0.7f));
    EXPECT_EQ(easing::elasticOut(t, 0.7f), petal::applyEase(Ease::ElasticOut, t, 0.7f));
    EXPECT_EQ(easing::elasticInOut(t, 0.7f), petal::applyEase(Ease::ElasticInOut, t, 0.7f));
  }
}

// Uses exact equality because the raw exponentials stop short of their ends: 2^-10, about 0.001,
// is left over. An unpinned expoOut would finish at 0.999 and leave a node just beside its target.
TEST(Ease, EndPointsArePinnedExactly) {
  EXPECT_EQ(easing::expoIn(0), 0.0f);
  EXPECT_EQ(easing::expoOut(1), 1.0f);
  EXPECT_EQ(easing::expoInOut(0), 0.0f);
  EXPECT_EQ(easing::expoInOut(1), 1.0f);
  for (float p : {0.3f, 1.0f, 0.45f}) {
    EXPECT_EQ(easing::elasticIn(0, p), 0.0f);
    EXPECT_EQ(easing::elasticIn(1, p), 1.0f);
    EXPECT_EQ(easing::elasticOut(0, p), 0.0f);
    EXPECT_EQ(easing::elasticOut(1, p), 1.0f);
    EXPECT_EQ(easing::elasticInOut(0, p), 0.0f);
    EXPECT_EQ(easing::elasticInOut(1, p), 1.0f);
  }
  // Out-of-range progress is clamped before the curve is applied.
  EXPECT_EQ(petal::applyEase(Ease::QuadIn, -0.5f), 0.0f);
  EXPECT_EQ(petal::applyEase(Ease::QuadIn, 1.5f), 1.0f);
  // Without the clamp, back-out at 2 would be 1 - backIn(-1), about 5.4.
  EXPECT_EQ(petal::applyEase(Ease::BackOut, 2.0f), petal::applyEase(Ease::BackOut, 1.0f));
}

// Checks out(t) = 1 - in(1 - t) and inOut(1 - t) = 1 - inOut(t). For bounce at t = 0.25 that is
// 0.47265625 = 1 - 0.52734375. The 99 inner points also catch a wrong branch limit lying between
// the five samples of the value table.
TEST(Ease, InOutAndOutCurvesKeepTheirSymmetries) {
  struct Family {
    const char* name;
    Ease in, out, inOut;
  };
  const Family families[] = {
      {"sine", Ease::SineIn, Ease::SineOut, Ease::SineInOut},
      {"quad", Ease::QuadIn, Ease::QuadOut, Ease::QuadInOut},
      {"cubic", Ease::CubicIn, Ease::CubicOut, Ease::CubicInOut},
      {"back", Ease::BackIn, Ease::BackOut, Ease::BackInOut},
      {"bounce", Ease::BounceIn, Ease::BounceOut, Ease::BounceInOut},
      {"elastic", Ease::ElasticIn, Ease::ElasticOut, Ease::ElasticInOut},
      {"expo", Ease::ExpoIn, Ease::ExpoOut, Ease::ExpoInOut},
  };
  for (const Family& f : families)
    for (int i = 1; i < 100; ++i) {
      float t = i / 100.0f;
      // 1.0f - t is itself rounded, so the two sides meet at slightly different points and are
      // compared with a tolerance.
      float mirror = 1.0f - t;
      EXPECT_NEAR(petal::applyEase(f.out, t), 1 - petal::applyEase(f.in, mirror), 3e-6) << f.name << " t=" << t;
      EXPECT_NEAR(petal::applyEase(f.inOut, mirror), 1 - petal::applyEase(f.inOut, t), 3e-6) << f.name << " t=" << t;
    }
}

TEST(Ease, NamesFromTheLayoutFormat) {
  struct Row {
    const char* name;
    Ease kind;
  };
  const Row rows[] = {
      {"linear", Ease::Linear},           {"step", Ease::Step},
      {"sineIn", Ease::SineIn},           {"sineOut", Ease::SineOut},
      {"sineInOut", Ease::SineInOut},     {"quadIn", Ease::QuadIn},
      {"quadOut", Ease::QuadOut},         {"quadInOut", Ease::QuadInOut},
      {"cubicIn", Ease::CubicIn},         {"cubicOut", Ease::CubicOut},
      {"cubicInOut", Ease::CubicInOut},   {"backIn", Ease::BackIn},
      {"backOut", Ease::BackOut},         {"backInOut", Ease::BackInOut},
      {"bounceIn", Ease::BounceIn},       {"bounceOut", Ease::BounceOut},
      {"bounceInOut", Ease::BounceInOut}, {"elasticIn", Ease::ElasticIn},
      {"elasticOut", Ease::ElasticOut},   {"elasticInOut", Ease::ElasticInOut},
      {"expoIn", Ease::ExpoIn},           {"expoOut", Ease::ExpoOut},
      {"expoInOut", Ease::ExpoInOut},
  };
  for (const Row& r : rows) {
    Ease got = Ease::Linear;
    if (r.kind == Ease::Linear) got = Ease::Step;  // make sure the lookup writes
    ASSERT_TRUE(petal::easeFromName(r.name, got)) << r.name;
    EXPECT_EQ(got, r.kind) << r.name;
    EXPECT_EQ(petal::easeName(r.kind), r.name);
  }
  // Names must match exactly: an empty name, wrong case, a family without its direction and a
  // trailing space are refused. A refused lookup leaves the output as it was, so a caller can put
  // a fallback there beforehand.
  for (const char* bad : {"", "Linear", "quadin", "bounce", "linear "}) {
    Ease got = Ease::CubicOut;
    EXPECT_FALSE(petal::easeFromName(bad, got)) << bad;
    EXPECT_EQ(got, Ease::CubicOut);
  }
}

// ---- actions -------------------------------------------------------------------------

// A node with a fill, as the progress bar has.
class FakeBar : public Node, public petal::ProgressTarget {
 public:
  float percent() const override { return pct_; }
  // Stores the value without clamping, so a test reads just what the tween wrote.
  void setPercent(float p) override { pct_ = p; }

 private:
  float pct_ = 0;
};

// An action of another module: lasts `len` seconds, counts its steps and lifetimes.
class Probe : public Action {
 public:
  // Counts the Probes in existence across tests. TearDown expects 0, which makes a missed release
  // fail the test that caused it.
  static inline int alive = 0;
  explicit Probe(float len) : len_(len) { ++alive; }
  ~Probe() override { --alive; }
  // Clearing got_ lets a second run last its full length again.
  void start(Node* t) override {
    Action::start(t);
    got_ = 0;
  }
  // Returns the part of dt that lies past the end, or 0 while time remains. With len 0.05, the
  // second step of 1/30 s brings got_ to 0.0667 and returns 0.0167, which a sequence can give to
  // its next step. The slack of 1e-5 lets a length of whole frames end on its last frame despite
  // rounding.
  float step(float dt) override {
    ++steps;
    got_ += dt;
    return got_ >= len_ - 1e-5 ? static_cast<float>(got_ - len_) : 0.0f;
  }
  // Must use the same limit as step(), or the two would disagree about the last frame.
  bool isDone() const override { return got_ >= len_ - 1e-5; }
  float duration() const override { return len_; }
  int steps = 0;

 private:
  float len_;
  double got_ = 0;
};

class ActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = Node::create();
    root_->onEnter();  // actions only tick on nodes in the running scene
  }
  // The order matters: the root leaves the scene, the fixture drops its reference, and the pool is
  // drained before the count, since objects still waiting in the pool are alive and would be
  // counted.
  void TearDown() override {
    root_->onExit();
    root_.reset();
    ReleasePool::get().drain();
    EXPECT_EQ(Probe::alive, 0);
  }
  Node* node() { return root_.get(); }
  // One frame of the loop: step the actions, then end the frame (drain the release pool).
  void frames(int n, Node* on = nullptr) {
    for (int i = 0; i < n; ++i) {
      // Raised before the tick, so a call that runs in the first tick records frame 1, not 0. It
      // counts the same way when another node is ticked through `on`.
      ++frame_;
      (on ? on : root_.get())->tickActions(kDt);
      ReleasePool::get().drain();
    }
  }
  // Reads frame_ when the call runs, not when it is made. `into` is held by reference, so the
  // vector must outlive the last tick of the action.
  std::function<void()> record(std::vector<int>& into) {
    return [this, &into] { into.push_back(frame_); };
  }

  // Keeps the root alive although frames() drains the release pool after each tick.
  RefPtr<Node> root_;
  // Frames since the last reset. Tests that run several cases set it to 0 before a case, so that
  // the expected numbers count from that case's start.
  int frame_ = 0;
};

// ---- tweens ----

struct TweenRow {
  const char* name;
  // A factory and not a finished action: the table is built before the loop starts, and the drain
  // in frames() could free an action that no node has taken yet.
  std::function<Action*()> make;
  // Sets the start value. It has to run before the action starts, because most tweens take their
  // start from the node.
  std::function<void(Node&)> setup;
  std::function<std::vector<double>(Node&)> read;
  std::function<std::vector<double>(double)> want;  // at linear progress p
  double tolerance;
};

// All rows last 1.5 s; the test depends on that when it turns a frame number into progress. The
// last row sets the bar to 90 but expects 10 at the start, since progressFromTo brings its own
// start value.
std::vector<TweenRow> tweenRows() {
  auto pos = [](Node& n) { return std::vector<double>{n.position().x, n.position().y}; };
  auto scl = [](Node& n) { return std::vector<double>{n.scaleX(), n.scaleY()}; };
  auto rot = [](Node& n) { return std::vector<double>{n.rotation()}; };
  auto opa = [](Node& n) { return std::vector<double>{static_cast<double>(n.opacity())}; };
  auto bar = [](Node& n) { return std::vector<double>{dynamic_cast<FakeBar&>(n).percent()}; };
  // For example, fadeIn after one frame of 45 stands at 255 / 45 = 5.67, stored as 6. The extra
  // 1e-6 covers values that fall exactly halfway.
  const double kByte = 0.5 + 1e-6;  // bytes are rounded to nearest
  return {
      {"moveTo",
       [] {
         return act::moveTo(1.5f, {40, -20});
       },
       [](Node& n) { n.setPosition(10, 20); }, pos,
       [](double p) {
         return std::vector<double>{10 + 30 * p, 20 - 40 * p};
       },
       1e-4},
      {"moveBy",
       [] {
         return act::moveBy(1.5f, {30, -40});
       },
       [](Node& n) { n.setPosition(10, 20); }, pos,
       [](double p) {
         return std::vector<double>{10 + 30 * p, 20 - 40 * p};
       },
       1e-4},
      {"scaleTo", [] { return act::scaleTo(1.5f, 2.0f); }, [](Node& n) { n.setScale(0.5f); }, scl,
       [](double p) {
         return std::vector<double>{0.5 + 1.5 * p, 0.5 + 1.5 * p};
       },
       1e-5},
      {"scaleTo xy", [] { return act::scaleTo(1.5f, 2.0f, 3.0f); }, [](Node& n) { n.setScale(1, 0.5f); }, scl,
       [](double p) {
         return std::vector<double>{1 + p, 0.5 + 2.5 * p};
       },
       1e-5},
      {"scaleBy", [] { return act::scaleBy(1.5f, 3.0f); }, [](Node& n) { n.setScale(0.5f); }, scl,
       [](double p) {
         // scaleBy multiplies: 0.5 * 3 = 1.5 at the end, so the scale gains 1.0 over the whole
         // length.
         return std::vector<double>{0.5 + p, 0.5 + p};
       },
       1e-5},
      {"scaleBy xy", [] { return act::scaleBy(1.5f, 2.0f, 0.5f); }, [](Node& n) { n.setScale(1, 2); }, scl,
       [](double p) {
         return std::vector<double>{1 + p, 2 - p};
       },
       1e-5},
      {"rotateTo", [] { return act::rotateTo(1.5f, 270); }, [](Node& n) { n.setRotation(90); }, rot,
       [](double p) { return std::vector<double>{90 + 180 * p}; }, 1e-4},
      {"rotateBy", [] { return act::rotateBy(1.5f, -90); }, [](Node& n) { n.setRotation(30); }, rot,
       [](double p) { return std::vector<double>{30 - 90 * p}; }, 1e-4},
      {"fadeIn", [] { return act::fadeIn(1.5f); }, [](Node& n) { n.setOpacity(0); }, opa,
       [](double p) { return std::vector<double>{255 * p}; }, kByte},
      {"fadeOut", [] { return act::fadeOut(1.5f); }, [](Node& n) { n.setOpacity(255); }, opa,
       [](double p) { return std::vector<double>{255 * (1 - p)}; }, kByte},
      {"fadeTo", [] { return act::fadeTo(1.5f, 100); }, [](Node& n) { n.setOpacity(200); }, opa,
       [](double p) { return std::vector<double>{200 - 100 * p}; }, kByte},
      {"tintTo",
       [] {
         return act::tintTo(1.5f, Color3{0, 128, 255});
       },
       [](Node& n) {
         n.setColor({255, 0, 100});
       },
       [](Node& n) {
         Color3 c = n.color();
         return std::vector<double>{static_cast<double>(c.r), static_cast<double>(c.g), static_cast<double>(c.b)};
       },
       [](double p) {
         return std::vector<double>{255 - 255 * p, 128 * p, 100 + 155 * p};
       },
       kByte},
      {"progressTo", [] { return act::progressTo(1.5f, 100); },
       [](Node& n) { dynamic_cast<FakeBar&>(n).setPercent(20); }, bar,
       [](double p) { return std::vector<double>{20 + 80 * p}; }, 1e-4},
      {"progressFromTo", [] { return act::progressFromTo(1.5f, 10, 60); },
       [](Node& n) { dynamic_cast<FakeBar&>(n).setPercent(90); }, bar,
       [](double p) { return std::vector<double>{10 + 50 * p}; }, 1e-4},
  };
}

TEST_F(ActionsTest, TweensFollowTheirLinearPathAndEndOnTheLastFrame) {
  for (const TweenRow& row : tweenRows()) {
    RefPtr<Node> n(new FakeBar);
    n->release();  // the RefPtr holds the only reference
    node()->addChild(n.get());
    row.setup(*n);
    n->runAction(row.make());
    // Goes five frames past the end to show that the final value is held.
    for (int f = 1; f <= 50; ++f) {
      frames(1, n.get());
      double p = std::min(1.0, f / 45.0);  // 1.5 s is 45 frames
      std::vector<double> got = row.read(*n), want = row.want(p);
      for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], row.tolerance) << row.name << " frame " << f << " component " << i;
      // The finished action must leave the node in frame 45 itself, not one frame later.
      EXPECT_EQ(n->actionCount(), f < 45 ? 1u : 0u) << row.name << " frame " << f;
    }
    n->removeFromParent();
  }
}

// The plain root node is no ProgressTarget, so there is nothing to write to. The tween must still
// use up its 1 s, or the call after it would not land in frame 30.
TEST_F(ActionsTest, ProgressOnANodeWithoutAFillOnlyTakesTime) {
  std::vector<int> at;
  node()->runAction(act::sequence({act::progressTo(1.0f, 100), act::call(record(at))}));
  frames(40);
  EXPECT_EQ(at, std::vector<int>{30});
}

TEST_F(ActionsTest, BlinkTogglesVisibilityAndRestoresIt) {
  for (bool original : {true, false}) {
    frame_ = 0;
    node()->setVisible(original);
    node()->runAction(act::blink(1.1f, 2));  // two slices of 0.55 s, toggled for the first 0.275 s of each
    for (int f = 1; f <= 40; ++f) {
      frames(1);
      double t = f / 30.0;
      // While the toggled part of a slice runs, the state is the opposite of the original.
      // Starting visible, frame 8 (0.267 s) is hidden and frame 9 (0.3 s) visible; frame 17 (0.567
      // s) is in the second slice and hidden again. The length is chosen so that no toggle falls
      // exactly on a frame; from 1.1 s, frame 33, the original state is back.
      bool want = t >= 1.1 - 1e-9 ? original : (std::fmod(t, 0.55) < 0.275) != original;
      EXPECT_EQ(node()->visible(), want) << "original " << original << " frame " << f;
    }
    EXPECT_EQ(node()->actionCount(), 0u);
  }
}

// ---- the frame rule ----

struct Item {
  bool isCall;
  float wait;
};
// Shorthands for the table below: C stands for a recording call, W(d) for a wait of d seconds.
constexpr Item C{true, 0};
constexpr Item W(float d) { return {false, d}; }

// In the half-frame row the calls are due at 0, 0.05, 0.1 and 0.15 s, or 0, 1.5, 3 and 4.5 frames,
// and so run in frames 1, 2, 3 and 5. If left-over time were lost, every wait would cost two full
// frames and give 1, 2, 4, 6. Zero waits depart from the formula: one that follows another step
// ends in the next frame, while one at the very start ends in frame 1.
TEST_F(ActionsTest, CallsRunInTheFrameTheSequenceTimeReachesThem) {
  struct Row {
    const char* name;
    std::vector<Item> items;
    std::vector<int> frames;  // worked out by hand: time T lands in frame ceil(T * 30), at least 1
  };
  const Row rows[] = {
      {"0.1 s is three frames", {W(0.1f), C}, {3}},
      {"popup intro", {W(2.1f), C, W(1), C, W(5.6f), C}, {63, 93, 261}},
      {"half frames carry over", {C, W(0.05f), C, W(0.05f), C, W(0.05f), C}, {1, 2, 3, 5}},
      {"diary", {C, W(0.3f), C, C, W(4.3f), C}, {1, 9, 9, 138}},
      {"shorter than a frame", {C, W(0.02f), C}, {1, 1}},
      {"zero waits are the next frame", {C, W(0), C, W(0), C}, {1, 2, 3}},
      {"zero wait first", {W(0), C, W(0), C}, {1, 2}},
      {"one frame", {W(kDt), C, W(kDt), C}, {1, 2}},
  };
  for (const Row& row : rows) {
    std::vector<int> at;
    std::vector<Action*> steps;
    for (const Item& it : row.items) steps.push_back(it.isCall ? act::call(record(at)) : act::wait(it.wait));
    frame_ = 0;
    node()->runAction(act::sequence(steps));
    // Longer than the longest row, whose last call is due in frame 261, so the sequence must have
    // left the node by then.
    frames(300);
    EXPECT_EQ(at, row.frames) << row.name;
    EXPECT_EQ(node()->actionCount(), 0u) << row.name;
  }
}

// The frame interval is a setting; at 1/50 and 1/25 s its float value is a hair short,
// and a wait whose length is a whole number of frames must still end on its last frame.
TEST_F(ActionsTest, WaitsEndOnTheirLastFrameAtOtherFrameRates) {
  struct Row {
    int fps;
    float wait;
    int frame;  // wait * fps, by hand
  };
  const Row rows[] = {{50, 0.1f, 5},   {50, 2.1f, 105}, {50, 0.3f, 15},  {25, 0.2f, 5}, {25, 1.2f, 30},
                      {25, 5.6f, 140}, {30, 4.3f, 129}, {60, 5.6f, 336}, {24, 2.5f, 60}};
  for (const Row& row : rows) {
    const float dt = 1.0f / static_cast<float>(row.fps);
    int fired = 0, f = 0;
    node()->runAction(act::sequence({act::wait(row.wait), act::call([&] { fired = f; })}));
    // Ticks the node directly because frames() has a fixed interval. The bound on f ends the loop
    // even if the action does not finish.
    while (node()->actionCount() > 0 && f < 1000) {
      ++f;
      node()->tickActions(dt);
    }
    EXPECT_EQ(fired, row.frame) << row.fps << " fps, wait " << row.wait;
  }
  // And a loop at such a rate stays on the clock: every 1.2 s is frame 30 k at 25 fps.
  std::vector<int> at;
  int f = 0;
  node()->runAction(act::forever(act::sequence({act::wait(1.2f), act::call([&] { at.push_back(f); })})));
  for (f = 1; f <= 2500; ++f) node()->tickActions(1.0f / 25);
  // 2500 frames at 25 fps are 100 s, and 100 / 1.2 = 83.3, so 83 rounds are complete.
  ASSERT_EQ(at.size(), 83u);
  for (int k = 1; k <= 83; ++k) EXPECT_EQ(at[k - 1], 30 * k);
  // The loops above bypass frames(), so nothing has drained the pool since they began.
  ReleasePool::get().drain();
}

TEST_F(ActionsTest, IdleLoopOfTwoAndTenSecondsStaysOnTheClockFor100Seconds) {
  std::vector<int> a, b;
  node()->runAction(
      act::forever(act::sequence({act::call(record(a)), act::wait(2), act::call(record(b)), act::wait(10)})));
  frames(3000);
  std::vector<int> wantA, wantB;
  // Nine rounds begin within the 100 s, the last at 96 s. Its second call comes at 98 s, frame
  // 2940. Time 0 is the special case: it belongs to frame 1, as there is no frame 0.
  for (int k = 0; k * 12 < 100; ++k) {
    wantA.push_back(k == 0 ? 1 : 360 * k);  // rounds start at 12 k seconds
    if (k * 12 + 2 <= 100) wantB.push_back(360 * k + 60);
  }
  EXPECT_EQ(a, wantA);
  EXPECT_EQ(b, wantB);
  EXPECT_EQ(node()->actionCount(), 1u);
}

// Rounds of 1.5 frames must alternate between two frames and one: the calls come in frames 2, 3,
// 5, 6 and so on. If a round dropped its left-over, it would take two full frames and only 1500
// calls would fit instead of 2000.
TEST_F(ActionsTest, ForeverCarriesLeftOverTimeIntoTheNextRound) {
  std::vector<int> at;
  node()->runAction(act::forever(act::sequence({act::wait(0.05f), act::call(record(at))})));
  frames(3000);
  ASSERT_EQ(at.size(), 2000u);                                                            // 100 s / 0.05 s
  for (int k = 1; k <= 2000; ++k) ASSERT_EQ(at[k - 1], (3 * k + 1) / 2) << "call " << k;  // ceil(1.5 k)
}

// An action started from inside a call gets its first step in the next tick. The inner sequence is
// started in frame 2, so its opening zero wait and p1 fall in frame 3, and the second zero wait
// moves p2 to frame 4.
TEST_F(ActionsTest, ZeroWaitShowSequenceRunsOneStepPerFrame) {
  std::vector<std::string> log;
  auto note = [&](const char* what) { return act::call([&, what] { log.push_back(what + std::to_string(frame_)); }); };
  node()->runAction(
      act::sequence({note("enter@"), act::wait(0), act::call([&] {
                       log.push_back("star@" + std::to_string(frame_));
                       node()->runAction(act::sequence({act::wait(0), note("p1@"), act::wait(0), note("p2@")}));
                     })}));
  frames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"enter@1", "star@2", "p1@3", "p2@4"}));
}

TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestStep) {
  std::vector<int> inside, after;
  node()->setPosition(0, 0);
  node()->runAction(
      act::sequence({act::spawn({act::moveBy(1, {30, 0}), act::rotateBy(0.5f, 90), act::call(record(inside))}),
                     act::call(record(after))}));
  // Half a second in, the shorter rotation is complete while the move is halfway. The spawn as a
  // whole must go on to frame 30, where the call after it runs.
  frames(15);
  EXPECT_NEAR(node()->rotation(), 90, 1e-4);
  EXPECT_NEAR(node()->position().x, 15, 1e-4);
  frames(20);
  EXPECT_EQ(inside, std::vector<int>{1});
  EXPECT_EQ(after, std::vector<int>{30});
  EXPECT_NEAR(node()->position().x, 30, 1e-4);

  // The left-over of the spawn's longest step carries on: 0.05 + 0.05 s ends in frame 3.
  std::vector<int> carried;
  frame_ = 0;
  node()->runAction(
      act::sequence({act::spawn({act::wait(0.05f), act::wait(0.04f)}), act::wait(0.05f), act::call(record(carried))}));
  frames(10);
  EXPECT_EQ(carried, std::vector<int>{3});

  // Steps ending in the same frame: the longest one's left-over counts. 0.05 + 0.055 s is
  // frame 4 (3.15 frames); the 0.04 s step's left-over would give 0.095 s, frame 3.
  std::vector<int> same;
  frame_ = 0;
  node()->runAction(
      act::sequence({act::spawn({act::wait(0.05f), act::wait(0.04f)}), act::wait(0.055f), act::call(record(same))}));
  frames(10);
  EXPECT_EQ(same, std::vector<int>{4});
}

// A repeat hands left-over time from round to round and then to the step after it: three rounds of
// 0.05 s end at 1.5, 3 and 4.5 frames, so the calls run in frames 2, 3 and 5 and the following
// call also in 5. With 0 times, no round starts and the next step runs in frame 1.
TEST_F(ActionsTest, RepeatRunsItsRoundsBackToBack) {
  struct Row {
    const char* name;
    float wait;
    int times;
    std::vector<int> calls;  // hand-worked frames
    int endFrame;
  };
  const Row rows[] = {
      {"0.1 s x 4", 0.1f, 4, {3, 6, 9, 12}, 12},
      {"0.05 s x 3", 0.05f, 3, {2, 3, 5}, 5},
      {"2 s x 2", 2.0f, 2, {60, 120}, 120},
      {"none", 0.1f, 0, {}, 1},
  };
  for (const Row& row : rows) {
    std::vector<int> at, end;
    frame_ = 0;
    node()->runAction(act::sequence(
        {act::repeat(act::sequence({act::wait(row.wait), act::call(record(at))}), row.times), act::call(record(end))}));
    frames(200);
    EXPECT_EQ(at, row.calls) << row.name;
    EXPECT_EQ(end, std::vector<int>{row.endFrame}) << row.name;
  }
}

// A round that uses no time could loop without end inside a single tick, so such rounds are
// limited to one per frame. The finite repeat needs frames 1 to 3 for its calls, yet the 0.1 s
// wait behind it still ends in frame 3, as if the calls had cost nothing.
TEST_F(ActionsTest, ZeroLengthRoundsRunOncePerFrame) {
  std::vector<int> plain, yielding, repeated, after;
  node()->runAction(act::forever(act::call(record(plain))));
  node()->runAction(act::forever(act::sequence({act::call(record(yielding)), act::wait(0)})));
  // A finite repeat of instants spreads over frames but keeps what follows on the clock.
  node()->runAction(
      act::sequence({act::repeat(act::call(record(repeated)), 3), act::wait(0.1f), act::call(record(after))}));
  frames(5);
  EXPECT_EQ(plain, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(yielding, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(repeated, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(after, std::vector<int>{3});
}

// ---- to and by ----

TEST_F(ActionsTest, ToActionsCaptureTheirStartWhenTheyStart) {
  node()->setPosition(0, 0);
  node()->runAction(act::forever(act::sequence({act::wait(0.5f), act::moveTo(0.5f, {100, 0})})));
  frames(20);
  EXPECT_NEAR(node()->position().x, 100 * 5 / 15.0, 1e-4);  // the move began at frame 15 from x = 0
  frames(20);                                               // frame 40: round 2 is in its wait
  EXPECT_NEAR(node()->position().x, 100, 1e-4);
  // Moves the node during the wait of round 2. A moveTo that kept its start from round 1 would
  // read 100 * 7 / 15 = 46.7 in frame 52; taking the start anew gives 60 + 18.7 = 78.7.
  node()->setPosition(60, 0);
  frames(12);  // frame 52: round 2's move began at frame 45, from x = 60
  EXPECT_NEAR(node()->position().x, 60 + 40 * 7 / 15.0, 1e-4);
  frames(8);
  EXPECT_NEAR(node()->position().x, 100, 1e-4);
}

// Offset of a move out and back at constant speed: it rises to amp over `half` seconds and falls
// to 0 over the next. triangle(1.5, 1, 10) is 5 on the way back.
double triangle(double t, double half, double amp) {
  double local = std::fmod(t, 2 * half);
  return local < half ? amp * local / half : amp * (2 * half - local) / half;
}

TEST_F(ActionsTest, ByActionsAddUpWhenTwoRunOnOneNode) {
  // The title bob: two independent loops, one vertical, one horizontal, on the same node.
  node()->setPosition(300, 500);
  // Both loops write the position of one node, so each may add only its own change. Writing a
  // position computed from its own start would wipe out what the other had done.
  node()->runAction(act::forever(act::sequence({act::moveBy(1, {0, 10}), act::moveBy(1, {0, -10})})));
  node()->runAction(act::forever(act::sequence({act::moveBy(2.1f, {5, 0}), act::moveBy(2.1f, {-5, 0})})));
  // Compared on the real clock (the float frame interval is a hair over 1/30 s): within
  // a float's resolution at frame 3000, so nothing creeps.
  for (int f = 1; f <= 3000; ++f) {
    frames(1);
    double t = f * static_cast<double>(kDt);
    ASSERT_NEAR(node()->position().y, 500 + triangle(t, 1, 10), 1e-4) << "frame " << f;
    ASSERT_NEAR(node()->position().x, 300 + triangle(t, 2.1, 5), 1e-4) << "frame " << f;
  }
}

TEST_F(ActionsTest, ByActionsRideOnTopOfExternalMoves) {
  // The hint hand bobs for ever while the screen moves it from target to target.
  auto bob = [](double t) {  // y offset of the exponential bob at time t
    double local = std::fmod(t, 1.0);
    double u = ref::expoInOut(local);
    // The halves move 10 units in 0.5 s of eased time, which gives the factor 20.
    return u < 0.5 ? -20 * u : -20 * (1 - u);
  };
  node()->setPosition(1100, 1100);
  node()->runAction(act::forever(
      act::ease(act::sequence({act::moveBy(0.5f, {0, -10}), act::moveBy(0.5f, {0, 10})}), Ease::ExpoInOut)));
  Vec2 base{1100, 1100};
  double baseBob = 0;
  for (int f = 1; f <= 600; ++f) {
    frames(1);
    double t = f * static_cast<double>(kDt);  // the real clock: a round boundary is just behind it
    ASSERT_NEAR(node()->position().x, base.x, 1e-4) << "frame " << f;
    // The move adds changes to wherever the node stands. After a jump the hand is at base with the
    // bob already partway, so baseBob is subtracted: if the jump came at an offset of -4, the hand
    // stands 4 above base when the bob is back at 0.
    ASSERT_NEAR(node()->position().y, base.y + bob(t) - baseBob, 1e-4) << "frame " << f;
    // A round lasts 30 frames and 97 is not a multiple of that, so the jumps meet the bob at
    // different points.
    if (f % 97 == 0) {  // the screen moves the hand somewhere else
      base = f % 2 ? Vec2{386.67f, 625.35f} : Vec2{326.37f, 296.7f};
      baseBob = bob(t);
      node()->setPosition(base);
    }
  }
}

// ---- eased playback ----

struct EasedRow {
  const char* name;
  std::function<Action*()> make;  // the action under the ease
  Ease kind;
  float period;
  // Length of one round in seconds. It must match the action under the ease and be a whole number
  // of frames, since the test derives its frame count from it.
  double length;
  std::function<void(Node&)> setup;
  std::function<double(Node&)> read;
  std::function<double(double)> curve;         // reference ease
  // u is in seconds, not a fraction, and can lie below 0 or past the length when the curve
  // overshoots, so the formulas for such curves must hold outside the range too.
  std::function<double(double, int)> valueAt;  // value at eased time u of round r
  int rounds;                                  // > 1: run for ever and check that many rounds
  double tolerance = 1e-4;
};

std::vector<EasedRow> easedRows() {
  auto scale = [](Node& n) { return static_cast<double>(n.scale()); };
  auto y = [](Node& n) { return static_cast<double>(n.position().y); };
  auto x = [](Node& n) { return static_cast<double>(n.position().x); };
  return {
      {"bouncing pulse",
       [] {
         return act::sequence({act::scaleTo(0.5f, 1.0f), act::scaleTo(0.5f, 0.8f)});
       },
       Ease::BounceInOut, 0.3f, 1.0, [](Node& n) { n.setScale(0.6f); }, scale, ref::bounceInOut,
       [](double u, int r) {
         // Round 0 grows from the 0.6 of the setup, later rounds from the 0.8 where the previous
         // one ended, because scaleTo takes its start anew. At u = 0.25 this gives 0.8 in round 0
         // and 0.9 afterwards.
         double s0 = r == 0 ? 0.6 : 0.8;
         return u < 0.5 ? s0 + (1.0 - s0) * u / 0.5 : 1.0 - 0.2 * (u - 0.5) / 0.5;
       },
       3},
      {"scale up and down",
       [] {
         return act::sequence({act::wait(0.3f), act::scaleTo(0.3f, 1.1f), act::wait(0.3f), act::scaleTo(0.3f, 1.0f)});
       },
       Ease::BounceInOut, 0.3f, 1.2, [](Node& n) { n.setScale(1); }, scale, ref::bounceInOut,
       [](double u, int) {
         if (u < 0.3) return 1.0;
         if (u < 0.6) return 1.0 + 0.1 * (u - 0.3) / 0.3;
         if (u < 0.9) return 1.1;
         return 1.1 - 0.1 * (u - 0.9) / 0.3;
       },
       3},
      {"hint hand bob",
       [] {
         return act::sequence({act::moveBy(0.5f, {0, -10}), act::moveBy(0.5f, {0, 10})});
       },
       Ease::ExpoInOut, 0.3f, 1.0, [](Node& n) { n.setPosition(200, 300); }, y, ref::expoInOut,
       [](double u, int) { return u < 0.5 ? 300 - 20 * u : 300 - 20 * (1 - u); }, 3},
      {"elastic grow", [] { return act::scaleTo(1, 1.0f); }, Ease::ElasticOut, 1.0f, 1.0,
       [](Node& n) { n.setScale(0); }, scale, [](double t) { return ref::elasticOut(t, 1.0); },
       [](double u, int) { return u; }, 1},
      {"diary grow", [] { return act::scaleTo(0.3f, 0.75f); }, Ease::CubicInOut, 0.3f, 0.3,
       [](Node& n) { n.setScale(0); }, scale, ref::cubicInOut, [](double u, int) { return 0.75 * u / 0.3; }, 1},
      {"back-out slide",
       [] {
         return act::moveBy(1, {800, 0});
       },
       Ease::BackOut, 0.3f, 1.0, [](Node& n) { n.setPosition(100, 0); }, x, ref::backOut,
       [](double u, int) { return 100 + 800 * u; }, 1, 5e-4},  // float curve over an 800-unit slide
      {"back-in slide",
       [] {
         return act::moveBy(1, {-700, 0});
       },
       Ease::BackIn, 0.3f, 1.0, [](Node& n) { n.setPosition(100, 0); }, x, [](double t) { return ref::backIn(t); },
       [](double u, int) { return 100 - 700 * u; }, 1, 5e-4},
      {"eased repeat",
       [] {
         return act::repeat(act::moveBy(0.5f, {10, 0}), 2);
       },
       Ease::QuadIn, 0.3f, 1.0, [](Node& n) { n.setPosition(0, 0); }, x, ref::quadIn,
       [](double u, int) { return 20 * u; }, 1},
      {"eased spawn",
       [] {
         return act::spawn({act::moveTo(1, {100, 0}), act::fadeTo(0.5f, 0)});
       },
       Ease::QuadOut, 0.3f, 1.0, [](Node& n) { n.setPosition(0, 0); }, x, ref::quadOut,
       [](double u, int) { return 100 * u; }, 1},
      // Back-in-out leaves [0, 1] at both ends: the first and the last step carry it.
      {"overshoot through a sequence",
       [] {
         // The formula 200 * u holds past both ends: where the curve dips to about -0.1 the first
         // move is carried back to about x = -20, and at the opposite end the second goes on to
         // about 220.
         return act::sequence({act::moveBy(0.5f, {100, 0}), act::moveBy(0.5f, {100, 0})});
       },
       Ease::BackInOut, 0.3f, 1.0, [](Node& n) { n.setPosition(0, 0); }, x, ref::backInOut,
       [](double u, int) { return 200 * u; }, 1},
      {"overshoot through a spawn",
       [] {
         return act::spawn({act::moveTo(1, {100, 0}), act::wait(0.5f)});
       },
       Ease::BackOut, 0.3f, 1.0, [](Node& n) { n.setPosition(0, 0); }, x, ref::backOut,
       [](double u, int) { return 100 * u; }, 1},
      // Elastic-out crosses 0.95 several times: stepping back undoes the later step.
      {"swing back over a boundary (move)",
       [] {
         return act::sequence({act::moveBy(0.95f, {0, 10}), act::scaleTo(0.05f, 2.0f)});
       },
       Ease::ElasticOut, 0.3f, 1.0, [](Node& n) { n.setPosition(0, 0), n.setScale(1); }, y,
       [](double t) { return ref::elasticOut(t, 0.3); }, [](double u, int) { return u < 0.95 ? 10 * u / 0.95 : 10.0; },
       1},
      {"swing back over a boundary (scale)",
       [] {
         // While eased time is before 0.95 the scale must be back at exactly 1. Past 1 it is not
         // capped: u = 1.05 gives a scale of 3.
         return act::sequence({act::moveBy(0.95f, {0, 10}), act::scaleTo(0.05f, 2.0f)});
       },
       Ease::ElasticOut, 0.3f, 1.0, [](Node& n) { n.setPosition(0, 0), n.setScale(1); }, scale,
       [](double t) { return ref::elasticOut(t, 0.3); },
       [](double u, int) { return u < 0.95 ? 1.0 : 1 + (u - 0.95) / 0.05; }, 1},
  };
}

TEST_F(ActionsTest, EasedActionsFollowTheCurveOverTheirWholeLength) {
  for (const EasedRow& row : easedRows()) {
    RefPtr<Node> n(Node::create());
    node()->addChild(n.get());
    row.setup(*n);
    Action* eased = act::ease(row.make(), row.kind, row.period);
    n->runAction(row.rounds > 1 ? act::forever(eased) : eased);
    // Rounded to nearest, so that a product a hair below a whole number does not lose a frame.
    const int perRound = static_cast<int>(std::lround(row.length * 30));
    for (int f = 1; f <= perRound * row.rounds; ++f) {
      frames(1, n.get());
      // On the real clock a round boundary that falls on a frame is just behind it: the
      // next round has begun there (which shows with expo's jump at 0).
      double t = f * static_cast<double>(kDt);
      int r = row.rounds > 1 ? static_cast<int>(std::floor(t / row.length)) : 0;
      // For a single run, the last frame lies a hair past the end on this clock. The limit keeps
      // the reference curve from being read beyond t = 1.
      double local = std::min(t - r * row.length, row.length);
      double u = row.length * row.curve(local / row.length);
      EXPECT_NEAR(row.read(*n), row.valueAt(u, r), row.tolerance) << row.name << " frame " << f;
    }
    if (row.rounds == 1) {
      EXPECT_EQ(n->actionCount(), 0u) << row.name;
    }
    n->removeFromParent();
  }
}

TEST_F(ActionsTest, OvershootingCurvesReallyLeaveTheRange) {
  // The curves used above do overshoot, so the previous test covered values past the ends.
  node()->setScale(0);
  node()->runAction(act::ease(act::scaleTo(1, 1.0f), Ease::ElasticOut, 1.0f));
  float most = 0;
  for (int f = 1; f <= 30; ++f) {
    frames(1);
    most = std::max(most, node()->scale());
  }
  // This curve peaks at about 1.05 near t = 0.37, so 1.02 leaves room for the frames missing the
  // exact peak.
  EXPECT_GT(most, 1.02f);
  node()->setPosition(100, 0);
  node()->runAction(act::ease(act::moveBy(1, {-700, 0}), Ease::BackIn));
  float right = 0;
  for (int f = 1; f <= 30; ++f) {
    frames(1);
    right = std::max(right, node()->position().x);
  }
  EXPECT_GT(right, 100 + 700 * 0.09);  // back-in dips about 10 % below its start
}

// The fade fills the first 0.5 s of eased time, not half of the frames. quadOut passes 0.5 at t =
// 0.29, so the opacity is 0 from frame 9 on, while the move continues to frame 30.
TEST_F(ActionsTest, EasedSpawnFadesOnItsShorterStep) {
  node()->setPosition(0, 0);
  node()->setOpacity(255);
  node()->runAction(act::ease(act::spawn({act::moveTo(1, {100, 0}), act::fadeTo(0.5f, 0)}), Ease::QuadOut));
  for (int f = 1; f <= 30; ++f) {
    frames(1);
    double u = ref::quadOut(f / 30.0);
    EXPECT_NEAR(node()->opacity(), 255 * (1 - std::min(1.0, u / 0.5)), 0.5 + 1e-6) << "frame " << f;
  }
}

// Instants inside an eased sequence run once, when eased time first reaches them.
TEST_F(ActionsTest, CallsUnderAnEaseRunExactlyOnce) {
  struct Row {
    const char* name;
    Ease kind;
    float period;
    double at;  // where the call sits, as a fraction of the 2 s sequence
  };
  const Row rows[] = {
      {"elastic-out swings past it", Ease::ElasticOut, 0.3f, 0.95},
      {"elastic-out, slow period", Ease::ElasticOut, 1.0f, 0.99},
      {"elastic-in-out middle", Ease::ElasticInOut, 0.3f, 0.5},
      {"elastic-in near the start", Ease::ElasticIn, 0.3f, 0.02},
      {"back-in-out middle", Ease::BackInOut, 0.3f, 0.5},
      {"back-out near the end", Ease::BackOut, 0.3f, 0.97},
      {"back-in-out at the end", Ease::BackInOut, 0.3f, 1.0},
      {"back-in at the start", Ease::BackIn, 0.3f, 0.0},
      {"bounce-out", Ease::BounceOut, 0.3f, 0.9},
  };
  // Looks up the reference curve for a row. The rows above do not reach the default branch; a row
  // with a new kind needs its own case, or it would be checked against a straight line.
  auto curve = [](Ease k, float p, double t) {
    switch (k) {
      case Ease::ElasticOut:
        return ref::elasticOut(t, p);
      case Ease::ElasticInOut:
        return ref::elasticInOut(t, p);
      case Ease::ElasticIn:
        return ref::elasticIn(t, p);
      case Ease::BackInOut:
        return ref::backInOut(t);
      case Ease::BackOut:
        return ref::backOut(t);
      case Ease::BackIn:
        return ref::backIn(t);
      case Ease::BounceOut:
        return ref::bounceOut(t);
      default:
        return t;
    }
  };
  for (const Row& row : rows) {
    const double len = 2.0;
    int want = 0;  // first frame whose eased time reaches the call (the very start: frame 1)
    // The 2 s are 60 frames. In the bounce-out row the curve is at 0.84 in frame 20 and 0.93 in
    // frame 21, so the call belongs to frame 21. The curve later falls to 0.75 and climbs past 0.9
    // again, which must not fire the call a second time.
    for (int f = 1; f <= 60 && !want; ++f)
      if (row.at == 0 || curve(row.kind, row.period, f / 60.0) >= row.at - 1e-9) want = f;
    std::vector<int> at;
    frame_ = 0;
    std::vector<Action*> steps;
    // The moves on either side put the call at the wanted fraction. At 0 and 1 one of them is left
    // out, so the call is truly the first or the last step.
    if (row.at > 0) steps.push_back(act::moveBy(static_cast<float>(len * row.at), {10, 0}));
    steps.push_back(act::call(record(at)));
    if (row.at < 1) steps.push_back(act::moveBy(static_cast<float>(len * (1 - row.at)), {10, 0}));
    node()->runAction(act::ease(act::sequence(steps), row.kind, row.period));
    // Half as long again as the action, so that an extra call after the end would be recorded too.
    frames(90);
    EXPECT_EQ(at, std::vector<int>{want}) << row.name;
  }
}

TEST_F(ActionsTest, EasedRoundsRunTheirCallsOncePerRound) {
  std::vector<int> at;
  node()->runAction(act::forever(act::ease(
      act::sequence({act::scaleTo(0.9f, 1.2f), act::call(record(at)), act::scaleTo(0.1f, 1.0f)}), Ease::ElasticOut)));
  frames(90);
  ASSERT_EQ(at.size(), 3u);
  for (int r = 0; r < 3; ++r) {
    // Elastic-out reads about 0.39, 0.89 and 1.25 in the first three frames, so the call is due in
    // frame 3 of a round: 3, 33 and 63. The curve sinks to about 0.88 around frame 9 and rises
    // again without a second call.
    int want = 0;
    for (int f = 1; f <= 30 && !want; ++f)
      if (ref::elasticOut(f / 30.0, 0.3) >= 0.9 - 1e-9) want = 30 * r + f;
    EXPECT_EQ(at[r], want) << "round " << r;
  }

  // An eased repeat fires the call of each round once: at eased time 0.5 and at the end.
  std::vector<int> halves;
  frame_ = 0;
  node()->runAction(
      act::ease(act::repeat(act::sequence({act::moveBy(0.5f, {10, 0}), act::call(record(halves))}), 2), Ease::QuadIn));
  frames(40);
  int first = 0;
  // Finds frame 22, as (21 / 30)^2 = 0.49 is still short of 0.5 and (22 / 30)^2 = 0.54 is past it.
  for (int f = 1; f <= 30 && !first; ++f)
    if (ref::quadIn(f / 30.0) >= 0.5) first = f;
  EXPECT_EQ(halves, (std::vector<int>{first, 30}));
}

TEST_F(ActionsTest, AnEasedRepeatNeverGoesBackIntoAnEarlierRound) {
  // 20 rounds of 0.05 s under elastic-out, which swings back and forth across round ends
  // near the finish: a round holds at its start while eased time is before it.
  const double len = 0.05;
  node()->setPosition(0, 0);
  node()->runAction(act::ease(act::repeat(act::moveBy(static_cast<float>(len), {0, 1}), 20), Ease::ElasticOut));
  int round = 0;
  bool swungBack = false;
  for (int f = 1; f <= 30; ++f) {
    frames(1);
    double u = f == 30 ? 1.0 : ref::elasticOut(f / 30.0, 0.3);
    // The last round is number 19 and also carries the overshoot: in frame 3 the curve is at 1.25,
    // so y is 19 + 0.3 / 0.05 = 25. The 1e-9 keeps a value lying exactly on a boundary in the
    // later round.
    int reached = std::min(19, static_cast<int>(std::floor(u / len + 1e-9)));
    if (reached < round) swungBack = true;
    round = std::max(round, reached);
    // Before the start of the held round the progress is 0, not negative. Round 19 starts at 0.95,
    // so when the curve falls back to 0.88, y stays at 19 instead of sinking to 17.6.
    double want = round + std::max(0.0, (u - round * len) / len);
    EXPECT_NEAR(node()->position().y, want, 1e-3) << "frame " << f;
  }
  EXPECT_TRUE(swungBack);  // the curve did go back over a round's start
  EXPECT_NEAR(node()->position().y, 20, 1e-4);
}

// ---- stopping and lifetime ----

TEST_F(ActionsTest, StopAllActionsFromInsideACallEndsEverything) {
  struct Row {
    const char* name;
    // Builds one kind of composite around a call that stops the node and a call that must not run
    // after it.
    std::function<Action*(Action* stop, Action* later)> wrap;
  };
  const Row rows[] = {
      {"sequence",
       [](Action* s, Action* l) {
         return act::sequence({act::wait(0.1f), s, l, act::wait(1)});
       }},
      {"spawn",
       [](Action* s, Action* l) {
         return act::spawn({s, l});
       }},
      {"nested",
       [](Action* s, Action* l) {
         return act::sequence({act::sequence({act::wait(0.1f), s}), l});
       }},
      {"eased",
       [](Action* s, Action* l) {
         return act::ease(act::sequence({act::moveBy(0.5f, {1, 0}), s, l, act::moveBy(0.5f, {1, 0})}), Ease::BackInOut);
       }},
      {"repeat",
       [](Action* s, Action* l) {
         return act::repeat(act::sequence({act::wait(0.1f), s, l}), 3);
       }},
      {"forever",
       [](Action* s, Action* l) {
         return act::forever(act::sequence({s, l}));
       }},
  };
  for (const Row& row : rows) {
    int stops = 0, later = 0;
    node()->setPosition(0, 0);
    // A second, unrelated action on the same node, to show that the stop reaches beyond the action
    // it was called from.
    node()->runAction(act::forever(act::moveBy(1, {30, 0})));
    Action* stop = act::call([&] {
      ++stops;
      node()->stopAllActions();
    });
    node()->runAction(row.wrap(stop, act::call([&] { ++later; })));
    frames(60);
    // In the repeat and forever rows a further round after the stop would raise this above 1.
    EXPECT_EQ(stops, 1) << row.name;
    EXPECT_EQ(later, 0) << row.name;
    EXPECT_EQ(node()->actionCount(), 0u) << row.name;
    float x = node()->position().x;
    frames(5);
    EXPECT_EQ(node()->position().x, x) << row.name;  // the other action was stopped too
  }
}

TEST_F(ActionsTest, ACallMayStopItsNodeAndStartSomethingNew) {
  std::vector<int> at;
  node()->setPosition(0, 0);
  node()->runAction(
      act::sequence({act::wait(0.1f), act::call([&] {
                       // Stops the very sequence whose call is running. The outer call behind it
                       // would have recorded frame 3, and its absence shows that the stop took
                       // effect, while the sequence started after the stop survives.
                       node()->stopAllActions();
                       node()->runAction(act::sequence({act::moveBy(0.5f, {15, 0}), act::call(record(at))}));
                     }),
                     act::call(record(at))}));
  frames(30);
  EXPECT_EQ(at, std::vector<int>{18});  // started in frame 3, first stepped in frame 4, 15 frames long
  EXPECT_NEAR(node()->position().x, 15, 1e-4);
}

TEST_F(ActionsTest, RemovingTheNodeFromInsideItsSequenceStopsIt) {
  // This reference keeps the child alive once it has left its parent, so its state can still be
  // checked.
  RefPtr<Node> child(Node::create());
  node()->addChild(child.get());
  int later = 0;
  child->runAction(act::sequence({act::wait(0.1f), act::removeSelf(), act::call([&] { ++later; })}));
  // Keeps ticking the child directly after its removal in frame 3; the remaining call must still
  // not run.
  frames(10, child.get());
  EXPECT_EQ(child->parent(), nullptr);
  EXPECT_FALSE(child->isRunning());
  EXPECT_EQ(later, 0);
  EXPECT_EQ(child->actionCount(), 0u);
}

TEST_F(ActionsTest, InstantsShowHideAndPlace) {
  node()->setVisible(true);
  // Instants take no time: hide runs in frame 1, and show and place both run in frame 3, where the
  // wait ends.
  node()->runAction(act::sequence({act::hide(), act::wait(0.1f), act::show(), act::place({12, 34})}));
  frames(1);
  EXPECT_FALSE(node()->visible());
  frames(2);
  EXPECT_TRUE(node()->visible());
  EXPECT_EQ(node()->position(), (Vec2{12, 34}));
}

TEST_F(ActionsTest, ForeignActionsTakeTheirTurnAndAreReleased) {
  std::vector<int> at;
  Probe* probe = new Probe(0.05f);  // its left-over carries on: 0.05 + 0.05 s is frame 3
  node()->runAction(act::sequence({probe, act::wait(0.05f), act::call(record(at))}));
  probe->release();  // the sequence holds it now
  EXPECT_EQ(Probe::alive, 1);
  frames(5);
  EXPECT_EQ(at, std::vector<int>{3});
  EXPECT_EQ(node()->actionCount(), 0u);
  EXPECT_EQ(Probe::alive, 0);  // finished, dropped by the node, freed with its sequence

  // Under an ease a foreign action is fed the eased time going forward.
  Probe* eased = new Probe(1.0f);
  node()->runAction(act::ease(act::sequence({eased}), Ease::Linear));
  eased->release();
  frames(40);
  EXPECT_EQ(Probe::alive, 0);
}

TEST_F(ActionsTest, AFinishedActionCanBeRunAgain) {
  std::vector<int> at;
  // The test holds its own reference, because the node lets go of a finished action and the drain
  // could then free it before the second run.
  RefPtr<Action> seq(act::sequence({act::moveTo(0.1f, {10, 0}), act::call(record(at))}));
  node()->setPosition(0, 0);
  node()->runAction(seq.get());
  frames(5);
  node()->setPosition(-10, 0);
  node()->runAction(seq.get());
  frames(1);
  // After one frame of three the node is at -3.3. Keeping the start of the first run, x = 0, would
  // give +3.3.
  EXPECT_NEAR(node()->position().x, -10 + 20 / 3.0, 1e-4);  // recaptured its start
  frames(4);
  // The second run begins after frame 5, so its call falls in frame 5 + 3 = 8.
  EXPECT_EQ(at, (std::vector<int>{3, 8}));
}

// Steps actions by hand, without a node ticking them, so start() has to be called first. The
// returned rest is what lets a sequence carry time over: two steps of 1/30 s on a 0.05 s wait
// leave 0.0167 s.
TEST_F(ActionsTest, StepReturnsTheLeftOverTime) {
  RefPtr<Action> w(act::wait(0.05f));
  w->start(node());
  EXPECT_EQ(w->step(kDt), 0.0f);
  EXPECT_FALSE(w->isDone());
  EXPECT_NEAR(w->step(kDt), 2 / 30.0 - 0.05, 1e-6);
  EXPECT_TRUE(w->isDone());

  RefPtr<Action> seq(act::sequence({act::wait(0.02f), act::call([] {}), act::wait(0.01f)}));
  seq->start(node());
  // Both waits and the call between them fit into a single step: 0.0333 - 0.03 leaves 0.0033 s.
  EXPECT_NEAR(seq->step(kDt), 1 / 30.0 - 0.03, 1e-6);
  EXPECT_TRUE(seq->isDone());
}

TEST(ActionLengths, CompositesAddUpTheirSteps) {
  struct Row {
    const char* name;
    Action* a;
    float want;  // < 0: endless
  };
  const Row rows[] = {
      {"call", act::call([] {}), 0},
      {"wait", act::wait(1.25f), 1.25f},
      {"sequence", act::sequence({act::wait(1), act::moveBy(0.5f, {1, 1}), act::call([] {})}), 1.5f},
      {"spawn", act::spawn({act::wait(1), act::moveBy(2.5f, {1, 1})}), 2.5f},
      {"empty spawn", act::spawn({}), 0},
      {"repeat", act::repeat(act::wait(0.5f), 4), 2},
      {"repeat none", act::repeat(act::wait(0.5f), 0), 0},
      {"eased", act::ease(act::sequence({act::wait(1), act::scaleTo(0.5f, 2)}), Ease::BackOut), 1.5f},
      {"forever", act::forever(act::wait(1)), -1},
      {"sequence ending for ever", act::sequence({act::wait(1), act::forever(act::wait(1))}), -1},
      {"spawn with for ever", act::spawn({act::wait(1), act::forever(act::wait(1))}), -1},
  };
  for (const Row& r : rows) {
    // The sign alone marks an endless action, so just that is checked. One endless step makes a
    // whole sequence or spawn endless; its negative length must not be added up with the others.
    if (r.want < 0)
      EXPECT_LT(r.a->duration(), 0) << r.name;
    else
      EXPECT_NEAR(r.a->duration(), r.want, 1e-6) << r.name;
  }
  // The rows hold plain pointers to actions that were not run, so the pool may be drained only
  // after the loop has read them.
  ReleasePool::get().drain();
}

}  // namespace
