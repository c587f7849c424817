// The in-game interface on a shipped level: one engine frame with the HUD and the pause menu open
// (update, event system, tweens and canvas layout; the draw pass is ui_bench's), and a change of
// interface language with every visible text re-bound and laid out again.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/play_level.h"
#include "core/app_first_start_executor.h"
#include "core/fake_db.h"
#include "core/level_catalogue.h"
#include "core/level_data.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/store.h"
#include "platform/ui/text.h"
#include "support/shipped_game.h"
#include "ui/hud/game_menu.h"

namespace gyre {
namespace {

struct PausedLevel {
  ManualRealClock clock;
  ManualUtcClock utc{1'700'000'000'000};
  MemoryStore store;
  std::unique_ptr<Engine> engine;
  Connection startUp;

  PausedLevel() {
    ShippedGame& game = ShippedGame::Get();
    engine = std::make_unique<Engine>(EngineOptions{
        .realClock = &clock, .utcClock = &utc, .store = &store, .settings = &game.settings, .content = game.content.get()});
    AddHeadlessSystems(*engine, game.settings);
    for (int n = 1; n <= 2; ++n)
      if (!LEVEL::IsUnlocked(*engine, n)) LEVEL::UnlockLevelNumber(*engine, n);
    std::string error;
    ChooseLevelToPlay(*engine, 2, error);
    startUp = AppFirstStartExecutor::RunAfterFirstSceneLoad(*engine);
    engine->LoadSceneNow(LEVEL::GetLevelData(2).buildName);
    for (int i = 0; i < 5; ++i) engine->StepHeadless(clock);
    GameMenu::Instance()->SetVisible(true);
    for (int i = 0; i < 60; ++i) engine->StepHeadless(clock);  // the slide has ended
  }
};

void BM_LevelFrameWithHudAndOpenPauseMenu(benchmark::State& state) {
  PausedLevel level;
  for (auto _ : state) level.engine->StepHeadless(level.clock);
}
BENCHMARK(BM_LevelFrameWithHudAndOpenPauseMenu)->Unit(benchmark::kMicrosecond);

void BM_LanguageSwitchRelaysEveryVisibleText(benchmark::State& state) {
  PausedLevel level;
  const char* languages[] = {"JP", "RU", "GER", "KO", "ENG", "CH"};
  std::vector<Text*> texts;
  for (Text* t : level.engine->FindObjectsOfType<Text>()) texts.push_back(t);
  size_t i = 0;
  for (auto _ : state) {
    FakeDB::SetLinguagem(*level.engine, languages[i++ % std::size(languages)]);
    for (Text* t : texts) benchmark::DoNotOptimize(t->preferredSize());
  }
  state.counters["texts"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_LanguageSwitchRelaysEveryVisibleText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gyre
