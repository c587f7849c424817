// What analytics costs a frame: a shipped level played headless with analytics off, and with two
// posts in flight to a loopback collector that answers only after 10 s (a post every 10 s of play
// at 60 frames per second keeps one or two waiting). The two frame times should match within noise.
#include <benchmark/benchmark.h>

#include <memory>

#include "analytics/va.h"
#include "analytics/va_man.h"
#include "app/app_context.h"
#include "core/level_catalogue.h"
#include "platform/http_client.h"
#include "platform/store.h"
#include "support/analytics_test_server.h"
#include "support/shipped_game.h"

namespace gyre {
namespace {

void BM_LevelFrame(benchmark::State& state) {
  const bool analytics = state.range(0) != 0;
  ShippedGame& game = ShippedGame::Get();
  const std::string scene = LEVEL::GetLevelData(1).buildName;
  if (!game.content->HasScene(scene)) {
    state.SkipWithError("level 1 is not in the build");
    return;
  }
  testing::AnalyticsTestServer server;
  server.SetMode(testing::AnalyticsTestServer::Mode::Slow, 10);
  Settings settings = game.settings;
  settings.analyticsEnabled = analytics;
  settings.analyticsEndpoint = server.url();
  MemoryStore store;
  ManualRealClock clock;
  {
    Engine engine(EngineOptions{.realClock = &clock, .store = &store, .settings = &settings, .content = game.content.get()});
    AddHeadlessSystems(engine, settings);
    engine.AddSystem(std::make_unique<HttpClient>());
    if (!engine.LoadSceneNow(scene)) {
      state.SkipWithError("the level does not load");
      return;
    }
    for (int i = 0; i < 120; ++i) engine.StepHeadless(clock);
    if (analytics) {
      for (int i = 0; i < 100; ++i) VA::Add(engine, "bench", {{"i", i}});
      // Headless frames outrun real time: the routine would pile up posts no player could.
      VAMan::Instance()->SetProcessQueueInterval(VAMan::PROCESS_QUEUE_MAX_INTERVAL);
      VAMan::Instance()->ForceProcessEventQueueOnce();
      VAMan::Instance()->ForceProcessEventQueueOnce();
      HttpClient::Of(engine)->WaitAll(0.2);  // connected and sent; the answers are 10 s away
    }
    for (auto _ : state) engine.StepHeadless(clock);
    state.counters["posts_in_flight"] = static_cast<double>(HttpClient::Of(engine)->InFlight());
  }  // quitting waits up to 0.5 s for the slow collector, outside the timed loop
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(1)->ArgName("analytics")->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace
}  // namespace gyre
