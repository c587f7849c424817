#pragma once
// The shipped main menu opened headless on the virtual clocks, over a store the test owns (so a
// second MenuScene on the same store is the game after a restart), with a record of the sounds.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/game_registry.h"
#include "core/game_events.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input/input_schedule.h"
#include "platform/input/input_system.h"
#include "platform/store.h"
#include "support/shipped_game.h"

namespace gyre {

struct MenuScene {
  ManualRealClock clock;
  ManualUtcClock utc{1'700'000'000'000};
  MemoryStore& store;
  Settings settings;
  std::unique_ptr<Engine> engine;
  std::vector<GameSound> sounds;
  Connection soundLog;

  /// `before` runs once the engine and its systems exist, before the scene loads.
  explicit MenuScene(MemoryStore& s, const std::function<void(MenuScene&)>& before = {}) : store(s) {
    ShippedGame& game = ShippedGame::Get();
    settings = game.settings;
    engine = std::make_unique<Engine>(EngineOptions{
        .realClock = &clock, .utcClock = &utc, .store = &store, .settings = &settings, .content = game.content.get()});
    AddHeadlessSystems(*engine, settings);
    ConnectGameFeatures(*engine);
    soundLog = Connection(GameEvents::Of(*engine).Sound, [this](GameSound g) { sounds.push_back(g); });
    if (before) before(*this);
    engine->LoadSceneNow("mainMenu");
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
  template <typename T>
  T* Find() {
    return engine->FindObjectOfType<T>();
  }
};

}  // namespace gyre
