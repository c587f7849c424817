// The autoplayer's tries of one hold (a press on each second frame of the 150 after it, each
// played until the ball is held again), played one fresh run after another and as one batch
// (LevelRunner::RunBatch: the frames before the presses once, a forked copy per try). The hold
// is the one after the winning presses' `k`-th press. Time is the CPU of this process and of its
// children, as the search's budget counts it.
#include <benchmark/benchmark.h>

#include <map>
#include <utility>

#include "app/autoplayer.h"
#include "app/level_run.h"
#include "platform/process/forked_batch.h"
#include "platform/store.h"
#include "support/shipped_game.h"

namespace gyre {
namespace {

// The tries after the `k`-th press of `level`'s winning presses; empty when there is no such hold.
const std::vector<LevelRunOptions>& HoldTries(int level, int k) {
  static std::map<std::pair<int, int>, std::vector<LevelRunOptions>> found;
  if (auto it = found.find({level, k}); it != found.end()) return it->second;
  std::vector<LevelRunOptions>& tries = found[{level, k}];
  ShippedGame& game = ShippedGame::Get();
  LevelRunner runner(game.settings, *game.content);
  const AutoplayResult win = Autoplay(runner, {.level = level, .budgetSeconds = 120});
  const auto& entries = win.inputs.entries();
  if (!win.won || entries.size() < static_cast<size_t>(2 * k)) return tries;
  InputSchedule prefix;
  for (size_t i = 0; i < static_cast<size_t>(2 * k); ++i) prefix.Add(entries[i]);
  const long long after = k > 0 ? entries[static_cast<size_t>(2 * k - 2)].frame : 0;
  MemoryStore store;
  const LevelRunResult held = runner.Run({.level = level, .schedule = prefix, .stopWhenHeldAfter = after}, store);
  if (held.heldFrame < 0) return tries;
  const AutoplayOptions defaults;
  for (long long f = held.heldFrame + 1; f <= held.heldFrame + defaults.horizonFrames; f += defaults.gridStep) {
    LevelRunOptions run{.level = level, .schedule = prefix, .maxFrames = f + defaults.lookaheadFrames,
                        .stopWhenHeldAfter = f};
    run.schedule.Press(f, "Fire1");
    run.schedule.Release(f + defaults.tapFrames, "Fire1");
    tries.push_back(std::move(run));
  }
  return tries;
}

void PlayHoldTries(benchmark::State& state, bool batch) {
  const std::vector<LevelRunOptions>& tries = HoldTries(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (tries.empty()) {
    state.SkipWithError("the level is not in the build, or not won, or has no such hold");
    return;
  }
  ShippedGame& game = ShippedGame::Get();
  LevelRunner runner(game.settings, *game.content);
  for (auto _ : state) {
    const double start = ProcessTreeCpuSeconds();
    if (batch) {
      benchmark::DoNotOptimize(runner.RunBatch(tries));
    } else {
      for (const LevelRunOptions& run : tries) {
        MemoryStore store;
        benchmark::DoNotOptimize(runner.Run(run, store));
      }
    }
    state.SetIterationTime(ProcessTreeCpuSeconds() - start);
  }
  state.counters["tries"] = static_cast<double>(tries.size());
}

void BM_HoldTriesOneByOne(benchmark::State& state) { PlayHoldTries(state, false); }
void BM_HoldTriesInOneBatch(benchmark::State& state) { PlayHoldTries(state, true); }

// Level 4 early and late, level 1's only hold, a longer generated level late.
#define GYRE_HOLD_CASES Args({1, 0})->Args({4, 0})->Args({4, 3})->Args({113, 0})->Args({113, 5})
BENCHMARK(BM_HoldTriesOneByOne)->GYRE_HOLD_CASES->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HoldTriesInOneBatch)->GYRE_HOLD_CASES->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
#undef GYRE_HOLD_CASES

}  // namespace
}  // namespace gyre
