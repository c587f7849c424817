/*
 * Checks how clock readings become seconds, milliseconds and 100-nanosecond ticks, counted from
 * the game's reference instant or from the Unix epoch. A manual clock is set first and every
 * reading is then taken through the engine, so the results are exact; only one test reads the
 * system clock. Whole seconds are cut toward zero, while the JS-format timestamp is rounded to a
 * whole millisecond.
 */
#include "core/time_util.h"

#include <gtest/gtest.h>

#include "core/infinity_manager.h"
#include "platform/clock.h"
#include "platform/engine.h"

namespace gyre {
namespace {

// The engine reads time through the address of utc, so moving utc changes what the next call
// returns.
struct ClockFixture : ::testing::Test {
  ManualUtcClock utc;
  Engine engine{EngineOptions{.utcClock = &utc}};
};

TEST_F(ClockFixture, ReferenceClocksOneAndAHalfSecondsAfterTheReferenceInstant) {
  utc.Set(InfinityManager::kReferenceUnixMillis + 1500);
  EXPECT_EQ(InfinityManager::GetQuendalTime(engine), 1);
  EXPECT_EQ(InfinityManager::GetQuendalTimeMillis(engine), 1500.0);
  // A millisecond holds 10,000 ticks, so 1500 ms are 15,000,000.
  EXPECT_EQ(InfinityManager::GetQuendalTimeTicks(engine), 15000000);
}

TEST_F(ClockFixture, ReferenceClocksDropFractionsTowardZero) {
  struct Case { std::int64_t offsetMillis; std::int32_t seconds; std::int64_t ticks; };
  // -1500 ms gives -1 second, where flooring would give -2. The last case is 365 days: its seconds
  // still fit 32 bits, but its milliseconds do not, hence the LL.
  const Case cases[] = {{0, 0, 0}, {999, 0, 9990000}, {-1500, -1, -15000000},
                        {86400000LL * 365, 31536000, 315360000000000}};
  for (const Case& c : cases) {
    utc.Set(InfinityManager::kReferenceUnixMillis + c.offsetMillis);
    EXPECT_EQ(InfinityManager::GetQuendalTime(engine), c.seconds) << c.offsetMillis;
    EXPECT_EQ(InfinityManager::GetQuendalTimeTicks(engine), c.ticks) << c.offsetMillis;
  }
}

TEST_F(ClockFixture, ReferenceClocksKeepTheFractionOfAMillisecond) {
  struct Case { std::int64_t offsetMicros; double millis; std::int64_t ticks; };
  // A microsecond is 10 ticks: 1,500,250 µs are 1500.25 ms and 15,002,500 ticks.
  const Case cases[] = {{1'500'250, 1500.25, 15'002'500}, {999, 0.999, 9'990}, {16'667, 16.667, 166'670}};
  for (const Case& c : cases) {
    // Set takes whole milliseconds, so the finer part has to be added afterwards.
    utc.Set(InfinityManager::kReferenceUnixMillis);
    utc.AdvanceMicros(c.offsetMicros);
    EXPECT_DOUBLE_EQ(InfinityManager::GetQuendalTimeMillis(engine), c.millis) << c.offsetMicros;
    EXPECT_EQ(InfinityManager::GetQuendalTimeTicks(engine), c.ticks) << c.offsetMicros;
    EXPECT_EQ(InfinityManager::GetQuendalTime(engine), c.offsetMicros / 1'000'000) << c.offsetMicros;
  }
}

TEST(SystemUtcClock, ResolvesBelowAMillisecond) {
  // Some reading out of many falls between two whole milliseconds on any clock finer than 1 ms.
  const SystemUtcClock clock;
  bool fraction = false;
  // Stops at the first reading that is not a multiple of 1,000,000 ns.
  for (int i = 0; i < 10000 && !fraction; ++i) {
    fraction = clock.NowUnixNanos() % 1'000'000 != 0;
  }
  EXPECT_TRUE(fraction);
}

TEST_F(ClockFixture, UnixTimestampsInSecondsAndMilliseconds) {
  utc.Set(1700000000999);
  EXPECT_EQ(TimeUtil::NowTimestamp(engine), 1700000000);
  EXPECT_EQ(TimeUtil::NowTimestampJSFormat(engine), 1700000000999.0);
  EXPECT_EQ(TimeUtil::NowTimestampJSFormat(engine), TimeUtil::NowTimestamp(engine) * 1000.0 + 999);
  utc.Set(-1500);
  EXPECT_EQ(TimeUtil::NowTimestamp(engine), -1) << "cut toward zero, not floored";
  utc.Set(1700000000000);
  utc.AdvanceMicros(1500);
  EXPECT_EQ(TimeUtil::NowTimestampJSFormat(engine), 1700000000002.0) << "1.5 ms rounds half to even";
  // Adds to the 1.5 ms already there, making 2.5. Rounding halves upward would give 3 here, so the
  // two checks together pin half-to-even.
  utc.AdvanceMicros(1000);
  EXPECT_EQ(TimeUtil::NowTimestampJSFormat(engine), 1700000000002.0) << "2.5 ms rounds half to even";
}

TEST(TimeUtilConvert, CutsTheFractionTowardZero) {
  using namespace std::chrono;
  // The date is 1577836800 in Unix seconds, and the extra 1.5 s adds only 1.
  const system_clock::time_point t = sys_days{2020y / 1 / 1} + 1500ms;
  EXPECT_EQ(TimeUtil::ConvertToTimestamp(t), 1577836801);
  // Before the epoch the cut goes upward, from -1.5 to -1.
  EXPECT_EQ(TimeUtil::ConvertToTimestamp(system_clock::time_point{} - 1500ms), -1);
}

}  // namespace
}  // namespace gyre
