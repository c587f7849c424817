#pragma once
// Endless mode. For now: the reference clocks, which measure the time elapsed since
// 2020-01-01T00:00:00 on the engine's UTC clock (used by the level timer and the speedrun).
#include <cstdint>

namespace gyre {

class InfinityManager {
 public:
  /// 2020-01-01T00:00:00Z in milliseconds since the Unix epoch.
  static constexpr std::int64_t kReferenceUnixMillis = 1577836800000;

  /// Whole seconds since the reference instant, the fraction dropped.
  static std::int32_t GetQuendalTime();
  /// Milliseconds since the reference instant.
  static double GetQuendalTimeMillis();
  /// The milliseconds × 10000 as a 64-bit int: 100-ns ticks since the reference instant.
  static std::int64_t GetQuendalTimeTicks();
};

}  // namespace gyre
