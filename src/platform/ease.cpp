/*
 * Turns a tween's linear progress into an eased fraction. Evaluate clamps the progress and picks a
 * formula: the polynomial curves are written out in the switch, while Spring and Wobble have
 * functions of their own. EaseFromName maps the names used in data to the same enumerators, so a
 * new curve needs an entry in both places. Nothing here keeps state.
 */
#include "platform/ease.h"

#include <array>
#include <cmath>

#include "platform/math.h"

namespace gyre {
namespace {

constexpr float kBack = 1.70158f;  // Penner's overshoot: about 10 % past the target

// The wobble curve: a cubic Hermite spline through these points with Catmull-Rom tangents
// (finite differences over the non-uniform spacing), so it passes through every point exactly.
struct Knot {
  float t, v;
};
constexpr std::array<Knot, 7> kWobble = {{{0.0f, 0.0f},
                                          {0.0805439f, 1.0f},
                                          {0.315324f, -0.75f},
                                          {0.561411f, 0.5f},
                                          {0.75f, -0.25f},
                                          {0.90869f, 0.136161f},
                                          {1.0f, 0.0f}}};

// The slope at knot i is taken between its two neighbours; at either end the knot itself stands in
// for the missing one. Knot 0 gives 1 / 0.0805439, about 12.4, and knot 1 gives -0.75 / 0.315324,
// about -2.38.
float WobbleTangent(size_t i) {
  const size_t lo = i == 0 ? 0 : i - 1;
  const size_t hi = i + 1 == kWobble.size() ? i : i + 1;
  return (kWobble[hi].v - kWobble[lo].v) / (kWobble[hi].t - kWobble[lo].t);
}

float Wobble(float t) {
  // Finds the segment that holds t. The bound stops i at 5, so that knot i + 1 still exists at t =
  // 1. For t = 0.2, i is 1 and s below is about 0.51.
  size_t i = 0;
  while (i + 2 < kWobble.size() && t > kWobble[i + 1].t) ++i;
  const Knot a = kWobble[i], b = kWobble[i + 1];
  const float h = b.t - a.t;
  const float s = (t - a.t) / h;
  const float s2 = s * s, s3 = s2 * s;
  // The tangents are slopes per unit of t, while s runs from 0 to 1 over the segment, hence the
  // factor h.
  return (2 * s3 - 3 * s2 + 1) * a.v + (s3 - 2 * s2 + s) * h * WobbleTangent(i) +
         (-2 * s3 + 3 * s2) * b.v + (s3 - s2) * h * WobbleTangent(i + 1);
}

// Overshoots and rings into 1: a decaying sine added to the linear ramp.
float Spring(float t) {
  // At t = 0 both the sine and the ramp are 0; at t = 1 the power is 0 and the last factor is 1,
  // which leaves exactly t.
  return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
         (1.0f + 1.2f * (1.0f - t));
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // Spring raises 1 - t to a fractional power, which would be NaN for t above 1.
  t = Clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::EaseInQuad: return t * t;
    case Ease::EaseOutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::EaseInOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::EaseInQuint: return t * t * t * t * t;
    case Ease::EaseOutQuint: { const float u = 1 - t; return 1 - u * u * u * u * u; }
    case Ease::EaseInOutQuint: {
      // The halves meet at t = 0.5: 16 / 32 = 0.5 from either side.
      if (t < 0.5f) return 16 * t * t * t * t * t;
      const float u = 1 - t;
      return 1 - 16 * u * u * u * u * u;
    }
    case Ease::EaseOutBack: {
      const float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::EaseInOutBack: {
      // The overshoot is enlarged because each half covers just half the distance. Both halves
      // give 0.5 at t = 0.5, whatever c is.
      const float c = kBack * 1.525f;
      if (t < 0.5f) return (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2;
      const float u = 2 * t - 2;
      return (u * u * ((c + 1) * u + c) + 2) / 2;
    }
    case Ease::Spring: return Spring(t);
    case Ease::Wobble: return Wobble(t);
  }
  // Reached only by a value outside the enumerators.
  return t;
}

Ease EaseFromName(std::string_view name, bool* known) {
  static constexpr std::array<std::pair<std::string_view, Ease>, 11> kNames = {{
      {"Linear", Ease::Linear},
      {"EaseInQuad", Ease::EaseInQuad},
      {"EaseOutQuad", Ease::EaseOutQuad},
      {"EaseInOutQuad", Ease::EaseInOutQuad},
      {"EaseInQuint", Ease::EaseInQuint},
      {"EaseOutQuint", Ease::EaseOutQuint},
      {"EaseInOutQuint", Ease::EaseInOutQuint},
      {"EaseOutBack", Ease::EaseOutBack},
      {"EaseInOutBack", Ease::EaseInOutBack},
      {"Spring", Ease::Spring},
      {"Wobble", Ease::Wobble},
  }};
  for (const auto& [n, e] : kNames)
    if (n == name) {
      if (known) *known = true;
      return e;
    }
  if (known) *known = false;
  return Ease::Linear;
}

}  // namespace gyre
