#pragma once
// The colour grading of a screen as a colour transform: white balance (temperature and tint),
// hue shift, saturation, brightness and contrast, applied to one colour. The renderer tints a
// picture by multiplying it, so a graded picture takes the transform of its middle grey as tint.
#include "platform/math.h"

namespace gyre {

struct ColorGradingSettings {
  /// −100 (cold, blue) … 100 (warm, orange).
  float temperature = 0;
  /// −100 (green) … 100 (magenta).
  float tint = 0;
  /// Degrees around the colour wheel, −180 … 180.
  float hueShift = 0;
  /// −100 (grey) … 100 (twice as saturated).
  float saturation = 0;
  /// −100 (black) … 100 (twice as bright).
  float brightness = 0;
  /// −100 (flat grey) … 100 (twice the contrast).
  float contrast = 0;
};

/// `c` graded by `g`, each component clamped to [0, 1]; alpha is kept.
Color GradeColor(Color c, const ColorGradingSettings& g);
/// The tint that gives a picture of middle grey its graded colour; scaled down to [0, 1] when the
/// grade brightens (a tint multiplies, so only the hue of a brightening survives).
Color GradingTint(const ColorGradingSettings& g);

}  // namespace gyre
