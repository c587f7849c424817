// Headless replay cost: 30 s of play (1,800 frames at 60 fps) of the first campaign level, the
// ball circling its first loop, from a fresh engine each time as `gyre replay` runs it.
// `x_realtime` is level time per second of the engine thread's CPU (the median run's).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/level_run.h"
#include "core/level_catalogue.h"
#include "platform/store.h"
#include "support/shipped_game.h"
#include "thread_cpu.h"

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
  std::vector<double> samples, cpu;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    const double cpuStart = bench::ThreadCpuSeconds();
    MemoryStore store;
    benchmark::DoNotOptimize(runner.Run(run, store));
    cpu.push_back(bench::ThreadCpuSeconds() - cpuStart);
    samples.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
  };
  const double wall = median(samples), thread = median(cpu);
  state.counters["median_ms"] = wall * 1e3;
  state.counters["cpu_ms"] = thread * 1e3;
  state.counters["x_realtime"] = thread > 0 ? 30.0 / thread : 0;
}
BENCHMARK(BM_Replay30sLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gyre
