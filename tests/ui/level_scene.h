#pragma once
// A shipped level opened headless as the level map would open it, on the virtual clocks, with a
// record of the interface's sound requests.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/play_level.h"
#include "core/app_first_start_executor.h"
#include "core/level_catalogue.h"
#include "core/level_data.h"
#include "core/game_events.h"
#include "core/play_signals.h"
#include "app/game_registry.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"
#include "platform/store.h"
#include "support/shipped_game.h"

namespace gyre {

struct LevelScene {
  ManualRealClock clock;
  ManualUtcClock utc{1'700'000'000'000};
  MemoryStore store;
  std::unique_ptr<Engine> engine;
  Connection startUp;
  std::vector<GameSound> sounds;
  Connection soundLog;

  /// `before` runs once the engine exists, before the scene loads (saved settings to start from).
  explicit LevelScene(int level, int unlockedUpTo = -1, const std::function<void(Engine&)>& before = {}) {
    ShippedGame& game = ShippedGame::Get();
    engine = std::make_unique<Engine>(EngineOptions{
        .realClock = &clock, .utcClock = &utc, .store = &store, .settings = &game.settings, .content = game.content.get()});
    AddHeadlessSystems(*engine, game.settings);
    ConnectGameFeatures(*engine);
    soundLog = Connection(GameEvents::Of(*engine).Sound, [this](GameSound s) { sounds.push_back(s); });
    if (before) before(*engine);
    for (int n = 1; n <= std::max(level, unlockedUpTo); ++n)
      if (!LEVEL::IsUnlocked(*engine, n)) LEVEL::UnlockLevelNumber(*engine, n);
    std::string error;
    ChooseLevelToPlay(*engine, level, error);
    startUp = AppFirstStartExecutor::RunAfterFirstSceneLoad(*engine);
    engine->LoadSceneNow(LEVEL::GetLevelData(level).buildName);
  }
  InputSystem& input() { return *InputSystem::Of(*engine); }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      utc.Advance(16);
      engine->StepHeadless(clock);
    }
  }
  /// Presses and releases a virtual button over the next two frames.
  void Tap(const std::string& button) {
    InputSchedule s;
    const long long f = engine->time().frameCount + 1;
    s.Press(f, button);
    s.Release(f + 1, button);
    input().SetSchedule(std::move(s));
    Frames(3);
  }
  int Count(GameSound s) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), s)); }
};

}  // namespace gyre
