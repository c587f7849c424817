#include "core/time_util.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/engine.h"

namespace gyre {

std::int64_t TimeUtil::NowUnixMillis(Engine& engine) {
  return engine.utcClock().NowUnixMillis();
}

std::int32_t TimeUtil::NowTimestamp(Engine& engine) {
  // Integer division truncates toward zero, as the fraction must be cut.
  return static_cast<std::int32_t>(NowUnixMillis(engine) / 1000);
}

double TimeUtil::NowTimestampJSFormat(Engine& engine) {
  // nearbyint uses the default rounding mode: to nearest, halves to even.
  return std::nearbyint(static_cast<double>(NowUnixMillis(engine)));
}

std::int32_t TimeUtil::ConvertToTimestamp(std::chrono::system_clock::time_point value) {
  using namespace std::chrono;
  return static_cast<std::int32_t>(duration_cast<seconds>(value.time_since_epoch()).count());
}

}  // namespace gyre
