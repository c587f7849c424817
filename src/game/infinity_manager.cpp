/*
 * Derives seconds, milliseconds and ticks from one clock read per call, with the millisecond
 * difference as their common base.
 */
#include "game/infinity_manager.h"

#include "game/time_util.h"

namespace gyre {

std::int32_t InfinityManager::GetQuendalTime() {
  return static_cast<std::int32_t>((TimeUtil::NowUnixMillis() - kReferenceUnixMillis) / 1000);
}

double InfinityManager::GetQuendalTimeMillis() {
  return static_cast<double>(TimeUtil::NowUnixMillis() - kReferenceUnixMillis);
}

std::int64_t InfinityManager::GetQuendalTimeTicks() {
  // For example, 2500 ms gives 25000000 ticks.
  return static_cast<std::int64_t>(GetQuendalTimeMillis() * 10000.0);
}

}  // namespace gyre
