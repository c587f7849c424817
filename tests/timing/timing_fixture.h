#pragma once
// A headless engine on manual clocks and an in-memory store, with scenes built in code: a scene
// named in `managed` holds a GameManager (which makes the level timer from its template), and
// `extras` adds objects per scene. Frames move the UTC clock with the real clock (to the nearest
// microsecond), so the real-time tick clock runs with the frames.
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/app_first_start_executor.h"
#include "core/level_catalogue.h"
#include "mechanics/loop.h"
#include "platform/clock.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/store.h"

namespace gyre::testing {

class CodeScenes : public ContentLibrary {
 public:
  std::set<std::string, std::less<>> managed{"intro"};
  std::map<std::string, std::function<void(Engine&)>, std::less<>> extras;

  std::vector<std::string> SceneNames() const override { return {"intro", "level0", "end1", "theEndFull", "mainMenu"}; }
  bool HasScene(std::string_view) const override { return true; }
  bool BuildScene(Engine& engine, std::string_view name) override;
  GameObject* InstantiateTemplate(Engine& engine, std::string_view path, Vec2, float, Transform*) override;
  bool HasTemplate(std::string_view path) const override { return path == "Prefabs/LevelTimerManager"; }
};

class TimingTest : public ::testing::Test {
 protected:
  /// 2026-01-01T00:00:00Z.
  static constexpr std::int64_t kStartUnixMillis = 1767225600000;

  void SetUp() override { AppFirstStartExecutor::FirstExecution(engine) = true; }

  /// Runs `n` headless frames of 1/60 s; the wall clock moves on before each unless
  /// `wallClockStopped`.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (!wallClockStopped) {
        realMillis_ += 1000.0 / 60.0;
        utc.Set(wallBase_);
        utc.AdvanceMicros(std::llround(realMillis_ * 1000.0));
      }
      engine.StepHeadless(clock);
    }
  }
  /// Moves only the wall clock (time spent outside the frames, or a clock change).
  void MoveWallClock(std::int64_t millis) {
    wallBase_ += millis;
    utc.Advance(millis);
  }

  bool wallClockStopped = false;
  ManualRealClock clock;
  ManualUtcClock utc{kStartUnixMillis};
  MemoryStore store;
  Settings settings{.encryptionKey = "MDEyMzQ1Njc4OWFiY2RlZmdoaWprbG1u"};
  CodeScenes scenes;
  Engine engine{EngineOptions{.realClock = &clock, .utcClock = &utc, .store = &store, .settings = &settings, .content = &scenes}};
  LogCapture log;

 private:
  std::int64_t wallBase_ = kStartUnixMillis;
  double realMillis_ = 0;
};

}  // namespace gyre::testing
