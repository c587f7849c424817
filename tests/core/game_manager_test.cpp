/*
 * Follows GameManager through whole level visits: creation, start, pause, reload, win, unlock and
 * the load of the next scene. Each loaded scene has its own manager and cover, so the tests fetch
 * them again after a load, and progress passes between scenes through the store. A load is
 * requested first and happens in a later frame, which is why nearly every step is followed by a
 * number of frames. Level numbers differ from scene names: level 6 is scene level7 and level 7 is
 * level8.
 */
#include "core/game_manager.h"

#include <gtest/gtest.h>

#include "core/fake_db.h"
#include "core/infinity_manager.h"
#include "game_flow_fixture.h"
#include "levelgen/chunk.h"
#include "mechanics/player.h"
#include "timing/speedrun_timer.h"
#include "platform/tween.h"
#include "ui/hud/game_menu.h"
#include "ui/menu/main_menu_level_icons.h"

namespace gyre::testing {
namespace {

// Level 0 is left out; the lock check unlocks it by itself when it runs.
void UnlockUpTo(Engine& engine, int last) {
  for (int n = 1; n <= last; ++n) LEVEL::UnlockLevelNumber(engine, n);
}

// The cover has been set over the screen and is shrinking away.
bool Revealing(Vec2 size) { return size.x > 0 && size.x < GameManager::kCoverSize && size.x == size.y; }

// Looks the cover up on each call, because a scene load replaces it.
Vec2 CoverSize(Engine& engine) {
  GameObject* cover = engine.Find("NextLevelTransition");
  return cover->GetComponent<RectTransform>()->sizeDelta;
}

TEST(GameManagerScore, FollowsTimeLevelAndRepeatWins) {
  struct Case {
    float seconds;
    int level;
    bool alreadyWon;
    int score;
  };
  // The rows fit max(50, 500 × (1 - T / 90)) × (level + 1), with four fifths of that for a repeat
  // win. At 45 s level 3 gives 250 × 4 = 1000; at 1 s level 0 gives 494.4, cut to 494; at 200 s
  // level 2 won before gives 50 × 3 × 4/5 = 120. Level -1 multiplies by zero.
  const Case cases[] = {
      {0, 0, false, 500},     {45, 0, false, 250},  {45, 3, false, 1000}, {81, 2, false, 150},
      {200, 0, false, 50},    {200, 9, false, 500}, {200, 9, true, 400},  {0, 4, true, 2000},
      {89.9f, 1, false, 100}, {1, 0, false, 494},   {0, -1, false, 0},    {200, 2, true, 120},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameManager::LevelScore(c.seconds, c.level, c.alreadyWon), c.score)
        << "T " << c.seconds << " level " << c.level << " won before " << c.alreadyWon;
}

using GameManagerFlow = GameFlowTest;

TEST_F(GameManagerFlow, CreationFixesFrameRatePhysicsStepAndFindsTheCover) {
  // Values unlike the expected ones are set first, so the checks show that creating the manager
  // overwrites them.
  engine.SetFixedDeltaTime(0.05f);
  engine.SetTargetFrameRate(30);
  UnlockUpTo(engine, 6);
  Enter(6);
  EXPECT_EQ(engine.time().targetFrameRate, 60);
  EXPECT_EQ(engine.time().vSyncCount, 1);
  EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.02f);
  ASSERT_TRUE(gm()->nextLevelTransition);
  EXPECT_EQ(gm()->nextLevelTransition->gameObject().name(), "NextLevelTransition");
}

TEST_F(GameManagerFlow, ReloadWithoutDelayLoadsTheSameSceneOnTheNextFrameWithoutCover) {
  UnlockUpTo(engine, 6);
  Start(6);
  RunFor(0.5);  // the reveal of a new level has finished
  ASSERT_EQ(CoverSize(engine), (Vec2{0, 0}));
  // The Ref turns false when the old scene is destroyed, which tells a real reload from a load
  // that never happened, as the scene name stays the same.
  Ref<GameManager> first = gm();
  first->ReloadCurrentLevel(0);
  EXPECT_EQ(store.GetInt("currentLevelAttempts"), 1);
  Frames(1);
  EXPECT_FALSE(first) << "the old scene is gone";
  ASSERT_NE(gm(), nullptr);
  EXPECT_EQ(Scene(), "level7");
  // Same level as saved: neither a cover nor a reveal.
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    ASSERT_EQ(CoverSize(engine), (Vec2{0, 0})) << "frame " << i;
  }
  EXPECT_EQ(store.GetInt("currentLevelAttempts"), 1);
}

TEST_F(GameManagerFlow, NewLevelRevealsTheCoverOnItsFirstFrame) {
  UnlockUpTo(engine, 6);
  // Nothing was saved before, so level 6 counts as new, and its first frame both starts the reveal
  // and saves the number.
  Start(6);
  EXPECT_TRUE(Revealing(CoverSize(engine)));
  EXPECT_EQ(FakeDB::CurrLevel(engine), 6);
  RunFor(0.35);
  EXPECT_EQ(CoverSize(engine), (Vec2{0, 0}));
}

TEST_F(GameManagerFlow, ThreeReloadsThenAWinReportThreeAttempts) {
  UnlockUpTo(engine, 7);
  Start(6);
  for (int i = 0; i < 3; ++i) {
    gm()->ReloadCurrentLevel(0);
    // One frame performs the load and the next is the first frame of the new manager.
    Frames(2);
  }
  gm()->WinCurrentLevel();
  auto wins = Sent("level_win");
  ASSERT_EQ(wins.size(), 1u);
  EXPECT_EQ(Int(wins[0], "attempts"), 3);
  EXPECT_EQ(Int(wins[0], "number"), 6);
  EXPECT_EQ(std::get<std::string>(wins[0].at("name")), "level7");
  // The win reports the count and then clears it, so the next level starts from 0. Loading a new
  // level does not add an attempt.
  EXPECT_EQ(store.GetInt("currentLevelAttempts"), 0);
  gm()->LoadNewLevel(7, 0);
  Frames(2);
  EXPECT_EQ(Scene(), "level8");
  EXPECT_EQ(store.GetInt("currentLevelAttempts"), 0);
}

TEST_F(GameManagerFlow, LevelStartIsSentOnlyOnTheFirstStartOfALevel) {
  UnlockUpTo(engine, 5);
  Start(5);  // a generated level: "procLevel" built from its seed
  EXPECT_TRUE(log.Has(LogLevel::Info, "GenerateLevel 5. SEED = 8"));
  auto starts = Sent("level_start");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(Int(starts[0], "number"), 5);
  EXPECT_EQ(std::get<std::string>(starts[0].at("name")), "procLevel");
  EXPECT_EQ(store.GetInt("alreadyPlayLevel5"), 1);
  // Both sinks receive the same event.
  int va = 0;
  for (const SentEvent& e : events) va += e.sink == "VA" && e.name == "level_start";
  EXPECT_EQ(va, 1);

  // Neither a reload nor coming back from level 4 sends level 5 again, because the
  // alreadyPlayLevel flag is kept in the store. Level 4 adds the one new event.
  gm()->ReloadCurrentLevel(0);
  Frames(2);
  gm()->LoadNewLevel(4, 0);
  Frames(2);
  gm()->LoadNewLevel(5, 0);
  Frames(2);
  starts = Sent("level_start");
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(Int(starts[1], "number"), 4);
}

TEST_F(GameManagerFlow, ASceneOutsideTheCatalogueIsNoLevel) {
  // The closing scene reads as level -1: not saved as the level to resume, no start sent, no
  // lock check sending the player elsewhere.
  UnlockUpTo(engine, 3);
  Start(3);
  ASSERT_EQ(FakeDB::CurrLevel(engine), 3);
  const size_t starts = Sent("level_start").size();
  ASSERT_TRUE(engine.LoadSceneNow("closing"));
  // Three frames leave room for a wrong fallback to show: the locked level below needs two to
  // change the scene.
  Frames(3);
  EXPECT_EQ(Scene(), "closing");
  EXPECT_EQ(FakeDB::CurrLevel(engine), 3);
  EXPECT_EQ(Sent("level_start").size(), starts);
}

TEST_F(GameManagerFlow, ALockedLevelFallsBackToTheLastPlayableLevel) {
  UnlockUpTo(engine, 3);
  // The first frame finds the lock and requests the fallback, the second loads it, and the third
  // lets the new manager save level 3.
  Start(8);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Level 8 está LOCKED!"));
  EXPECT_EQ(store.GetInt("level0_unlocked"), 1);
  Frames(1);
  EXPECT_EQ(Scene(), SceneOf(3));
  Frames(1);
  EXPECT_EQ(FakeDB::CurrLevel(engine), 3);
}

TEST_F(GameManagerFlow, AGeneratedLevelWithoutSeedFallsBackToTheLastPlayableLevel) {
  UnlockUpTo(engine, 3);
  // The number is stored by hand because Enter(2) would load the own scene of level 2 and never
  // reach procLevel.
  store.SetInt("procLevelToLoad", 2);  // a scene level: its record has no seed
  ASSERT_TRUE(engine.LoadSceneNow("procLevel"));
  Frames(1);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "procLevel e sem SEED??... Carregando ultimo level unlocked."));
  Frames(1);
  EXPECT_EQ(Scene(), SceneOf(3));
}

TEST_F(GameManagerFlow, TheMainMenuSkipsTheLockCheck) {
  Start(LEVEL::kMainMenuLevel);
  Frames(2);
  EXPECT_EQ(Scene(), "mainMenu");
  // The lock check writes this key when it meets a locked level, so 0 here shows that it did not
  // run.
  EXPECT_EQ(store.GetInt("level0_unlocked"), 0);
  EXPECT_FALSE(log.Contains("LOCKED"));
}

TEST_F(GameManagerFlow, SceneLoadWaitsInRealTimeThroughAPause) {
  UnlockUpTo(engine, 7);
  Start(6);
  RunFor(0.5);
  gm()->LoadNewLevel(7, 0.8f);
  gm()->SetPauseGame(true);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f);
  const double gameTime = engine.time().time;
  // 0.78 s is 47 frames, one short of the 48 that make up 0.8 s; the later 0.05 s adds three and
  // crosses the limit.
  RunFor(0.78);
  EXPECT_EQ(Scene(), "level7");
  // The cover has grown over the screen even with game time stopped.
  EXPECT_EQ(CoverSize(engine), (Vec2{GameManager::kCoverSize, GameManager::kCoverSize}));
  EXPECT_DOUBLE_EQ(engine.time().time, gameTime);
  RunFor(0.05);
  EXPECT_EQ(Scene(), "level8");
}

TEST_F(GameManagerFlow, PauseSetsTheTimeScaleAndRaisesItsEvent) {
  UnlockUpTo(engine, 6);
  Start(6);
  std::vector<bool> seen;
  Connection c(gm()->OnPauseChanged, [&](bool v) { seen.push_back(v); });
  gm()->SetPauseGame(true);
  EXPECT_TRUE(gm()->PauseGame());
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f);
  gm()->SetPauseGame(false);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(GameManagerFlow, TheWinRecordsEverythingBeforeRaisingOnLevelWin) {
  UnlockUpTo(engine, 6);
  Start(6);
  gm()->ReloadCurrentLevel(0);
  Frames(2);
  // Checks inside the callback cannot fail if it is never called, so the flag proves that it was.
  bool raised = false;
  Connection c(gm()->OnLevelWin, [&] {
    raised = true;
    EXPECT_EQ(Sent("level_win").size(), 1u);
    EXPECT_EQ(store.GetInt("currentLevelAttempts"), 0);
    EXPECT_TRUE(FakeDB::IsLevelWinned(engine, 6));
    EXPECT_EQ(FakeDB::lastLevelWinned(engine), 6);
    EXPECT_EQ(FakeDB::HOW_MANY_WIN_LEVELS(engine), 1);
  });
  EXPECT_FALSE(FakeDB::IsLevelWinned(engine, 6));
  // Read after the reload, because an ended attempt lowers this countdown too; the win must take
  // off exactly one more.
  const int countdown = store.GetInt(FakeDB::REMAINING_TO_SEND_CHUNK_ANALYTICS);
  gm()->WinCurrentLevel();
  EXPECT_TRUE(raised);
  EXPECT_EQ(store.GetInt(FakeDB::REMAINING_TO_SEND_CHUNK_ANALYTICS), countdown - 1);
  ASSERT_EQ(Sent("level_win").size(), 1u);
  EXPECT_EQ(Int(Sent("level_win")[0], "attempts"), 1);
  EXPECT_TRUE(Sent("endless_complete").empty());
}

TEST_F(GameManagerFlow, TheLastLoopRoadGoesThroughTheMainMenuToTheNextLevel) {
  scenes.extras["mainMenu"] = [](Engine& e) {
    GameObject* map = e.CreateObject("LevelMap");
    map->AddComponent<MainMenuLevelIcons>();
  };
  UnlockUpTo(engine, 6);
  Start(6);
  RunFor(0.5);
  std::vector<int> unlocked;
  Connection c(gm()->OnLevelUnlocked, [&](int n) { unlocked.push_back(n); });
  // What the last loop does once every required entry is made.
  const LevelData& record = LEVEL::GetLevelData(6);
  // The order matters: the win is recorded first, level 7 is unlocked next, and the pending move
  // is stored before the menu loads. The map of the menu follows that move only to an unlocked
  // level, then clears it.
  gm()->WinCurrentLevel();
  gm()->ShowLevelTransitionEffect(0.7f);
  gm()->UnlockLevelsFromLevelNumber(record);
  EXPECT_EQ(unlocked, std::vector<int>{7});
  c.Reset();  // the manager goes with its scene
  ASSERT_TRUE(LEVEL::IsUnlocked(engine, 7));
  FakeDB::MakeLevelTransitionTo(engine, 7);
  gm()->LoadNewLevel(LEVEL::kMainMenuLevel, 0.8f);
  RunFor(0.78);
  EXPECT_EQ(Scene(), "level7");
  EXPECT_GT(CoverSize(engine).x, 1000.0f) << "the cover is growing over the screen";
  RunFor(0.05);
  EXPECT_EQ(Scene(), "mainMenu");
  Frames(1);
  // The menu has a level number of its own and is saved as the current level for the time spent in
  // it.
  EXPECT_EQ(FakeDB::CurrLevel(engine), LEVEL::kMainMenuLevel);
  // Leaves time for the map to show the move and for the load that follows it.
  RunFor(2.8);
  EXPECT_EQ(Scene(), "level8");
  EXPECT_FALSE(FakeDB::LevelTransitionActive(engine));
  EXPECT_EQ(FakeDB::LevelTransitionTo(engine), -1);
  Frames(1);
  EXPECT_EQ(FakeDB::CurrLevel(engine), 7);
}

TEST_F(GameManagerFlow, AWinCreditsTheScoreToTheBallAndARepeatWinFourFifths) {
  // The ball is added through the scene callback so that the reloaded scene has one too.
  scenes.extras["level7"] = [](Engine& e) { e.CreateObject("Ball")->AddComponent<Player>(); };
  UnlockUpTo(engine, 6);
  Player::SetTotalScore(engine, 0);
  Start(6);
  ASSERT_NE(timer(), nullptr);
  timer()->SetLevelTimer(200);
  gm()->WinCurrentLevel();
  // At 200 s the base is the minimum of 50, times 7 for level 6, which is 350. The repeat win
  // below gives four fifths, 280, and the total becomes 630.
  EXPECT_EQ(Player::Instance()->CurrentLevelScore(), 350);
  EXPECT_EQ(Player::TotalScore(engine), 350);
  EXPECT_EQ(Int(Sent("level_win")[0], "level_score"), 350);
  // The win hands the time over to LevelTimerBefore and zeroes the running timer, which is why the
  // timer is set again before the second win.
  EXPECT_FLOAT_EQ(timer()->LevelTimer(), 0.0f);
  EXPECT_FLOAT_EQ(timer()->LevelTimerBefore, 200.0f);
  EXPECT_EQ(LEVEL::GetLevelData(6).BestTime(engine), 200 * LevelTimerManager::kTicksPerSecond);

  gm()->ReloadCurrentLevel(0);
  Frames(2);
  timer()->SetLevelTimer(200);
  gm()->WinCurrentLevel();
  EXPECT_EQ(Player::Instance()->CurrentLevelScore(), 280);
  EXPECT_EQ(Player::TotalScore(engine), 630);
}

TEST_F(GameManagerFlow, EveryStartOfALevelRestartsTheLevelTimer) {
  AppFirstStartExecutor::FirstExecution(engine) = true;  // the timer counts once the launch has started
  UnlockUpTo(engine, 6);
  Start(6);
  // The timer moves in steps and not with every frame: after a little more than 2.05 s it reads
  // exactly 2.
  RunFor(2.05);
  EXPECT_FLOAT_EQ(timer()->LevelTimer(), 2.0f);
  gm()->ReloadCurrentLevel(0);
  Frames(2);
  EXPECT_FLOAT_EQ(timer()->LevelTimer(), 0.0f);
  EXPECT_FLOAT_EQ(timer()->LevelTimerBefore, 2.0f);
}

TEST_F(GameManagerFlow, OnlyTheSpeedrunWinOfTheLevelBeforeTheEndingSavesTheRunTime) {
  LEVEL::UnlockAllLevels(engine);
  const int savedAt = LEVEL::LastLevelNumber() - 2;
  // The neighbouring level is played under the same conditions to show that its win leaves the
  // last time at 0.
  for (int level : {savedAt - 1, savedAt}) {
    SCOPED_TRACE(level);
    FakeDB::SetSpeedrunActive(engine, true);
    // The start time is kept in seconds and the last time in ticks, so a start 600 s ago has to
    // come out as 600 × kTicksPerSecond.
    FakeDB::SetSpeedrunStartTime(engine, InfinityManager::GetQuendalTime(engine) - 600);
    FakeDB::SetSpeedrunLastTime(engine, 0);
    Start(level);
    gm()->WinCurrentLevel();
    if (level == savedAt)
      EXPECT_EQ(FakeDB::SpeedrunLastTime(engine), 600 * LevelTimerManager::kTicksPerSecond);
    else
      EXPECT_EQ(FakeDB::SpeedrunLastTime(engine), 0);
  }
}

TEST_F(GameManagerFlow, TheMainMenuWithoutAPendingMoveWaitsForThePlayer) {
  scenes.extras["mainMenu"] = [](Engine& e) { e.CreateObject("LevelMap")->AddComponent<MainMenuLevelIcons>(); };
  UnlockUpTo(engine, 3);
  FakeDB::MakeLevelTransitionTo(engine, 9);  // a move to a locked level is not followed
  Start(LEVEL::kMainMenuLevel);
  // Four seconds is longer than the 2.8 s in which a valid move was followed above, so staying
  // here means that the move was ignored. It also remains pending.
  RunFor(4);
  EXPECT_EQ(Scene(), "mainMenu");
  EXPECT_TRUE(FakeDB::LevelTransitionActive(engine));
}

TEST_F(GameManagerFlow, UnlockingSkipsLevelsAlreadyUnlocked) {
  UnlockUpTo(engine, 7);
  Start(6);
  std::vector<int> unlocked;
  Connection c(gm()->OnLevelUnlocked, [&](int n) { unlocked.push_back(n); });
  // Level 6 opens level 7, which is open already, so no event is raised; level 7 then opens 8.
  gm()->UnlockLevelsFromLevelNumber(LEVEL::GetLevelData(6));
  EXPECT_TRUE(unlocked.empty());
  gm()->UnlockLevelsFromLevelNumber(LEVEL::GetLevelData(7));
  EXPECT_EQ(unlocked, std::vector<int>{8});
}

TEST_F(GameManagerFlow, LoadsCloseThePauseMenuGate) {
  UnlockUpTo(engine, 7);
  scenes.extras["level7"] = [](Engine& e) { e.CreateObject("Menu")->AddComponent<GameMenu>(); };
  Start(6);
  GameMenu* menu = GameMenu::Instance();
  ASSERT_NE(menu, nullptr);
  menu->SetVisible(true);
  EXPECT_TRUE(menu->Visible());
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f);
  menu->SetVisible(false);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
  // Requesting the load shuts the gate at once, not when the scene changes. Without it the menu
  // could open during the wait and stop game time.
  gm()->LoadNewLevel(7, 0.5f);
  EXPECT_FALSE(menu->allowEnterMenu);
  menu->SetVisible(true);
  EXPECT_FALSE(menu->Visible());
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
}

TEST_F(GameManagerFlow, EndlessAttemptsKeepChunkStatisticsAndSendThemWhenDue) {
  // Three chunks cover the three outcomes: passed, the one the player was last in, and never
  // reached. An ended attempt counts them as a success, a fail and nothing at all.
  scenes.extras["InfinityMode"] = [](Engine& e) {
    GameObject* passed = e.CreateObject("Chunk (3)(Clone)");
    passed->AddComponent<Chunk>()->playerWasHere = true;
    GameObject* fatal = e.CreateObject("Chunk (4)(Clone)");
    Chunk* last = fatal->AddComponent<Chunk>();
    last->playerWasHere = true;
    Chunk::lastChunkPlayerWasIn(e) = last;
    e.CreateObject("Chunk (5)(Clone)")->AddComponent<Chunk>();
  };
  ASSERT_TRUE(engine.LoadSceneNow("InfinityMode"));
  Frames(1);
  gm()->ReloadCurrentLevel(0);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Processando Estatisticas de Chunks - InfinityMode ON"));
  auto passed = FakeDB::ChunkStats::GetChunkStatsDataByChunkName(engine, "Chunk (3)");
  EXPECT_EQ(passed.success, 1);
  EXPECT_EQ(passed.fail, 0);
  EXPECT_EQ(passed.regCount, 1);
  auto fatal = FakeDB::ChunkStats::GetChunkStatsDataByChunkName(engine, "Chunk (4)");
  EXPECT_EQ(fatal.success, 0);
  EXPECT_EQ(fatal.fail, 1);
  EXPECT_EQ(fatal.regCount, 1);
  EXPECT_EQ(FakeDB::ChunkStats::GetChunkStatsDataByChunkName(engine, "Chunk (5)").regCount, 0);
  // A fresh countdown (0) runs out at the first ended attempt and starts again at 5.
  EXPECT_EQ(store.GetInt(FakeDB::REMAINING_TO_SEND_CHUNK_ANALYTICS), 5);
  EXPECT_TRUE(Sent("chunk_fail_rate").empty());
}

TEST_F(GameManagerFlow, ChunkStatisticsAreOnlyKeptInEndlessMode) {
  UnlockUpTo(engine, 6);
  Start(6);
  gm()->ReloadCurrentLevel(0);
  EXPECT_FALSE(log.Contains("Processando Estatisticas"));
  // The countdown drops on ordinary levels as well, from 0 to -1; it is the collecting of
  // statistics that belongs to endless mode.
  EXPECT_EQ(store.GetInt(FakeDB::REMAINING_TO_SEND_CHUNK_ANALYTICS), -1);
}

TEST_F(GameManagerFlow, AnEndlessWinDrawsANewSeedSoTheNextLoadReveals) {
  store.SetInt("lastSeed", 42);
  ASSERT_TRUE(engine.LoadSceneNow("InfinityMode"));
  Frames(1);
  // This key holds the seed of the run last started. A start reveals the cover when the seed
  // differs from it, as it does here on a fresh store.
  EXPECT_EQ(store.GetInt("llaskdaisdjoasi"), 42);
  EXPECT_TRUE(Revealing(CoverSize(engine)));
  // A death keeps the seed: no reveal.
  RunFor(0.4);
  gm()->ReloadCurrentLevel(0);
  Frames(2);
  EXPECT_EQ(CoverSize(engine), (Vec2{0, 0}));

  gm()->WinCurrentLevel();
  EXPECT_EQ(InfinityManager::lastSeedWin(engine), 42);
  EXPECT_NE(InfinityManager::lastSeed(engine), 42);
  auto done = Sent("endless_complete");
  ASSERT_EQ(done.size(), 1u);
  // The event carries the seed that was won, 42, although a new seed has been drawn by the time
  // WinCurrentLevel returns.
  EXPECT_EQ(Int(done[0], "seed"), 42);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "GenerateNewSeed = " + std::to_string(InfinityManager::lastSeed(engine))));
  gm()->LoadInfinityMode(0.8f);
  // 0.85 s is 51 frames, past the 48 of the wait; the extra frame gives the new manager time to
  // compare seeds and start the reveal.
  RunFor(0.85);
  Frames(1);
  EXPECT_EQ(store.GetInt("llaskdaisdjoasi"), InfinityManager::lastSeed(engine));
  EXPECT_TRUE(Revealing(CoverSize(engine)));
}

// The fixture offers templates for three manager prefabs and none for chunks, so the pool comes
// back empty instead of failing.
TEST_F(GameManagerFlow, WithoutChunkTemplatesAGeneratedLevelsPoolIsEmpty) {
  Start(0);
  EXPECT_TRUE(Chunk::GetLevelChunkPool(engine, 4).empty());
  EXPECT_TRUE(Chunk::GetLevelChunkPool(engine, 6).empty());
}

}  // namespace
}  // namespace gyre::testing
