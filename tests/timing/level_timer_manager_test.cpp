#include "timing/level_timer_manager.h"

#include <functional>
#include <vector>

#include "core/fake_db.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/infinity_manager.h"
#include "platform/game_object.h"
#include "timing/level_timer_display.h"
#include "timing_fixture.h"

namespace gyre::testing {
namespace {

constexpr std::int64_t kSecond = LevelTimerManager::kTicksPerSecond;

class LevelTimerTest : public TimingTest {
 protected:
  /// A timer made by hand, outside any scene.
  LevelTimerManager* MakeTimer() {
    GameObject* g = engine.CreateUnbuilt("LevelTimerManager");
    auto* t = g->AddComponent<LevelTimerManager>();
    engine.Build(g);
    return t;
  }
  /// Enters "intro", whose game manager creates the timer; runs the first frame.
  LevelTimerManager* EnterLevel() {
    EXPECT_TRUE(engine.LoadSceneNow("intro"));
    Frames(1);
    return LevelTimerManager::InstanceOrNull();
  }
};

TEST_F(LevelTimerTest, PreciseTimeIsWholeSecondsPlusTheBankedFraction) {
  struct Case {
    float levelTimer;
    std::int64_t banked;
    std::int64_t precise;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {12, 32'500'000, 122'500'000, "00:12.25"},
      // 260.4 s banked: only the 0.4 s beyond whole seconds counts.
      {250, 2'604'000'000, 2'504'000'000, "04:10.40"},
      {0, 0, 0, "00:00.00"},
      {3, 7 * kSecond - 1, 4 * kSecond - 1, "00:03.99"},
  };
  LevelTimerManager* timer = MakeTimer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    timer->SetLevelTimer(c.levelTimer);
    timer->SetTimeAccumulatedPrecision(c.banked);
    timer->SetStartTime(InfinityManager::GetQuendalTimeTicks(engine));  // nothing more to bank
    const std::int64_t precise = timer->TimeAccumulatedPrecision();
    EXPECT_EQ(precise, c.precise);
    EXPECT_EQ(LevelTimerDisplay::FormatClock(precise), c.shown);
  }
}

TEST_F(LevelTimerTest, BankingAddsOnlyForwardRealTime) {
  LevelTimerManager* timer = MakeTimer();
  timer->SetStartTime(InfinityManager::GetQuendalTimeTicks(engine));
  MoveWallClock(1250);
  timer->ComputeTimeAccumulated();
  EXPECT_EQ(timer->timeAccumulator, 12'500'000);
  MoveWallClock(-60'000);  // the clock set back a minute
  timer->ComputeTimeAccumulated();
  EXPECT_EQ(timer->timeAccumulator, 12'500'000);
  EXPECT_EQ(timer->StartTime(), InfinityManager::GetQuendalTimeTicks(engine));
  MoveWallClock(500);
  timer->ComputeTimeAccumulated();
  EXPECT_EQ(timer->timeAccumulator, 17'500'000);
}

TEST_F(LevelTimerTest, LevelTimerIsStoredAndEveryWriteIsAnnounced) {
  LevelTimerManager* timer = MakeTimer();
  EXPECT_EQ(timer->LevelTimer(), 0);
  std::vector<float> heard;
  Connection c(timer->OnLevelTimerChanged, [&](float v) { heard.push_back(v); });
  timer->SetLevelTimer(41);
  EXPECT_EQ(store.GetFloat("levelTimer", -1), 41);
  timer->SetTimeAccumulatedPrecision(5'000'000);
  timer->ResetLevelTimer();
  EXPECT_EQ(timer->LevelTimerBefore, 41);
  EXPECT_EQ(timer->LevelTimer(), 0);
  EXPECT_EQ(timer->timeAccumulator, 0);
  EXPECT_EQ(heard, (std::vector<float>{41, 0}));
}

TEST_F(LevelTimerTest, GameManagerCreatesOneTimerThatSurvivesSceneLoads) {
  LevelTimerManager* timer = EnterLevel();
  ASSERT_NE(timer, nullptr);
  ASSERT_TRUE(engine.LoadSceneNow("intro"));
  Frames(1);
  EXPECT_EQ(LevelTimerManager::InstanceOrNull(), timer);
  EXPECT_EQ(engine.FindObjectsOfType<LevelTimerManager>().size(), 1u);

  // A second copy (a template placed in a scene by mistake) removes itself.
  MakeTimer();
  Frames(1);
  EXPECT_EQ(engine.FindObjectsOfType<LevelTimerManager>().size(), 1u);
  EXPECT_EQ(LevelTimerManager::InstanceOrNull(), timer);
}

TEST_F(LevelTimerTest, WholeSecondsFollowGameTimeAndStopWhilePaused) {
  LevelTimerManager* timer = EnterLevel();
  ASSERT_NE(timer, nullptr);
  Frames(60 * 3);
  EXPECT_EQ(timer->LevelTimer(), 3);

  GameManager::Instance()->SetPauseGame(true);
  Frames(60 * 10);
  EXPECT_EQ(timer->LevelTimer(), 3);
  GameManager::Instance()->SetPauseGame(false);
  Frames(60 * 2);
  EXPECT_EQ(timer->LevelTimer(), 5);
}

TEST_F(LevelTimerTest, PausedRealTimeIsNotBanked) {
  // In the first scene the timer saw and in a later one (whose game manager is a new object).
  for (int scenes : {1, 2}) {
    SCOPED_TRACE(scenes);
    LevelTimerManager* timer = EnterLevel();
    ASSERT_NE(timer, nullptr);
    for (int i = 1; i < scenes; ++i) {
      Frames(30);
      ASSERT_TRUE(engine.LoadSceneNow("intro"));
      Frames(1);
    }
    Frames(15);  // 0.25 s of play
    GameManager::Instance()->SetPauseGame(true);
    Frames(60 * 7 + 30);  // 7.5 s paused
    GameManager::Instance()->SetPauseGame(false);
    Frames(6);  // 0.1 s more
    // The scene start reset both clocks in its first frame: 21 frames of play since then.
    EXPECT_NEAR(static_cast<double>(timer->TimeAccumulatedPrecision()) / kSecond, 21.0 / 60, 0.002);
  }
}

// Reads the precise time in every physics step, where a win reads it.
struct PhysicsStepReader : Component {
  std::vector<std::pair<long long, std::int64_t>>* readings = nullptr;
  void FixedUpdate() override {
    if (LevelTimerManager* timer = LevelTimerManager::InstanceOrNull())
      readings->emplace_back(engine().time().frameCount, timer->TimeAccumulatedPrecision());
  }
};

TEST_F(LevelTimerTest, PreciseTimeIsThePlayedTimeWithinOneFrame) {
  // However long the attempt before it lasted, a level's clock reads the time played in it: it
  // neither lags nor leads by a second and never runs backwards (the floating clock shows it).
  std::vector<std::pair<long long, std::int64_t>> readings;
  bool reading = false;
  scenes.extras["intro"] = [&](Engine& e) {
    if (!reading) return;
    GameObject* g = e.CreateUnbuilt("Reader");
    g->AddComponent<PhysicsStepReader>()->readings = &readings;
    e.Build(g);
  };
  for (int before : {0, 17, 30, 42, 59, 95}) {
    SCOPED_TRACE(before);
    reading = false;
    ASSERT_NE(EnterLevel(), nullptr);
    Frames(before);
    readings.clear();
    reading = true;
    ASSERT_TRUE(engine.LoadSceneNow("intro"));
    Frames(60 * 4);
    ASSERT_FALSE(readings.empty());
    // The scene's first frame starts the level (the game manager comes first in the scene).
    const long long first = readings.front().first;
    std::int64_t previous = 0;
    for (const auto& [frame, precise] : readings) {
      const double played = static_cast<double>(frame - first) / 60;
      EXPECT_NEAR(static_cast<double>(precise) / kSecond, played, 1.0 / 60 + 1e-6) << "frame " << frame - first;
      EXPECT_GE(precise, previous) << "frame " << frame - first;
      previous = precise;
    }
  }
}

TEST_F(LevelTimerTest, FocusLossStopsBothClocks) {
  LevelTimerManager* timer = EnterLevel();
  ASSERT_NE(timer, nullptr);
  Frames(30);
  engine.SendApplicationFocus(false);
  EXPECT_EQ(timer->levelTimerCoroutine, 0u);
  const std::int64_t atLoss = timer->timeAccumulator;
  EXPECT_NEAR(static_cast<double>(atLoss) / kSecond, 30.0 / 60, 0.002);
  Frames(60 * 5);
  EXPECT_EQ(timer->LevelTimer(), 0);

  engine.SendApplicationFocus(true);
  EXPECT_NE(timer->levelTimerCoroutine, 0u);
  // The next whole second comes a full second of game time after focus returns.
  Frames(59);
  EXPECT_EQ(timer->LevelTimer(), 0);
  Frames(2);
  EXPECT_EQ(timer->LevelTimer(), 1);
  // The unfocused span was not banked.
  timer->ComputeTimeAccumulated();
  EXPECT_NEAR(static_cast<double>(timer->timeAccumulator - atLoss) / kSecond, 61.0 / 60, 0.002);
}

TEST_F(LevelTimerTest, NoRoutineBeforeTheLaunchHasStarted) {
  AppFirstStartExecutor::FirstExecution(engine) = false;
  LevelTimerManager* timer = EnterLevel();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->levelTimerCoroutine, 0u);
  Frames(120);
  EXPECT_EQ(timer->LevelTimer(), 0);
}

TEST_F(LevelTimerTest, SceneStartResetsAndRemembersTheAttempt) {
  LevelTimerManager* timer = EnterLevel();
  ASSERT_NE(timer, nullptr);
  Frames(60 * 4);
  ASSERT_EQ(timer->LevelTimer(), 4);
  ASSERT_TRUE(engine.LoadSceneNow("intro"));
  Frames(1);
  EXPECT_EQ(timer->LevelTimerBefore, 4);
  EXPECT_EQ(timer->LevelTimer(), 0);
}

TEST_F(LevelTimerTest, TheGameEventsRestartTheTimerNotTheSavedData) {
  struct Case {
    const char* what;
    std::function<void(Engine&)> act;
    bool restarts;
  };
  const std::vector<Case> cases = {
      {"a level starts", [](Engine& e) { GameEvents::Of(e).LevelStarted.Invoke(3); }, true},
      {"the current level changes", [](Engine& e) { GameEvents::Of(e).CurrentLevelChanged.Invoke(3); }, true},
      {"the saved current level is written", [](Engine& e) { FakeDB::SetCurrLevel(e, FakeDB::CurrLevel(e) + 1); },
       false},
  };
  LevelTimerManager* timer = MakeTimer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    timer->SetLevelTimer(7);
    c.act(engine);
    EXPECT_FLOAT_EQ(timer->LevelTimer(), c.restarts ? 0.0f : 7.0f);
    if (c.restarts) {
      EXPECT_FLOAT_EQ(timer->LevelTimerBefore, 7.0f);
    }
  }
}

TEST_F(LevelTimerTest, AWinTakesThePreciseTimeAndRestartsTheTimer) {
  LevelTimerManager* timer = MakeTimer();
  timer->SetLevelTimer(12);
  timer->SetTimeAccumulatedPrecision(kSecond / 4);
  timer->SetStartTime(InfinityManager::GetQuendalTimeTicks(engine));
  wallClockStopped = true;
  LevelWin win{.levelNumber = 3};
  GameEvents::Of(engine).LevelWon.Invoke(win);
  EXPECT_EQ(win.timeTicks, 12 * kSecond + kSecond / 4);
  EXPECT_FLOAT_EQ(timer->LevelTimer(), 0.0f);
}

}  // namespace
}  // namespace gyre::testing
