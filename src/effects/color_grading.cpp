/*
 * Grades single colours and fits a tint and an overlay that imitate the grade on a whole picture.
 * GradeColor clamps the channels only at its end, so they may pass 1 between steps.
 * FitGradingLayers samples it at the picture's average and at two greys, then solves for the
 * layers that Apply evaluates.
 */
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
  // The three weights sum to 1, so greys stay unchanged. At 120° they are 0, 0 and 1, and pure red
  // becomes pure green.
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
  // Contrast pivots on middle grey after brightness: 0.4 with both settings at 50 becomes 0.6,
  // then 0.65.
  auto finish = [&](float v) { return std::clamp((v * b - kMiddleGrey) * k + kMiddleGrey, 0.0f, 1.0f); };
  return {finish(c.r), finish(c.g), finish(c.b), c.a};
}

Color GradingLayers::Apply(Color c) const {
  const float keep = 1 - overlay.a;
  return {c.r * multiply.r * keep + overlay.r * overlay.a, c.g * multiply.g * keep + overlay.g * overlay.a,
          c.b * multiply.b * keep + overlay.b * overlay.a, c.a};
}

GradingLayers FitGradingLayers(Color average, const ColorGradingSettings& g) {
  const Color target = GradeColor(average, g);
  const Color lo = GradeColor({0.4f, 0.4f, 0.4f, 1}, g), hi = GradeColor({0.6f, 0.6f, 0.6f, 1}, g);
  const float in[3] = {Clamp01(average.r), Clamp01(average.g), Clamp01(average.b)};
  const float out[3] = {target.r, target.g, target.b};
  const float wanted[3] = {(hi.r - lo.r) / 0.2f, (hi.g - lo.g) / 0.2f, (hi.b - lo.b) / 0.2f};
  // The lightest overlay (in steps of 1 %) under which every channel reaches its graded average.
  constexpr int kSteps = 100;
  // A channel fits when its offset is at most alpha, as the overlay colour cannot pass 1. Doubling
  // the brightness of an average grey of 0.2 first fits at alpha 0.25: 0.2 × 0.75 + 0.25 = 0.4.
  for (int step = 0; step <= kSteps; ++step) {
    const float alpha = static_cast<float>(step) / kSteps;
    float slope[3], offset[3];
    bool reaches = true;
    for (int c = 0; c < 3; ++c) {
      slope[c] = std::clamp(wanted[c], 0.0f, 1 - alpha);
      offset[c] = out[c] - slope[c] * in[c];
      if (offset[c] < 0) {  // darker than the slope allows: the tint alone takes it down
        // A negative offset means out is below slope × in, so the new slope is smaller and still
        // within 1 - alpha.
        slope[c] = in[c] > 0 ? out[c] / in[c] : 0;
        offset[c] = 0;
      }
      reaches = reaches && offset[c] <= alpha + 1e-5f;
    }
    if (!reaches) continue;
    GradingLayers layers;
    const float keep = 1 - alpha;
    // Apply scales the tint by 1 - alpha and the overlay by alpha, so both are divided out here;
    // the zero case covers alpha 1 and alpha 0.
    auto share = [](float part, float whole) { return whole > 0 ? Clamp01(part / whole) : 0.0f; };
    layers.multiply = {share(slope[0], keep), share(slope[1], keep), share(slope[2], keep), 1};
    layers.overlay = {share(offset[0], alpha), share(offset[1], alpha), share(offset[2], alpha), alpha};
    return layers;
  }
  return {{0, 0, 0, 1}, {out[0], out[1], out[2], 1}};
}

}  // namespace gyre
