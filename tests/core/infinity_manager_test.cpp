/*
 * Checks the seed history through a memory store: seeds added one by one come back newest first,
 * and a stored value that cannot be read yields an empty list plus a log line until the next add
 * overwrites it.
 */
#include "core/infinity_manager.h"

#include <gtest/gtest.h>

#include "core/string_encryption.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/store.h"

namespace gyre {
namespace {

struct SeedHistoryFixture : ::testing::Test {
  Settings settings{.encryptionKey = "MDEyMzQ1Njc4OWFiY2RlZmdoaWprbG1u"};
  MemoryStore store;
  Engine engine{EngineOptions{.store = &store, .settings = &settings}};
};

TEST_F(SeedHistoryFixture, NewestSeedFirstAndAtMostTwenty) {
  for (int seed = 1; seed <= 25; ++seed) InfinityManager::addToSeedHistory(engine, seed);
  const std::vector<std::int32_t> history = InfinityManager::seedHistory(engine);
  ASSERT_EQ(history.size(), 20u);
  EXPECT_EQ(history.front(), 25);
  // Twenty-five adds with room for twenty drop seeds 1 to 5, so the oldest one left is 6.
  EXPECT_EQ(history.back(), 6);
}

TEST_F(SeedHistoryFixture, DamagedHistoryReadsEmptyAndIsReplacedByTheNextWrite) {
  StringEncryption enc{settings.encryptionKey};
  // The first value fails at decryption; the second decrypts but fails at the Base64 step inside.
  for (const std::string& damaged : {std::string("not encrypted"), enc.Encrypt("@@ not base64")}) {
    store.SetString("seedHistory", damaged);
    LogCapture log;
    EXPECT_TRUE(InfinityManager::seedHistory(engine).empty());
    EXPECT_TRUE(log.Contains("seedHistory unreadable"));
    InfinityManager::addToSeedHistory(engine, 7);
    EXPECT_EQ(InfinityManager::seedHistory(engine), std::vector<std::int32_t>{7});
  }
}

}  // namespace
}  // namespace gyre
