#include "app/level_run.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/autoplayer.h"
#include "core/fake_db.h"
#include "core/level_catalogue.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "support/shipped_game.h"

namespace gyre {
namespace {

bool Shipped(int level) {
  ShippedGame& game = ShippedGame::Get();
  return game.content->HasScene(LEVEL::GetLevelData(level).buildName) &&
         LEVEL::GetLevelData(level).levelNumber == level;
}

class LevelRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Shipped(1)) GTEST_SKIP() << "level 1 is not in the build";
  }
  LevelRunner runner{ShippedGame::Get().settings, *ShippedGame::Get().content};
};

TEST_F(LevelRunTest, SameScheduleGivesTheSameResultEvenAfterOtherRuns) {
  LevelRunOptions run{.level = 1, .maxFrames = 900};
  run.schedule.Press(70, "Fire1");
  run.schedule.Release(73, "Fire1");
  MemoryStore first, other, again;
  const std::string a = ReplayResultJson(1, runner.Run(run, first));
  // A run that differs in between must leave nothing behind that changes the next one.
  LevelRunOptions different = run;
  different.schedule.Press(20, "Fire1");
  runner.Run(different, other);
  EXPECT_EQ(ReplayResultJson(1, runner.Run(run, again)), a);
}

TEST_F(LevelRunTest, AHeadlessRunDecodesNoSound) {
  LevelRunOptions run{.level = 1, .maxFrames = 900};
  run.schedule.Press(70, "Fire1");
  run.schedule.Release(73, "Fire1");
  MemoryStore store;
  runner.Run(run, store);
  // The level's sound manager named them all and played some; none needed its samples.
  for (const char* name : {"enterLoop", "loopStay", "playerJump", "startLevel", "nextLevel", "lose"}) {
    AudioClipPtr clip = AudioClipCache::Shared().Get(std::string("Sounds/") + name);
    ASSERT_TRUE(clip) << name;
    EXPECT_FALSE(clip->decoded()) << name;
  }
}

TEST_F(LevelRunTest, ChoosingTheLevelUnlocksAndSavesItInTheGivenStore) {
  MemoryStore store;
  runner.Run({.level = 1, .maxFrames = 10}, store);
  EXPECT_EQ(store.GetInt("level1_unlocked"), 1);
}

TEST_F(LevelRunTest, ASpeedrunThroughALevelCountsExactlyThePressesMade) {
  // The win takes the ball out of the simulation inside the last loop: that exit is no jump.
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    if (!Shipped(level)) continue;
    const AutoplayResult found = Autoplay(runner, {.level = level, .budgetSeconds = 60});
    ASSERT_TRUE(found.won);
    MemoryStore store;
    ShippedGame& game = ShippedGame::Get();
    {
      Engine engine{EngineOptions{.store = &store, .settings = &game.settings}};
      FakeDB::SetSpeedrunActive(engine, true);
    }
    const LevelRunResult run = runner.Run({.level = level, .schedule = found.inputs}, store);
    ASSERT_EQ(run.outcome, LevelOutcome::Won);
    Engine engine{EngineOptions{.store = &store, .settings = &game.settings}};
    EXPECT_EQ(FakeDB::SpeedRunJumps(engine), found.presses);
  }
}

TEST_F(LevelRunTest, NoPressesEndsInTimeoutOrDeathNeverAWin) {
  MemoryStore store;
  const LevelRunResult r = runner.Run({.level = 1, .maxFrames = 600}, store);
  EXPECT_NE(r.outcome, LevelOutcome::Won);
  EXPECT_EQ(r.levelScore, 0);
}

// A batch plays each try as a run on a fresh store would, field for field, however the tries'
// schedules part: presses on different frames, holds of different lengths, the same schedule
// with other stop conditions, entries before the first frame, a try that dies, another level.
LevelRunOptions Tap(int level, std::vector<std::pair<long long, int>> presses, long long maxFrames,
                    long long stopWhenHeldAfter = -1) {
  LevelRunOptions run{.level = level, .maxFrames = maxFrames, .stopWhenHeldAfter = stopWhenHeldAfter};
  for (const auto& [frame, hold] : presses) {
    run.schedule.Press(frame, "Fire1");
    run.schedule.Release(frame + hold, "Fire1");
  }
  return run;
}

TEST_F(LevelRunTest, ABatchGivesEachTryTheResultOfItsOwnFreshRun) {
  std::vector<LevelRunOptions> tries = {
      Tap(1, {}, 600),
      Tap(1, {{63, 3}}, 900),
      Tap(1, {{63, 3}}, 400, 63),
      Tap(1, {{63, 3}}, 64),
      Tap(1, {{64, 3}}, 900, 64),
      Tap(1, {{70, 3}}, 900, 70),
      Tap(1, {{70, 40}}, 900, 110),
      Tap(1, {{63, 3}, {90, 3}}, 900),
      Tap(1, {{63, 3}, {91, 3}}, 900),
      Tap(1, {{100, 3}}, 900, 100),
      Tap(1, {{140, 3}}, 900),
      Tap(1, {{0, 3}}, 300, 0),
      Tap(1, {{1, 3}}, 300, 0),
      Tap(1, {{63, 3}}, 0),
      Tap(1, {{20, 3}}, 900),
  };
  if (Shipped(4))
    for (const auto& presses : std::vector<std::vector<std::pair<long long, int>>>{
             {}, {{171, 3}}, {{171, 3}, {227, 3}}, {{171, 3}, {229, 3}}, {{171, 3}, {227, 3}, {307, 3}, {373, 3}},
             {{172, 3}}, {{200, 3}}})
      tries.push_back(Tap(4, presses, 1200, presses.empty() ? 0 : presses.back().first));
  std::vector<LevelRunResult> alone;
  for (const LevelRunOptions& run : tries) {
    MemoryStore fresh;
    alone.push_back(runner.Run(run, fresh));
  }
  // The table reaches every ending.
  for (LevelOutcome outcome : {LevelOutcome::Won, LevelOutcome::Died, LevelOutcome::Timeout})
    EXPECT_TRUE(std::any_of(alone.begin(), alone.end(), [&](const LevelRunResult& r) { return r.outcome == outcome; }))
        << LevelOutcomeName(outcome);
  EXPECT_TRUE(std::any_of(alone.begin(), alone.end(), [](const LevelRunResult& r) { return r.heldFrame >= 0; }));
  for (int jobs : {1, 3}) {
    const std::vector<LevelRunResult> batch = runner.RunBatch(tries, jobs);
    ASSERT_EQ(batch.size(), tries.size());
    for (size_t i = 0; i < tries.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "jobs " << jobs << ", try " << i << ": " << tries[i].schedule.ToJson());
      EXPECT_TRUE(batch[i].error.empty()) << batch[i].error;
      EXPECT_EQ(ReplayResultJson(tries[i].level, batch[i]), ReplayResultJson(tries[i].level, alone[i]));
      EXPECT_EQ(batch[i].progress, alone[i].progress);
      EXPECT_EQ(batch[i].heldFrame, alone[i].heldFrame);
      EXPECT_TRUE(batch[i] == alone[i]);
    }
  }
}

TEST_F(LevelRunTest, ABatchOfSwingHoldsGivesEachTryTheResultOfItsOwnFreshRun) {
  if (!Shipped(66)) GTEST_SKIP() << "the swing level is not in the build";
  // The first moment the ball waits for a press: the swing's grab range, the autoplayer's hold.
  MemoryStore store;
  const LevelRunResult first = runner.Run({.level = 66, .maxFrames = 1200, .stopWhenHeldAfter = 0}, store);
  ASSERT_GE(first.heldFrame, 0);
  std::vector<LevelRunOptions> tries;
  for (long long press : {first.heldFrame + 1, first.heldFrame + 5})
    for (int hold : {4, 24, 60, 100})
      tries.push_back(Tap(66, {{press, hold}}, press + 400, press + hold));
  const std::vector<LevelRunResult> batch = runner.RunBatch(tries, 2);
  for (size_t i = 0; i < tries.size(); ++i) {
    SCOPED_TRACE(tries[i].schedule.ToJson());
    MemoryStore fresh;
    EXPECT_TRUE(batch[i] == runner.Run(tries[i], fresh)) << ReplayResultJson(66, batch[i]);
  }
}

// Every shipped level must be winnable, or the build fails: the search finds the presses.
class ShippedLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevelTest, AutoplayerWinsAndItsScheduleReplaysToTheSameWin) {
  const int level = GetParam();
  if (!Shipped(level)) GTEST_SKIP() << "level " << level << " is not in the build";
#if defined(__SANITIZE_ADDRESS__)
  // The search runs ten to twenty times slower under the sanitizers and its budget is CPU time:
  // the normal build searches every generated level; here one of them covers the generator's code.
  if (LEVEL::GetLevelData(level).buildName == "procLevel" && level != 4)
    GTEST_SKIP() << "generated level " << level << ": searched in the normal build";
#endif
  ShippedGame& game = ShippedGame::Get();
  LevelRunner runner(game.settings, *game.content);
  const AutoplayResult found = Autoplay(runner, {.level = level, .budgetSeconds = 120});
  ASSERT_TRUE(found.won) << AutoplayResultJson(level, found);
  MemoryStore store;
  const LevelRunResult replay = runner.Run({.level = level, .schedule = found.inputs}, store);
  EXPECT_EQ(replay.outcome, LevelOutcome::Won);
  EXPECT_EQ(replay.levelScore, found.run.levelScore);
  EXPECT_EQ(replay.frames, found.run.frames);
}

INSTANTIATE_TEST_SUITE_P(Campaign, ShippedLevelTest, ::testing::Values(0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12));
// The generated campaign levels.
INSTANTIATE_TEST_SUITE_P(Generated, ShippedLevelTest,
                         ::testing::Values(4, 5, 13, 14, 15, 17, 18, 26, 31, 34, 35, 36, 37, 49, 50, 59, 64, 68, 71,
                                           72, 74, 78, 80, 82, 83, 88, 90, 92, 94, 96, 98, 100, 102, 104, 106,
                                           108, 110, 111, 112, 113));
// The first level of each mechanic: moving loops, bounce bars, cannons, swings, teleports.
INSTANTIATE_TEST_SUITE_P(FirstOfEachMechanic, ShippedLevelTest, ::testing::Values(25, 43, 52, 66, 85));

TEST(ShippedMechanicsLevels, TheSwingLevelIsWonByHoldingThePressAndTheCannonLevelBanksItsStrawberry) {
  if (!Shipped(66) || !Shipped(52)) GTEST_SKIP() << "the swing and cannon levels are not in the build";
  ShippedGame& game = ShippedGame::Get();
  LevelRunner runner(game.settings, *game.content);
  const AutoplayResult swing = Autoplay(runner, {.level = 66, .budgetSeconds = 120});
  ASSERT_TRUE(swing.won);
  ASSERT_EQ(swing.holds.size(), static_cast<size_t>(swing.presses));
  EXPECT_GT(swing.holds.front(), AutoplayOptions{}.tapFrames);  // the first swing is a hold
  EXPECT_NE(AutoplayResultJson(66, swing).find("\"holds\":["), std::string::npos);

  const AutoplayResult cannon = Autoplay(runner, {.level = 52, .budgetSeconds = 120});
  ASSERT_TRUE(cannon.won);
  bool banked = false;
  LevelRunOptions replay{.level = 52, .schedule = cannon.inputs};
  replay.onFrame = [&](Engine& engine, long long) {
    banked = banked || FakeDB::GetPickedStateMorangoInLevel(engine, 52);
  };
  MemoryStore store;
  EXPECT_EQ(runner.Run(replay, store).outcome, LevelOutcome::Won);
  EXPECT_TRUE(banked);
}

}  // namespace
}  // namespace gyre
