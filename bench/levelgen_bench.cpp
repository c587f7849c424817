// Level generation on the shipped chunks: building the largest endless level (9 chunks), reading
// the chunk catalogue from the template files, and one frame of play on a 9-chunk level.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/app_context.h"
#include "app/game_registry.h"
#include "app/level_run.h"
#include "app/play_level.h"
#include "app/seed_tool.h"
#include "core/infinity_manager.h"
#include "core/level_catalogue.h"
#include "levelgen/chunk_catalogue.h"
#include "core/infinity_mode_progression.h"
#include "platform/engine.h"
#include "platform/json_content.h"
#include "platform/store.h"
#include "support/shipped_game.h"

namespace gyre {
namespace {

constexpr int kLargest = 2;

// The first seed whose endless level at the largest map size has 9 chunks.
int NineChunkSeed() {
  ShippedGame& game = ShippedGame::Get();
  for (int seed = 0; seed < 1000; ++seed)
    if (GenerateEndless(game.settings, *game.content, seed, kLargest, {}).names.size() == 9) return seed;
  return -1;
}

void BM_GenerateNineChunkEndlessLevel(benchmark::State& state) {
  ShippedGame& game = ShippedGame::Get();
  const int seed = NineChunkSeed();
  if (seed < 0) {
    state.SkipWithError("no 9-chunk seed");
    return;
  }
  for (auto _ : state) {
    // Timed inside: the generator's creation, from the reseed to the closing chunk placed.
    const GeneratedChunks level = GenerateEndless(game.settings, *game.content, seed, kLargest, {});
    state.SetIterationTime(level.milliseconds / 1000.0);
    benchmark::DoNotOptimize(level.names.size());
  }
  state.counters["seed"] = seed;
}
BENCHMARK(BM_GenerateNineChunkEndlessLevel)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoadChunkCatalogue(benchmark::State& state) {
  ShippedGame& game = ShippedGame::Get();
  for (auto _ : state) {
    state.PauseTiming();
    JsonContentLibrary content(std::make_unique<DirectoryContentFiles>(GYRE_CONTENT_DIR), game.registry);
    state.ResumeTiming();
    ChunkCatalogue catalogue(content);
    benchmark::DoNotOptimize(catalogue.All().size());
  }
}
BENCHMARK(BM_LoadChunkCatalogue)->Unit(benchmark::kMillisecond);

void BM_FrameOfNineChunkLevel(benchmark::State& state) {
  ShippedGame& game = ShippedGame::Get();
  const int seed = NineChunkSeed();
  MemoryStore store;
  ManualRealClock clock;
  Engine engine(EngineOptions{.realClock = &clock, .store = &store, .settings = &game.settings,
                              .content = game.content.get()});
  ConnectGameFeatures(engine);
  AddHeadlessSystems(engine, game.settings);
  InfinityManager::SetlastSeed(engine, seed);
  InfinityModeProgression::SetmapSize(engine, kLargest);
  LEVEL::UnlockLevelNumber(engine, 119);
  std::string error;
  ChooseLevelToPlay(engine, 119, error);
  if (!engine.LoadSceneNow("InfinityMode")) {
    state.SkipWithError("no InfinityMode scene");
    return;
  }
  // The ball settles into its first loop; every frame after that is ordinary play.
  for (int i = 0; i < 120; ++i) engine.StepHeadless(clock);
  for (auto _ : state) engine.StepHeadless(clock);
  state.counters["objects"] = static_cast<double>(engine.ObjectCount());
}
BENCHMARK(BM_FrameOfNineChunkLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gyre
