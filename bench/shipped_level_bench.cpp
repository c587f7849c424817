// The real game's cost on shipped levels (run the windowed ones under xvfb-run):
//  - BM_LevelFrameCpu/N: engine CPU per frame up to the present call on the heaviest campaign
//    level, in a window, with N extra loops off screen; the present and the rasteriser are
//    outside the measured time (BM_BareSdlLevelFrameCpu is the same drawing without the engine).
//  - BM_LevelFrameHeadless/N: the same frames without a window.
//  - BM_LevelStartupToFirstFrame: window, settings, content, engine and the level to its first
//    presented frame, content parsed from scratch; resident memory after it.
//  - BM_AutoplayShippedLevel/L: the autoplayer's whole search on campaign level L; `x_realtime`
//    is level time played over every rollout per second of the search's CPU time.
//  - BM_ShippedLevelTryOverhead/L: what a try played from the start costs besides its frames:
//    the level chosen and built, its first frame (where its objects start) and its teardown.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplayer.h"
#include "app/level_run.h"
#include "platform/process/forked_batch.h"
#include "platform/store.h"
#include "render_bench_window.h"
#include "shipped_level.h"
#include "thread_cpu.h"
#include "window_frame_loop.h"

namespace gyre::bench {
namespace {

constexpr int kWarmFrames = 120;  // the ball reaches its loop; caches are filled

void BM_LevelFrameCpu(benchmark::State& state) {
  const int level = CampaignLevelOf(kHeaviestLevelScene);
  if (level < 0) {
    state.SkipWithError("the heaviest level is not in the build");
    return;
  }
  std::string error;
  auto window = OpenBenchWindow(error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  ShippedLevel run(level, window->renderer());
  if (!run.ok()) {
    state.SkipWithError("the level did not open");
    return;
  }
  run.AddOffscreenLoops(static_cast<int>(state.range(0)));
  run.render()->SetPresentEnabled(false);
  for (int i = 0; i < kWarmFrames; ++i) {
    run.Step();
    SDL_RenderPresent(window->renderer());
  }
  std::vector<double> draws;
  RunWindowFrames(state, window->renderer(), [&] { run.Step(); },
                  [&] { draws.push_back(run.render()->lastSubmitSeconds()); });
  state.counters["draw_us"] = Median(draws) * 1e6;
  state.counters["draw_calls"] = run.render()->lastDrawCalls();
  state.counters["rss_MiB"] = ResidentMiB();
}
BENCHMARK(BM_LevelFrameCpu)->Arg(0)->Arg(40)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_LevelFrameHeadless(benchmark::State& state) {
  const int level = CampaignLevelOf(kHeaviestLevelScene);
  if (level < 0) {
    state.SkipWithError("the heaviest level is not in the build");
    return;
  }
  ShippedLevel run(level, nullptr);
  if (!run.ok()) {
    state.SkipWithError("the level did not open");
    return;
  }
  run.AddOffscreenLoops(static_cast<int>(state.range(0)));
  for (int i = 0; i < kWarmFrames; ++i) run.Step();
  // A frame here is about ten microseconds: the thread's CPU clock (a system call) is read once
  // around the whole run, not around each frame.
  std::vector<double> samples;
  const double cpuStart = ThreadCpuSeconds();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    run.Step();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    samples.push_back(seconds);
  }
  const double cpuPerFrame = samples.empty() ? 0 : (ThreadCpuSeconds() - cpuStart) / static_cast<double>(samples.size());
  const double median = Median(samples);
  state.counters["median_us"] = median * 1e6;
  state.counters["cpu_us"] = cpuPerFrame * 1e6;
  state.counters["x_realtime"] = median > 0 ? (1.0 / 60.0) / median : 0;
}
BENCHMARK(BM_LevelFrameHeadless)->Arg(0)->Arg(40)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_LevelStartupToFirstFrame(benchmark::State& state) {
  const int level = CampaignLevelOf(kHeaviestLevelScene);
  if (level < 0) {
    state.SkipWithError("the heaviest level is not in the build");
    return;
  }
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    std::string error;
    auto window = OpenBenchWindow(error);
    if (!window) {
      state.SkipWithError(("no window: " + error).c_str());
      return;
    }
    ShippedGame game;  // settings and content read from the files, as at a launch
    ShippedLevel run(level, window->renderer(), game);
    run.Step();
    WaitForFrame(window->renderer());
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.counters["rss_MiB"] = ResidentMiB();
  }
}
BENCHMARK(BM_LevelStartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// False, with the benchmark skipped, when campaign level `level` is not in the build.
bool LevelIsShipped(benchmark::State& state, int level) {
  const std::vector<int> shipped = ShippedCampaignLevels();
  if (std::find(shipped.begin(), shipped.end(), level) != shipped.end()) return true;
  state.SkipWithError("the level is not in the build");
  return false;
}

void BM_AutoplayShippedLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  if (!LevelIsShipped(state, level)) return;
  ShippedGame& game = ShippedGame::Get();
  LevelRunner runner(game.settings, *game.content);
  long long frames = 0;
  double cpuSeconds = 0;
  bool won = true;
  for (auto _ : state) {
    // The tries play in child processes: their CPU counts, as it does in the search's budget.
    const double cpuStart = ProcessTreeCpuSeconds();
    const AutoplayResult found = Autoplay(runner, {.level = level, .budgetSeconds = 120});
    cpuSeconds += ProcessTreeCpuSeconds() - cpuStart;
    frames += found.framesPlayed;
    won = won && found.won;
  }
  if (!won) state.SkipWithError("the autoplayer found no win");
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  // Level time searched (every try's frames, those it shares with other tries included) per
  // second of CPU, as the search's budget counts it.
  state.counters["x_realtime"] = cpuSeconds > 0 ? static_cast<double>(frames) / 60.0 / cpuSeconds : 0;
}
// Every campaign level number: those not in the build yet are skipped and say so.
BENCHMARK(BM_AutoplayShippedLevel)->DenseRange(0, 119)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ShippedLevelTryOverhead(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  if (!LevelIsShipped(state, level)) return;
  ShippedGame& game = ShippedGame::Get();
  LevelRunner runner(game.settings, *game.content);
  for (auto _ : state) {
    MemoryStore store;
    benchmark::DoNotOptimize(runner.Run({.level = level, .maxFrames = 1}, store));
  }
}
BENCHMARK(BM_ShippedLevelTryOverhead)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gyre::bench
