#pragma once
// The measured loop of the windowed frame benchmarks (the engine's and the bare SDL program's),
// so that both sides are timed exactly alike: each iteration's time is the frame's wall time up
// to the present; the present and the wait for the rasteriser come after, outside it.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "render_bench_window.h"
#include "thread_cpu.h"

namespace gyre::bench {

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

/// Runs `frame()` once per iteration of `state` (a manual-time benchmark), then presents and
/// waits; sets the counters median_us (wall) and cpu_us (the thread's CPU), both medians.
/// `afterFrame()`, if given, runs after each measured frame, before the present.
template <typename Frame, typename After>
void RunWindowFrames(benchmark::State& state, SDL_Renderer* renderer, Frame&& frame, After&& afterFrame) {
  std::vector<double> samples, cpu;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    frame();
    cpu.push_back(ThreadCpuSeconds() - cpuStart);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    samples.push_back(seconds);
    afterFrame();
    SDL_RenderPresent(renderer);
    WaitForFrame(renderer);
  }
  state.counters["median_us"] = Median(samples) * 1e6;
  state.counters["cpu_us"] = Median(cpu) * 1e6;
}

template <typename Frame>
void RunWindowFrames(benchmark::State& state, SDL_Renderer* renderer, Frame&& frame) {
  RunWindowFrames(state, renderer, frame, [] {});
}

}  // namespace gyre::bench
