// Headless replay cost: 30 s of play (1,800 frames at 60 fps) of the first campaign level, the
// ball circling its first loop, from a fresh engine each time as `gyre replay` runs it.
#include <benchmark/benchmark.h>

#include "app/level_run.h"
#include "core/level_catalogue.h"
#include "platform/store.h"
#include "support/shipped_game.h"

namespace gyre {
namespace {

void BM_Replay30sLevel(benchmark::State& state) {
  ShippedGame& game = ShippedGame::Get();
  if (!game.content->HasScene(LEVEL::GetLevelData(1).buildName)) {
    state.SkipWithError("level 1 is not in the build");
    return;
  }
  LevelRunner runner(game.settings, *game.content);
  LevelRunOptions run{.level = 1, .maxFrames = 1800};
  for (auto _ : state) {
    MemoryStore store;
    benchmark::DoNotOptimize(runner.Run(run, store));
  }
}
BENCHMARK(BM_Replay30sLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gyre
