// BM_LaunchToInteractiveMainMenu/U: from nothing to a main menu the player can use, in a window
// (run under xvfb-run): the window, settings and content read from the files as at a launch, the
// engine and its systems, the main menu scene with the map of U + 1 unlocked levels, until the
// frame on which the opening selection is made (the play button names a level and takes a click)
// is presented. The process start itself (loading the shared libraries) is outside.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/game_registry.h"
#include "core/fake_db.h"
#include "core/level_catalogue.h"
#include "platform/audio/audio_system.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input/input_map.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_system.h"
#include "platform/store.h"
#include "platform/ui/ui_system.h"
#include "render_bench_window.h"
#include "shipped_level.h"
#include "ui/menu/main_menu_level_icons.h"

namespace gyre::bench {
namespace {

void BM_LaunchToInteractiveMainMenu(benchmark::State& state) {
  const int unlocked = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    auto window = OpenBenchWindow(error);
    if (!window) {
      state.SkipWithError(("no window: " + error).c_str());
      return;
    }
    ShippedGame game;  // settings and content read from the files
    ManualRealClock clock;
    ManualUtcClock utc{1767225600000};
    MemoryStore store;
    Engine engine(EngineOptions{.realClock = &clock, .utcClock = &utc, .store = &store, .settings = &game.settings,
                                .content = game.content.get()});
    ConnectGameFeatures(engine);
    engine.AddSystem(std::make_unique<InputSystem>(InputMap::FromSettings(game.settings.inputButtons)));
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    engine.AddSystem(AudioSystem::Create({.backend = AudioBackendKind::Null}));
    engine.AddSystem(std::make_unique<RenderSystem>(window->renderer(), DefaultTextureRoot()));
    UiSystem::Install(engine);
    for (int n = 1; n <= unlocked; ++n) LEVEL::UnlockLevelNumber(engine, n);
    FakeDB::SetCurrLevel(engine, LEVEL::kMainMenuLevel);
    if (!engine.LoadSceneNow("mainMenu")) {
      state.SkipWithError("the main menu did not open");
      return;
    }
    int frames = 0;
    do {
      engine.StepHeadless(clock);
      ++frames;
    } while (frames < 10 && !(MainMenuLevelIcons::InstanceOrNull() && MainMenuLevelIcons::Instance()->Selected()));
    engine.StepHeadless(clock);  // the frame that shows the selection
    WaitForFrame(window->renderer());
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.counters["frames"] = frames + 1;
    state.counters["icons"] = static_cast<double>(MainMenuLevelIcons::Instance()->mainMenuLevelIconsDic.size());
  }
}
BENCHMARK(BM_LaunchToInteractiveMainMenu)
    ->Arg(0)
    ->Arg(40)
    ->Arg(118)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace gyre::bench
