#pragma once
// The colour grading of a screen as a colour transform: white balance (temperature and tint),
// hue shift, saturation, brightness and contrast, applied to one colour. A picture wears a grade
// as two layers the renderer can draw: a tint that multiplies it and a flat overlay over it, so a
// grade can brighten a dark picture as well as darken and shift it.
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
/// A colour transform as the renderer draws it: each channel c of the picture becomes
/// c × multiply.c × (1 − overlay.a) + overlay.c × overlay.a (the picture tinted by `multiply`,
/// under a flat `overlay` of opacity overlay.a). Every component is in [0, 1].
struct GradingLayers {
  Color multiply{1, 1, 1, 1};
  Color overlay{0, 0, 0, 0};
  /// `c` through the layers; alpha is kept.
  Color Apply(Color c) const;
};
/// The layers that grade a picture whose average colour is `average` as `g` would: exact at the
/// average, and keeping as much of the picture's own contrast as the grade keeps on grey (at
/// most 1 − overlay.a, the lightest overlay that reaches the graded average).
GradingLayers FitGradingLayers(Color average, const ColorGradingSettings& g);

}  // namespace gyre
