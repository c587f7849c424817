#pragma once
// The current UTC time as Unix seconds or milliseconds, read from the engine's injectable clock.
#include <chrono>
#include <cstdint>

namespace gyre {

class Engine;

class TimeUtil {
 public:
  TimeUtil() = delete;

  /// Whole seconds since 1970-01-01T00:00:00Z, the fraction cut toward zero.
  static std::int32_t NowTimestamp(Engine& engine);
  /// Milliseconds since 1970-01-01T00:00:00Z, rounded half to even.
  static double NowTimestampJSFormat(Engine& engine);
  /// Whole seconds from 1970-01-01T00:00:00 to `value` (taken as is, no time-zone conversion),
  /// the fraction cut toward zero.
  static std::int32_t ConvertToTimestamp(std::chrono::system_clock::time_point value);

  /// Milliseconds since the Unix epoch from the engine's UTC clock.
  static std::int64_t NowUnixMillis(Engine& engine);
  /// Nanoseconds since the Unix epoch from the same clock, as finely as it resolves.
  static std::int64_t NowUnixNanos(Engine& engine);
};

}  // namespace gyre
