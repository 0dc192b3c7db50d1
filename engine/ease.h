// Easing curves: plain functions mapping linear progress t in [0, 1] to eased
// progress. Every curve gives 0 at t = 0 and 1 at t = 1; back and elastic curves
// leave [0, 1] in between (overshoot), which callers must accept.
#pragma once
#include <string_view>

namespace petal {

namespace easing {

float linear(float t);
// Holds 0 until t reaches 1 (a keyframe track that jumps at the next key).
float step(float t);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

float quadIn(float t);
float quadOut(float t);
float quadInOut(float t);

float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);

// Overshoot 1.70158 (about 10 %); the in-out curve uses 1.70158 * 1.525 on each half.
float backIn(float t);
float backOut(float t);
float backInOut(float t);

float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

// period: length of one oscillation as a fraction of the whole curve (amplitude 1).
float elasticIn(float t, float period = 0.3f);
float elasticOut(float t, float period = 0.3f);
float elasticInOut(float t, float period = 0.3f);

float expoIn(float t);
float expoOut(float t);
float expoInOut(float t);

}  // namespace easing

enum class Ease {
  Linear,
  Step,
  SineIn,
  SineOut,
  SineInOut,
  QuadIn,
  QuadOut,
  QuadInOut,
  CubicIn,
  CubicOut,
  CubicInOut,
  BackIn,
  BackOut,
  BackInOut,
  BounceIn,
  BounceOut,
  BounceInOut,
  ElasticIn,
  ElasticOut,
  ElasticInOut,
  ExpoIn,
  ExpoOut,
  ExpoInOut,
};

// Eased progress of `kind` at t (clamped to [0, 1] first); period is used by the elastic kinds only.
float applyEase(Ease kind, float t, float period = 0.3f);

// Looks up a curve by its layout-file name ("linear", "step", "sineIn", ... "expoInOut").
// Leaves `out` untouched and returns false for an unknown name.
bool easeFromName(std::string_view name, Ease& out);

// The layout-file name of a curve.
std::string_view easeName(Ease kind);

}  // namespace petal
