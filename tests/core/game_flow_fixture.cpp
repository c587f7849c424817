/*
 * Wires a headless engine to the clocks, store, settings and scenes of the test and records
 * analytics events from two sinks in one list. Tests then load levels and step frames through the
 * helpers.
 */
#include "game_flow_fixture.h"

#include "analytics/va.h"
#include "app/game_registry.h"

namespace gyre::testing {

GameFlowTest::GameFlowTest()
    : engine(EngineOptions{.realClock = &clock, .utcClock = &utc, .store = &store, .settings = &settings, .content = &scenes}),
      engineSink(AnalyticsService::OnCustomEvent,
                 [this](const std::string& name, const AnalyticsData& data) {
                   events.push_back({"engine", name, data});
                 }),
      vaSink(VA::OnAdd, [this](const std::string& name, const AnalyticsData& data) {
        events.push_back({"VA", name, data});
      }) {
  ConnectGameFeatures(engine);
}

// The counter is static and would carry over from an earlier test in the same process.
void GameFlowTest::SetUp() { AppStartedManager::counter = 0; }

void GameFlowTest::Frames(int n) {
  for (int i = 0; i < n; ++i) engine.StepHeadless(clock);
}

void GameFlowTest::Enter(int n) {
  // Generated levels share one scene name, so the number has to be in the store before the load. A
  // failed ASSERT leaves this helper only, not the calling test.
  if (SceneOf(n) == "procLevel") store.SetInt("procLevelToLoad", n);
  ASSERT_TRUE(engine.LoadSceneNow(SceneOf(n)));
}

std::vector<AnalyticsData> GameFlowTest::Sent(std::string_view name) const {
  std::vector<AnalyticsData> out;
  // Both sinks can receive the same event; taking one of them counts it once.
  for (const SentEvent& e : events)
    if (e.sink == "engine" && e.name == name) out.push_back(e.data);
  return out;
}

}  // namespace gyre::testing
