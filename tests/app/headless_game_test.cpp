// What `gyre run` opens: a level's scene by name opens as that level, as the level map opens it.
#include "app/headless_game.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/play_level.h"
#include "core/fake_db.h"
#include "core/level_catalogue.h"
#include "core/level_loop.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "support/shipped_engine.h"

namespace gyre {
namespace {

// The lookup is checked in both directions: from a scene name to its level, then from that level
// back to the catalogue's buildName. The back check runs just for cases that expect a level, since
// dereferencing an empty optional is undefined.
TEST(HeadlessGame, TheLevelOfASceneIsTheCatalogueRecordNamingIt) {
  struct Case {
    const char* scene;
    std::optional<int> level;
  };
  // Generated levels, level 4 among them, share the buildName "procLevel", so that name cannot
  // pick out one record and gives no level, the same answer as for a name no record holds.
  for (const Case& c : {Case{"intro", 0}, Case{"level0", 1}, Case{"challenge0", 24},
                        Case{"InfinityMode", LEVEL::LastLevelNumber()}, Case{"mainMenu", std::nullopt},
                        Case{"procLevel", std::nullopt}, Case{"boot", std::nullopt}, Case{"nowhere", std::nullopt}}) {
    SCOPED_TRACE(c.scene);
    EXPECT_EQ(LevelOfScene(c.scene), c.level);
    if (c.level) {
      EXPECT_EQ(LEVEL::GetLevelData(*c.level).buildName, c.scene);
    }
  }
}

TEST(HeadlessGame, ALockedLevelsSceneByNameOpensAsThatLevelWithItsLoops) {
  struct Case {
    const char* scene;
    int level;
  };
  for (const Case& c : {Case{"challenge0", 24}, Case{"level5", 10}}) {
    SCOPED_TRACE(c.scene);
    MemoryStore store;
    ShippedEngine shipped(store);
    Engine& engine = *shipped.engine;
    // Without this precondition the IsUnlocked check after the start would prove nothing, because
    // a level already open in the save would pass it too.
    ASSERT_FALSE(LEVEL::IsUnlocked(engine, c.level)) << "a fresh save";
    HeadlessGame game(engine, shipped.clock);
    std::string error;
    ASSERT_TRUE(game.Start(c.scene, error)) << error;
    // Thirty frames leave room for a late scene change to happen; it would add a second entry to
    // scenes() and fail the size check below.
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(game.Step(error)) << error;
    ASSERT_EQ(game.scenes().size(), 1u) << "no move to another level: " << game.scenes().back().scene;
    EXPECT_EQ(engine.activeSceneName(), c.scene);
    EXPECT_EQ(FakeDB::CurrLevel(engine), c.level);
    EXPECT_TRUE(LEVEL::IsUnlocked(engine, c.level));
    EXPECT_FALSE(engine.FindObjectsOfType<LevelLoop>().empty());
  }
}

TEST(HeadlessGame, ASceneNoLevelIsPlayedInOpensAsItIs) {
  MemoryStore store;
  ShippedEngine shipped(store);
  Engine& engine = *shipped.engine;
  // The saved level is read before the start, so the comparison after one frame shows that opening
  // "boot" did not write a level of its own to the store.
  const int saved = FakeDB::CurrLevel(engine);
  HeadlessGame game(engine, shipped.clock);
  std::string error;
  ASSERT_TRUE(game.Start("boot", error)) << error;
  ASSERT_TRUE(game.Step(error)) << error;
  EXPECT_EQ(game.scenes().front().scene, "boot");
  EXPECT_EQ(FakeDB::CurrLevel(engine), saved);
  EXPECT_FALSE(game.Start("nowhere", error));
  EXPECT_EQ(error, "cannot open scene \"nowhere\"");
}

}  // namespace
}  // namespace gyre
