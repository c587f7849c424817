#pragma once
// A shipped level opened headless as the level map would open it, on the virtual clocks, with a
// record of the interface's sound requests.
#include <algorithm>
#include <functional>
#include <string>

#include "app/play_level.h"
#include "core/app_first_start_executor.h"
#include "core/level_catalogue.h"
#include "core/level_data.h"
#include "platform/event.h"
#include "platform/store.h"
#include "support/shipped_engine.h"

namespace gyre {

/// Holds the store, so it exists before the engine built over it.
struct OwnStore {
  MemoryStore store;
};

struct LevelScene : OwnStore, ShippedEngine {
  Connection startUp;

  /// `before` runs once the engine exists, before the scene loads (saved settings to start from).
  explicit LevelScene(int level, int unlockedUpTo = -1, const std::function<void(Engine&)>& before = {})
      : ShippedEngine(store) {
    if (before) before(*engine);
    for (int n = 1; n <= std::max(level, unlockedUpTo); ++n)
      if (!LEVEL::IsUnlocked(*engine, n)) LEVEL::UnlockLevelNumber(*engine, n);
    std::string error;
    ChooseLevelToPlay(*engine, level, error);
    startUp = AppFirstStartExecutor::RunAfterFirstSceneLoad(*engine);
    engine->LoadSceneNow(LEVEL::GetLevelData(level).buildName);
  }
};

}  // namespace gyre
