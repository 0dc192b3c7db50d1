/*
 * Computes each curve directly from t, with no state between calls. applyEase() clamps t and picks
 * the function, while one name table serves the lookups in both directions. The functions in
 * easing do not all guard their input, so a direct caller must keep t in [0, 1]. A new curve needs
 * an enum value, a case in the switch and a table row.
 */
#include "engine/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace petal {

namespace easing {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;
// The in-out curve halves the height of each half, which would halve the overshoot too. The larger
// constant, about 2.595, overshoots by about 20 % before halving and so ends near the same 10 %.
constexpr float kBackInOut = kBack * 1.525f;
}  // namespace

float linear(float t) { return t; }

float step(float t) { return t >= 1.0f ? 1.0f : 0.0f; }

float sineIn(float t) { return 1.0f - std::cos(t * kPi / 2); }
float sineOut(float t) { return std::sin(t * kPi / 2); }
float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1.0f); }

float quadIn(float t) { return t * t; }
float quadOut(float t) { return t * (2.0f - t); }
float quadInOut(float t) {
  if (t < 0.5f) return 2.0f * t * t;
  float u = 2.0f - 2.0f * t;
  return 1.0f - u * u / 2;
}

float cubicIn(float t) { return t * t * t; }
float cubicOut(float t) {
  float u = 1.0f - t;
  return 1.0f - u * u * u;
}
float cubicInOut(float t) {
  if (t < 0.5f) return 4.0f * t * t * t;
  float u = 2.0f - 2.0f * t;
  return 1.0f - u * u * u / 2;
}

// Negative until t passes about 0.63, with its lowest point near -0.1 at t = 0.42. backOut() is 1
// - backIn(1 - t), so it goes above 1 instead.
float backIn(float t) { return t * t * ((kBack + 1) * t - kBack); }
float backOut(float t) {
  float u = t - 1.0f;
  return u * u * ((kBack + 1) * u + kBack) + 1.0f;
}
float backInOut(float t) {
  float u = 2.0f * t;
  if (u < 1.0f) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
  // Moves the second half onto u from -1 to 0. At t = 0.5, u becomes -1 and the result is 0.5,
  // where the first half ends.
  u -= 2.0f;
  return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2.0f) / 2;
}

float bounceOut(float t) {
  // Four parabolic hops, each lower than the one before.
  constexpr float n = 7.5625f, d = 2.75f;
  // n equals d * d, so the first hop reaches exactly 1 at t = 1 / d, and the later hops also start
  // and end at 1.
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    // Centres the parabola on the middle of its hop, where the added constant is the lowest value.
    // For t = 0.5 the shifted t is about -0.045 and the result is 0.765625.
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float bounceIn(float t) { return 1.0f - bounceOut(1.0f - t); }
// Each half plays a whole bounce at double speed and half height: t = 0.25 gives (1 -
// bounceOut(0.5)) / 2, about 0.117.
float bounceInOut(float t) {
  if (t < 0.5f) return (1.0f - bounceOut(1.0f - 2.0f * t)) / 2;
  return (1.0f + bounceOut(2.0f * t - 1.0f)) / 2;
}

// The ends are returned directly because the decaying wave is small but not zero at t = 0. A
// period of zero or less falls back to 0.3, which also keeps the division below valid. The
// quarter-period shift s puts the sine at -1 when u is 0, so the curve arrives at 1.
float elasticIn(float t, float period) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  if (period <= 0.0f) period = 0.3f;
  float s = period / 4;
  float u = t - 1.0f;
  return -std::exp2(10.0f * u) * std::sin((u - s) * 2 * kPi / period);
}
// With the default period the curve first crosses 1 at t = 0.075 and reaches about 1.35 at t =
// 0.15, then swings around 1 ever more weakly.
float elasticOut(float t, float period) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  if (period <= 0.0f) period = 0.3f;
  float s = period / 4;
  return std::exp2(-10.0f * t) * std::sin((t - s) * 2 * kPi / period) + 1.0f;
}
float elasticInOut(float t, float period) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  if (period <= 0.0f) period = 0.3f;
  float s = period / 4;
  // u runs from -1 to 1. The wave is -1 at u = 0, so both branches give 0.5 there and the halves
  // join.
  float u = 2.0f * t - 1.0f;
  float wave = std::sin((u - s) * 2 * kPi / period);
  if (u < 0.0f) return -0.5f * std::exp2(10.0f * u) * wave;
  return 0.5f * std::exp2(-10.0f * u) * wave + 1.0f;
}

// The end points are pinned: the exponential alone only approaches them.
float expoIn(float t) { return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f)); }
float expoOut(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }
// Both halves give 0.5 at t = 0.5. Without the pinned ends, t = 0 would give about 0.0005.
float expoInOut(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  if (t < 0.5f) return std::exp2(20.0f * t - 10.0f) / 2;
  return (2.0f - std::exp2(10.0f - 20.0f * t)) / 2;
}

}  // namespace easing

namespace {

// Both lookups search the rows, so their order is free, but the stated size must match the number
// of rows: a shorter list would compile and leave default entries at the end.
constexpr std::array<std::pair<Ease, std::string_view>, 23> kNames = {{
    {Ease::Linear, "linear"},           {Ease::Step, "step"},
    {Ease::SineIn, "sineIn"},           {Ease::SineOut, "sineOut"},
    {Ease::SineInOut, "sineInOut"},     {Ease::QuadIn, "quadIn"},
    {Ease::QuadOut, "quadOut"},         {Ease::QuadInOut, "quadInOut"},
    {Ease::CubicIn, "cubicIn"},         {Ease::CubicOut, "cubicOut"},
    {Ease::CubicInOut, "cubicInOut"},   {Ease::BackIn, "backIn"},
    {Ease::BackOut, "backOut"},         {Ease::BackInOut, "backInOut"},
    {Ease::BounceIn, "bounceIn"},       {Ease::BounceOut, "bounceOut"},
    {Ease::BounceInOut, "bounceInOut"}, {Ease::ElasticIn, "elasticIn"},
    {Ease::ElasticOut, "elasticOut"},   {Ease::ElasticInOut, "elasticInOut"},
    {Ease::ExpoIn, "expoIn"},           {Ease::ExpoOut, "expoOut"},
    {Ease::ExpoInOut, "expoInOut"},
}};

}  // namespace

float applyEase(Ease kind, float t, float period) {
  using namespace easing;
  // Only the input is clamped; the result may still leave [0, 1] for back and elastic curves.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (kind) {
    case Ease::Linear:
      return linear(t);
    case Ease::Step:
      return step(t);
    case Ease::SineIn:
      return sineIn(t);
    case Ease::SineOut:
      return sineOut(t);
    case Ease::SineInOut:
      return sineInOut(t);
    case Ease::QuadIn:
      return quadIn(t);
    case Ease::QuadOut:
      return quadOut(t);
    case Ease::QuadInOut:
      return quadInOut(t);
    case Ease::CubicIn:
      return cubicIn(t);
    case Ease::CubicOut:
      return cubicOut(t);
    case Ease::CubicInOut:
      return cubicInOut(t);
    case Ease::BackIn:
      return backIn(t);
    case Ease::BackOut:
      return backOut(t);
    case Ease::BackInOut:
      return backInOut(t);
    case Ease::BounceIn:
      return bounceIn(t);
    case Ease::BounceOut:
      return bounceOut(t);
    case Ease::BounceInOut:
      return bounceInOut(t);
    case Ease::ElasticIn:
      return elasticIn(t, period);
    case Ease::ElasticOut:
      return elasticOut(t, period);
    case Ease::ElasticInOut:
      return elasticInOut(t, period);
    case Ease::ExpoIn:
      return expoIn(t);
    case Ease::ExpoOut:
      return expoOut(t);
    case Ease::ExpoInOut:
      return expoInOut(t);
  }
  // Reached only by a value outside the enum, which is treated as linear.
  return t;
}

// The match is exact, including upper and lower case.
bool easeFromName(std::string_view name, Ease& out) {
  for (const auto& [kind, n] : kNames)
    if (n == name) {
      out = kind;
      return true;
    }
  return false;
}

std::string_view easeName(Ease kind) {
  for (const auto& [k, n] : kNames)
    if (k == kind) return n;
  // A kind without a row gets the name of the curve applyEase() falls back to.
  return "linear";
}

}  // namespace petal
