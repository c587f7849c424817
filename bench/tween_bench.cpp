// Per-frame cost of the tween manager with many running tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine.h"
#include "platform/tween.h"

namespace gyre {
namespace {

// 1,000 objects, each with one looping transform tween of a different kind and ease.
void BM_Update1000TransformTweens(benchmark::State& state) {
  ManualRealClock clock;
  Engine engine{EngineOptions{.realClock = &clock}};
  TweenManager& tweens = engine.tweens();
  const Ease eases[] = {Ease::Linear, Ease::EaseInOutQuad, Ease::EaseOutBack, Ease::Wobble, Ease::Spring};
  for (int i = 0; i < 1000; ++i) {
    GameObject* g = engine.CreateObject("Tweened");
    // The ease repeats every 5 objects and the tween kind every 4, so 1,000 objects cover all 20
    // pairings 50 times each. Object 7, for example, gets EaseOutBack (7 % 5 = 2) on a Move (7 % 4
    // = 3).
    const Ease ease = eases[i % 5];
    switch (i % 4) {
      // Durations here run from 1.0 s (i = 0) to 1.996 s (i = 996), so these tweens drift out of
      // phase instead of turning round on the same frame.
      case 0: tweens.MoveLocal(g, {5, 5}, 1.0f + i * 0.001f).SetEase(ease).SetLoops(LoopMode::PingPong); break;
      case 1: tweens.Scale(g, {1.1f, 1.1f}, 0.5f).SetEase(ease).SetLoops(LoopMode::Repeat); break;
      case 2: tweens.Rotate(g, 360, 2).SetEase(ease).SetLoops(LoopMode::Repeat); break;
      default: tweens.Move(g, {-3, 2}, 0.7f).SetEase(ease).SetLoops(LoopMode::PingPong).SetIgnoreTimeScale(true); break;
    }
  }
  for (auto _ : state) tweens.Update(1.0f / 60, 1.0f / 60);
  // Read after the measured loop: the tweens all loop, so a count below 1,000 would mean the timed
  // work shrank on the way.
  state.counters["tweens"] = static_cast<double>(tweens.RunningCount());
}
BENCHMARK(BM_Update1000TransformTweens)->Unit(benchmark::kMicrosecond);

// 1,000 value tweens through setters (colours of sprites and UI).
void BM_Update1000ColorTweens(benchmark::State& state) {
  TweenManager tweens;
  std::vector<Color> colors(1000);
  // The setters write through a reference to the vector, which therefore has its full size before
  // the first tween is made and is never resized.
  for (int i = 0; i < 1000; ++i)
    tweens.Value<Color>(nullptr, Color{1, 1, 1, 1}, Color{0, 0.5f, 1, 0}, 1.5f, [&colors, i](Color c) { colors[i] = c; })
        .SetLoops(LoopMode::PingPong)
        .SetEase(Ease::EaseInOutQuint);
  for (auto _ : state) {
    tweens.Update(1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(colors.data());
  }
}
BENCHMARK(BM_Update1000ColorTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gyre
