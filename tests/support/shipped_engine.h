#pragma once
// The shipped game's engine headless on the virtual clocks, over a store the caller owns, with the
// game's features connected and a record of the interface's sound requests. The caller loads the
// first scene (a level as the level map opens it, the main menu, ...).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/game_registry.h"
#include "core/game_events.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/event.h"
#include "platform/input/input_schedule.h"
#include "platform/input/input_system.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "support/shipped_game.h"

namespace gyre {

struct ShippedEngine {
  ManualRealClock clock;
  ManualUtcClock utc{1'700'000'000'000};
  /// The shipped settings, the engine's own copy: a test may change them before its scene loads.
  Settings settings = ShippedGame::Get().settings;
  std::unique_ptr<Engine> engine;
  std::vector<GameSound> sounds;
  Connection soundLog;

  explicit ShippedEngine(KeyValueStore& store) {
    engine = std::make_unique<Engine>(EngineOptions{.realClock = &clock,
                                                    .utcClock = &utc,
                                                    .store = &store,
                                                    .settings = &settings,
                                                    .content = ShippedGame::Get().content.get()});
    AddHeadlessSystems(*engine, settings);
    ConnectGameFeatures(*engine);
    soundLog = Connection(GameEvents::Of(*engine).Sound, [this](GameSound s) { sounds.push_back(s); });
  }
  InputSystem& input() { return *InputSystem::Of(*engine); }
  /// Runs `n` frames, the wall clock moving on a frame's length with each.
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
