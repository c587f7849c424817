// The way through the campaign as a player takes it from a fresh save: the intro plays, every win
// goes back to the level map, which moves on to the next level by itself and starts it. Each level
// is played with the presses the autoplayer finds for it, from the frame the level begins.
#include <gtest/gtest.h>

#include <map>

#include "app/autoplayer.h"
#include "app/game_registry.h"
#include "app/headless_game.h"
#include "app/level_run.h"
#include "core/fake_db.h"
#include "core/level_catalogue.h"
#include "core/store_keys.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "support/shipped_game.h"

namespace gyre {
namespace {

constexpr int kLastLevelPlayed = 4;  // the first generated level

TEST(CampaignFlow, IntroThenLevelsOneToFourThroughTheLevelMap) {
  ShippedGame& shipped = ShippedGame::Get();
  ASSERT_EQ(LEVEL::GetLevelData(kLastLevelPlayed).buildName, "procLevel");

  // The presses first: the search runs engines of its own, one at a time.
  std::map<int, DriveInputs> presses;
  {
    LevelRunner runner(shipped.settings, *shipped.content);
    for (int level = 1; level <= kLastLevelPlayed; ++level) {
      AutoplayResult found = Autoplay(runner, {.level = level, .budgetSeconds = 60});
      ASSERT_TRUE(found.won) << "level " << level;
      presses[level].schedule = found.inputs;
    }
  }

  ManualRealClock clock;
  ManualUtcClock utc(1'767'225'600'000);
  MemoryStore store;
  Engine engine(EngineOptions{.realClock = &clock, .utcClock = &utc, .store = &store, .settings = &shipped.settings,
                              .content = shipped.content.get()});
  AddHeadlessSystems(engine, shipped.settings);
  ConnectGameFeatures(engine);
  HeadlessGame game(engine, clock);
  std::string error;
  ASSERT_TRUE(game.Start("", error)) << error;
  ASSERT_EQ(engine.activeSceneName(), "intro") << "a first launch plays the intro";

  // Scene by scene: what a level's start and its win must have left in the store.
  size_t seen = 0;
  int playing = 0;
  std::vector<int> won;
  while (game.frame() < 60 * 60 * 4 && (won.empty() || won.back() < kLastLevelPlayed)) {
    ASSERT_TRUE(game.Step(error)) << error;
    utc.Advance(16);
    for (; seen < game.scenes().size(); ++seen) {
      const SceneStart& start = game.scenes()[seen];
      SCOPED_TRACE(start.scene + " at frame " + std::to_string(start.frame));
      if (start.scene == "mainMenu") {
        ASSERT_TRUE(FakeDB::IsLevelWinned(engine, playing)) << "the level before the map was won: " << playing;
        EXPECT_TRUE(LEVEL::IsUnlocked(engine, playing + 1));
        EXPECT_EQ(FakeDB::lastLevelWinned(engine), playing);
        EXPECT_TRUE(FakeDB::LevelTransitionActive(engine));
        EXPECT_EQ(FakeDB::LevelTransitionTo(engine), playing + 1);
        won.push_back(playing);
        continue;
      }
      ASSERT_FALSE(won.empty() && seen > 0 && game.scenes()[seen - 1].scene != "mainMenu")
          << "a level starts only from the map (no death or reload on the way)";
      playing = won.empty() ? 0 : won.back() + 1;
      ASSERT_EQ(start.scene, LEVEL::GetLevelData(playing).buildName);
      EXPECT_FALSE(FakeDB::LevelTransitionActive(engine)) << "the map consumed the move";
      EXPECT_FALSE(FakeDB::IsLevelWinned(engine, playing));
      if (playing > 0) game.Add(presses[playing], start.frame - 1);
    }
  }
  EXPECT_EQ(won, (std::vector<int>{0, 1, 2, 3, 4}));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.Step(error)) << error;  // the map's first frame saves where we are
  EXPECT_EQ(FakeDB::CurrLevel(engine), LEVEL::kMainMenuLevel);
  for (int level = 0; level <= kLastLevelPlayed; ++level) {
    EXPECT_TRUE(FakeDB::IsLevelWinned(engine, level)) << level;
    EXPECT_NE(LEVEL::GetLevelData(level).BestTime(engine), std::numeric_limits<std::int64_t>::max()) << level;
  }
  EXPECT_EQ(FakeDB::HOW_MANY_WIN_LEVELS(engine), kLastLevelPlayed + 1);
  EXPECT_EQ(LEVEL::GetLastLockedLevel(engine), kLastLevelPlayed + 2);
}

}  // namespace
}  // namespace gyre
