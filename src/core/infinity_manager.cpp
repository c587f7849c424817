/*
 * Keeps the endless-mode seeds in the engine's store and derives clock readings from one reference
 * instant. Nothing is cached: each getter goes back to the store, so a write shows in the next
 * read. A new seed goes from GenerateNewSeed through SetlastSeed, which updates the history before
 * it replaces the current seed.
 */
#include "core/infinity_manager.h"

#include <string>

#include "core/player_prefs_serializer.h"
#include "core/store_keys.h"
#include "core/time_util.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/store.h"

namespace gyre {
namespace {
using StoreKeys::kLastSeed;
using StoreKeys::kLastSeedWin;
using StoreKeys::kSeedHistory;
constexpr size_t kSeedHistorySize = 20;
constexpr int kSeedDrawTries = 10;
constexpr int kSeedMax = 999999999;

}  // namespace

std::int32_t InfinityManager::GetQuendalTime(Engine& engine) {
  return static_cast<std::int32_t>((TimeUtil::NowUnixMillis(engine) - kReferenceUnixMillis) / 1000);
}

// Nanoseconds since the reference instant, exact: whole milliseconds would lose the part of a
// millisecond the stored ticks carry, and a double of the time since 1970 rounds it.
static std::int64_t NanosSinceReference(Engine& engine) {
  // The product is about 1.58e18, which fits in 64 bits, so the difference stays exact.
  return TimeUtil::NowUnixNanos(engine) - InfinityManager::kReferenceUnixMillis * 1'000'000;
}

double InfinityManager::GetQuendalTimeMillis(Engine& engine) {
  return static_cast<double>(NanosSinceReference(engine)) / 1e6;
}

std::int64_t InfinityManager::GetQuendalTimeTicks(Engine& engine) {
  // The milliseconds × 10,000 truncated toward zero, computed in integers.
  return NanosSinceReference(engine) / 100;
}

int InfinityManager::lastSeed(Engine& engine) { return engine.store().GetInt(kLastSeed, 0); }

void InfinityManager::SetlastSeed(Engine& engine, int value) {
  // Must run before the overwrite below, or the two values would always match and nothing would
  // reach the history. Only the current seed is compared, so writing 5, 8, 5 over another seed
  // records 5 twice.
  if (value != lastSeed(engine)) addToSeedHistory(engine, value);
  engine.store().SetInt(kLastSeed, value);
}

int InfinityManager::lastSeedWin(Engine& engine) { return engine.store().GetInt(kLastSeedWin, -1); }
void InfinityManager::SetlastSeedWin(Engine& engine, int value) { engine.store().SetInt(kLastSeedWin, value); }

std::vector<std::int32_t> InfinityManager::seedHistory(Engine& engine) {
  // A damaged history (a save is outside input) reads as empty; the next write replaces it.
  try {
    return PlayerPrefsSerializer::Load<std::vector<std::int32_t>>(engine, kSeedHistory).value_or(std::vector<std::int32_t>{});
  } catch (const std::exception& e) {
    Log::Warning(std::string("seedHistory unreadable, starting empty: ") + e.what());
    return {};
  }
}

void InfinityManager::SetseedHistory(Engine& engine, const std::vector<std::int32_t>& value) {
  PlayerPrefsSerializer::Save(engine, kSeedHistory, value);
}

void InfinityManager::addToSeedHistory(Engine& engine, int value) {
  std::vector<std::int32_t> history = seedHistory(engine);
  history.insert(history.begin(), value);
  if (history.size() > kSeedHistorySize) history.resize(kSeedHistorySize);
  SetseedHistory(engine, history);
}

void InfinityManager::GenerateNewSeed(Engine& engine) {
  // Kept because SetlastSeed changes the stored value. With old 7 and draws 7, 42, the second try
  // stores 42 and the fallback is skipped; ten draws of 7 leave drawn equal to old, and the clock
  // seconds are stored instead.
  const int old = lastSeed(engine);
  int drawn = old;
  for (int i = 0; i < kSeedDrawTries; ++i) {
    drawn = SharedRandom::Range(0, kSeedMax);
    if (drawn != lastSeed(engine)) {
      SetlastSeed(engine, drawn);
      break;
    }
  }
  if (old == drawn) SetlastSeed(engine, GetQuendalTime(engine));
  Log::Warning("GenerateNewSeed = " + std::to_string(lastSeed(engine)));
}

}  // namespace gyre
