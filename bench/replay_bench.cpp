// Headless replay cost: 30 s of play (1,800 frames at 60 fps) of the first campaign level, the
// ball circling its first loop, from a fresh engine each time as `gyre replay` runs it.
// `x_realtime` is level time per second of CPU (the median run's).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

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
  std::vector<double> samples;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    MemoryStore store;
    benchmark::DoNotOptimize(runner.Run(run, store));
    samples.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2), samples.end());
  const double median = samples.empty() ? 0 : samples[samples.size() / 2];
  state.counters["median_ms"] = median * 1e3;
  state.counters["x_realtime"] = median > 0 ? 30.0 / median : 0;
}
BENCHMARK(BM_Replay30sLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gyre
