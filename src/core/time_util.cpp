#include "core/time_util.h"

#include "platform/clock.h"
#include "platform/engine.h"

namespace gyre {

std::int64_t TimeUtil::NowUnixMillis(Engine& engine) {
  return engine.utcClock().NowUnixMillis();
}

std::int64_t TimeUtil::NowUnixNanos(Engine& engine) { return engine.utcClock().NowUnixNanos(); }

std::int32_t TimeUtil::NowTimestamp(Engine& engine) {
  // Integer division truncates toward zero, as the fraction must be cut.
  return static_cast<std::int32_t>(NowUnixMillis(engine) / 1000);
}

double TimeUtil::NowTimestampJSFormat(Engine& engine) {
  // To nearest, halves to even, in integers: a double of the nanoseconds since 1970 is too coarse
  // to tell a half from its neighbours.
  constexpr std::int64_t kNanosPerMilli = 1'000'000;
  const std::int64_t nanos = NowUnixNanos(engine);
  std::int64_t millis = nanos / kNanosPerMilli, rest = nanos % kNanosPerMilli;
  if (rest < 0) {
    rest += kNanosPerMilli;
    --millis;
  }
  if (rest > kNanosPerMilli / 2 || (rest == kNanosPerMilli / 2 && millis % 2 != 0)) ++millis;
  return static_cast<double>(millis);
}

std::int32_t TimeUtil::ConvertToTimestamp(std::chrono::system_clock::time_point value) {
  using namespace std::chrono;
  return static_cast<std::int32_t>(duration_cast<seconds>(value.time_since_epoch()).count());
}

}  // namespace gyre
