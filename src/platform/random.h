#pragma once
// The one process-wide seedable generator. Level generators and backgrounds reseed it; every later
// draw, gameplay included, continues the same sequence, so the order of draws is behaviour.
#include <cstdint>

#include "platform/math.h"

namespace gyre {

class SharedRandom {
 public:
  /// Restarts the sequence from `seed`.
  static void InitState(std::int32_t seed);
  /// Integer in [min, max), the upper bound excluded; min when max <= min.
  static int Range(int min, int max);
  /// Float in [min, max], both bounds included.
  static float Range(float min, float max);
  /// A uniformly distributed point inside the unit circle.
  static Vec2 InsideUnitCircle();
  /// Next raw 32-bit draw (xorshift128).
  static std::uint32_t Next();
};

}  // namespace gyre
