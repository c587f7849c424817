#include "core/time_util.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/engine.h"

namespace gyre {

std::int64_t TimeUtil::NowUnixMillis() {
  if (Engine* engine = Engine::Current()) return engine->utcClock().NowUnixMillis();
  return SystemUtcClock().NowUnixMillis();
}

std::int32_t TimeUtil::NowTimestamp() {
  // Integer division truncates toward zero, as the fraction must be cut.
  return static_cast<std::int32_t>(NowUnixMillis() / 1000);
}

double TimeUtil::NowTimestampJSFormat() {
  // nearbyint uses the default rounding mode: to nearest, halves to even.
  return std::nearbyint(static_cast<double>(NowUnixMillis()));
}

std::int32_t TimeUtil::ConvertToTimestamp(std::chrono::system_clock::time_point value) {
  using namespace std::chrono;
  return static_cast<std::int32_t>(duration_cast<seconds>(value.time_since_epoch()).count());
}

}  // namespace gyre
