#include "effects/color_grading.h"

#include <algorithm>
#include <cmath>

namespace gyre {

namespace {

constexpr float kMiddleGrey = 0.5f;
// Strength of full white balance (±100) on the red/blue and green channels.
constexpr float kBalanceStrength = 0.2f;

float Luma(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Rotates the hue about the grey axis (keeps luma roughly, no branches on the hue sector).
Color RotateHue(Color c, float degrees) {
  const float a = degrees * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
  const float k = 1.0f / 3.0f, sq = std::sqrt(k);
  const float m0 = cs + (1 - cs) * k, m1 = k * (1 - cs) - sq * sn, m2 = k * (1 - cs) + sq * sn;
  return {c.r * m0 + c.g * m1 + c.b * m2, c.r * m2 + c.g * m0 + c.b * m1, c.r * m1 + c.g * m2 + c.b * m0, c.a};
}

}  // namespace

Color GradeColor(Color c, const ColorGradingSettings& g) {
  const float t = std::clamp(g.temperature, -100.0f, 100.0f) / 100 * kBalanceStrength;
  const float ti = std::clamp(g.tint, -100.0f, 100.0f) / 100 * kBalanceStrength;
  c.r *= 1 + t;
  c.b *= 1 - t;
  c.g *= 1 - ti;
  c = RotateHue(c, std::clamp(g.hueShift, -180.0f, 180.0f));
  const float s = 1 + std::clamp(g.saturation, -100.0f, 100.0f) / 100;
  const float l = Luma(c);
  c = {l + (c.r - l) * s, l + (c.g - l) * s, l + (c.b - l) * s, c.a};
  const float b = 1 + std::clamp(g.brightness, -100.0f, 100.0f) / 100;
  const float k = 1 + std::clamp(g.contrast, -100.0f, 100.0f) / 100;
  auto finish = [&](float v) { return std::clamp((v * b - kMiddleGrey) * k + kMiddleGrey, 0.0f, 1.0f); };
  return {finish(c.r), finish(c.g), finish(c.b), c.a};
}

Color GradingTint(const ColorGradingSettings& g) {
  const Color graded = GradeColor({kMiddleGrey, kMiddleGrey, kMiddleGrey, 1}, g);
  Color t{graded.r / kMiddleGrey, graded.g / kMiddleGrey, graded.b / kMiddleGrey, 1};
  // A tint can only darken: a grade brighter than the picture keeps its hue at full strength.
  const float most = std::max({t.r, t.g, t.b});
  if (most > 1) t = {t.r / most, t.g / most, t.b / most, 1};
  return t;
}

}  // namespace gyre
