// Cost of the visual effects on the busiest shipped level: whole headless frames of the level with
// every loop outline rippling (a new ripple on every loop each second, far more than play ever
// starts), against the same frames with the effect components removed. The difference is what
// the effects cost the engine's thread per frame (drawing excluded: headless).
#include <benchmark/benchmark.h>

#include <vector>

#include "effects/balao_effect_line.h"
#include "effects/level_background.h"
#include "effects/loop_effect_test.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "shipped_level.h"

namespace gyre::bench {
namespace {

void RunBusiestLevel(benchmark::State& state, bool withEffects) {
  ShippedLevel level(CampaignLevelOf(kHeaviestLevelScene), nullptr);
  if (!level.ok()) {
    state.SkipWithError("the busiest level did not open");
    return;
  }
  for (int i = 0; i < 60; ++i) level.Step();
  Engine& e = level.engine();
  std::vector<BalaoEffectLine*> outlines = e.FindObjectsOfType<BalaoEffectLine>();
  if (outlines.empty()) {
    state.SkipWithError("no loop outline in the busiest level");
    return;
  }
  if (!withEffects) {
    for (BalaoEffectLine* o : outlines) e.Destroy(&o->gameObject());
    for (LevelBackground* b : e.FindObjectsOfType<LevelBackground>())
      for (const auto& d : b->decorations())
        if (d) e.Destroy(d.Get());
    outlines.clear();
    level.Step();
  }
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 60 == 0)
      for (BalaoEffectLine* o : outlines) o->Ripple(static_cast<float>((frame * 37) % 360));
    level.Step();
  }
  state.counters["outlines"] = static_cast<double>(e.FindObjectsOfType<BalaoEffectLine>().size());
}

void BM_BusiestLevelFrameWithEffects(benchmark::State& state) { RunBusiestLevel(state, true); }
void BM_BusiestLevelFrameWithoutEffects(benchmark::State& state) { RunBusiestLevel(state, false); }
BENCHMARK(BM_BusiestLevelFrameWithEffects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusiestLevelFrameWithoutEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gyre::bench
