#include "core/infinity_manager.h"

#include <string>

#include "core/player_prefs_serializer.h"
#include "core/time_util.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/store.h"

namespace gyre {
namespace {
constexpr const char* kLastSeedKey = "lastSeed";
constexpr const char* kLastSeedWinKey = "lastSeedWin";
constexpr const char* kSeedHistoryKey = "seedHistory";
constexpr size_t kSeedHistorySize = 20;
constexpr int kSeedDrawTries = 10;
constexpr int kSeedMax = 999999999;

KeyValueStore& Store() { return Engine::Current()->store(); }
}  // namespace

std::int32_t InfinityManager::GetQuendalTime() {
  return static_cast<std::int32_t>((TimeUtil::NowUnixMillis() - kReferenceUnixMillis) / 1000);
}

double InfinityManager::GetQuendalTimeMillis() {
  return static_cast<double>(TimeUtil::NowUnixMillis() - kReferenceUnixMillis);
}

std::int64_t InfinityManager::GetQuendalTimeTicks() {
  return static_cast<std::int64_t>(GetQuendalTimeMillis() * 10000.0);
}

int InfinityManager::lastSeed() { return Store().GetInt(kLastSeedKey, 0); }

void InfinityManager::SetlastSeed(int value) {
  if (value != lastSeed()) addToSeedHistory(value);
  Store().SetInt(kLastSeedKey, value);
}

int InfinityManager::lastSeedWin() { return Store().GetInt(kLastSeedWinKey, -1); }
void InfinityManager::SetlastSeedWin(int value) { Store().SetInt(kLastSeedWinKey, value); }

std::vector<std::int32_t> InfinityManager::seedHistory() {
  // A damaged history (a save is outside input) reads as empty; the next write replaces it.
  try {
    return PlayerPrefsSerializer::Load<std::vector<std::int32_t>>(kSeedHistoryKey).value_or(std::vector<std::int32_t>{});
  } catch (const std::exception& e) {
    Log::Warning(std::string("seedHistory unreadable, starting empty: ") + e.what());
    return {};
  }
}

void InfinityManager::SetseedHistory(const std::vector<std::int32_t>& value) {
  PlayerPrefsSerializer::Save(kSeedHistoryKey, value);
}

void InfinityManager::addToSeedHistory(int value) {
  std::vector<std::int32_t> history = seedHistory();
  history.insert(history.begin(), value);
  if (history.size() > kSeedHistorySize) history.resize(kSeedHistorySize);
  SetseedHistory(history);
}

void InfinityManager::GenerateNewSeed() {
  const int old = lastSeed();
  int drawn = old;
  for (int i = 0; i < kSeedDrawTries; ++i) {
    drawn = SharedRandom::Range(0, kSeedMax);
    if (drawn != lastSeed()) {
      SetlastSeed(drawn);
      break;
    }
  }
  if (old == drawn) SetlastSeed(GetQuendalTime());
  Log::Warning("GenerateNewSeed = " + std::to_string(lastSeed()));
}

}  // namespace gyre
