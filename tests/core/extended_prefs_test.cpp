/*
 * Pins how 64-bit numbers and booleans are laid out in a store that holds 32-bit integers.
 */
#include "core/extended_prefs.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/store.h"

namespace gyre {
namespace {

struct PrefsFixture : ::testing::Test {
  MemoryStore store;
  Engine engine{EngineOptions{.store = &store}};
};

TEST_F(PrefsFixture, SetLongSplitsIntoSignedHalves) {
  struct Case { std::int64_t value; int low; int high; };
  // The low half is stored as a signed int but has to be read back unsigned: 0xFFFFFFFF becomes
  // low -1 and high 0, and extending the sign would return -1. In the last row 28744 × 2^32 leaves
  // 2249056121, which is stored as -2045911175.
  const Case cases[] = {
      {-2, -2, -1},
      {std::int64_t{1} << 32, 0, 1},
      {0xFFFFFFFF, -1, 0},
      {INT64_MAX, -1, INT32_MAX},
      {INT64_MIN, 0, INT32_MIN},
      {123456789012345, -2045911175, 28744},
  };
  for (const Case& c : cases) {
    ExtendedPrefs::SetLong(store, "k", c.value);
    EXPECT_EQ(store.GetInt("k_lowBits", 99), c.low) << c.value;
    EXPECT_EQ(store.GetInt("k_highBits", 99), c.high) << c.value;
    EXPECT_EQ(ExtendedPrefs::GetLong(store, "k", 0), c.value);
  }
}

TEST_F(PrefsFixture, GetLongTakesEachMissingHalfFromTheDefault) {
  EXPECT_EQ(ExtendedPrefs::GetLong(store, "t", INT64_MAX), INT64_MAX);
  // Only the low half exists now, so the high half still comes from the default: INT32_MAX above,
  // 5 below.
  store.SetInt("t_lowBits", 5);
  EXPECT_EQ(ExtendedPrefs::GetLong(store, "t", INT64_MAX), (std::int64_t{INT32_MAX} << 32) | 5);
}

TEST_F(PrefsFixture, BooleansAreOneOrZeroAndOnlyOneReadsTrue) {
  EXPECT_TRUE(ExtendedPrefs::SetBool(store, "b", true));
  EXPECT_EQ(store.GetInt("b", 9), 1);
  EXPECT_TRUE(ExtendedPrefs::SetBool(store, "b", false));
  EXPECT_EQ(store.GetInt("b", 9), 0);
  EXPECT_TRUE(ExtendedPrefs::GetBool(store, "absent", true));
  EXPECT_FALSE(ExtendedPrefs::GetBool(store, "absent", false));
  // The default serves absent keys only. A present value other than the integer 1 reads false even
  // when the default is true.
  store.SetInt("b", 2);
  EXPECT_FALSE(ExtendedPrefs::GetBool(store, "b", true));
  store.SetString("b", "1");
  EXPECT_FALSE(ExtendedPrefs::GetBool(store, "b", true)) << "a text under the key is no 1";
}

}  // namespace
}  // namespace gyre
