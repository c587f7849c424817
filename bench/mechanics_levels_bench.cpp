// Headless cost of a frame in the first level of each mechanic: 30 s of play (1,800 frames) from
// a fresh engine, following the autoplayer's winning presses but the last throw, so the ball stays
// held (a last hold on a swing is kept pressed: the ball swings on) while the level's movers,
// rotators, gates and particles keep running.
// "per_frame" is the engine's CPU time per frame, the scene's load included.
#include <benchmark/benchmark.h>

#include <map>

#include "app/autoplayer.h"
#include "app/level_run.h"
#include "core/level_catalogue.h"
#include "platform/store.h"
#include "support/shipped_game.h"

namespace gyre {
namespace {

// The winning presses of `level` without the last release (and, for a tap, its press), found once.
const InputSchedule* HeldBeforeTheLastThrow(int level) {
  static std::map<int, InputSchedule> found;
  if (auto it = found.find(level); it != found.end()) return &it->second;
  ShippedGame& game = ShippedGame::Get();
  LevelRunner runner(game.settings, *game.content);
  const AutoplayResult win = Autoplay(runner, {.level = level, .budgetSeconds = 120});
  if (!win.won) return nullptr;
  InputSchedule held;
  const auto& entries = win.inputs.entries();
  const size_t drop = win.holds.empty() || win.holds.back() <= AutoplayOptions{}.tapFrames ? 2 : 1;
  for (size_t i = 0; i + drop < entries.size(); ++i) held.Add(entries[i]);
  return &found.emplace(level, held).first->second;
}

void BM_MechanicsLevelFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  ShippedGame& game = ShippedGame::Get();
  if (!game.content->HasScene(LEVEL::GetLevelData(level).buildName)) {
    state.SkipWithError("the level is not in the build");
    return;
  }
  const InputSchedule* schedule = HeldBeforeTheLastThrow(level);
  if (!schedule) {
    state.SkipWithError("no win found");
    return;
  }
  LevelRunner runner(game.settings, *game.content);
  LevelRunOptions run{.level = level, .schedule = *schedule, .maxFrames = 1800};
  long long frames = 0;
  for (auto _ : state) {
    MemoryStore store;
    frames = runner.Run(run, store).frames;
  }
  state.SetLabel(LEVEL::GetLevelData(level).buildName);
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["per_frame"] = benchmark::Counter(static_cast<double>(frames),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_MechanicsLevelFrame)->Arg(25)->Arg(43)->Arg(52)->Arg(66)->Arg(85)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gyre
