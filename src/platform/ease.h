#pragma once
// Ease curves: map the linear progress of a tween (0 at its start, 1 at its end) to the fraction
// of the way from the start value to the target. The plain family is quadratic, the strong family
// quintic (Penner's equations); the back curves overshoot by Penner's 1.70158.
#include <string_view>

namespace gyre {

enum class Ease {
  Linear,
  EaseInQuad,      ///< ease-in
  EaseOutQuad,     ///< ease-out
  EaseInOutQuad,   ///< ease-in-out
  EaseInQuint,     ///< strong ease-in
  EaseOutQuint,    ///< strong ease-out
  EaseInOutQuint,  ///< strong ease-in-out
  EaseOutBack,     ///< overshoots the target, then settles on it
  EaseInOutBack,   ///< backs off the start and overshoots the target
  Spring,          ///< overshoots and rings into the target
  Wobble,          ///< reaches the target at 8 % and swings back to end at the start
};

/// The eased fraction for progress `t` in [0, 1] (clamped). Every curve gives 0 at t = 0; every
/// curve but Wobble gives 1 at t = 1, Wobble gives 0.
float Evaluate(Ease ease, float t);

/// The curve named like the enumerator ("EaseOutBack"); Linear for an unknown name.
Ease EaseFromName(std::string_view name, bool* known = nullptr);

}  // namespace gyre
