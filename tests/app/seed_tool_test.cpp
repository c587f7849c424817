/*
 * Covers the search for level seeds from tracking to generation. A ChunkSequenceTracker is given a
 * level's chunks between BeginTracking and EndTrackingAndValidate, which refuses a sequence
 * already taken; its state is saved to files and loaded by a later run. The remaining tests
 * generate chunks from a seed, and match the loops a lost run left unentered with the chunks that
 * the same seed generates.
 */
#include "app/seed_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "app/autoplayer.h"
#include "app/level_run.h"
#include "levelgen/tooling/chunk_sequence_tracker.h"
#include "support/shipped_game.h"

namespace gyre {
namespace {

TEST(ChunkSequenceTrackerTest, ASeedIsAcceptedOnlyWhenItsWindowsAreNew) {
  ChunkSequenceTracker tracker;
  const struct {
    std::vector<int> sequence;
    bool accepted;
  } cases[] = {{{3, 5, -99}, true}, {{3, 5, -99}, false}, {{5, 3, -99}, true}, {{3, 7}, true}};
  // The four cases use seeds 0 to 3. Seed 1 repeats the sequence of seed 0 and is refused; seed 2
  // has the same chunks in another order, which counts as new.
  int seed = 0;
  for (const auto& c : cases) {
    tracker.BeginTracking();
    for (int n : c.sequence) tracker.AddChunk(n);
    EXPECT_EQ(tracker.EndTrackingAndValidate(seed++, {3, 5, 7}), c.accepted);
  }
  // Fewer than three chunks is accepted without being recorded.
  ASSERT_EQ(tracker.allSequenceData.size(), 2u);
  EXPECT_EQ(tracker.allSequenceData[1].ToString(), "seed: 2, sequence: [5,3,-99] chunkPool: [3,5,7]");
  EXPECT_EQ(tracker.hashCount(), 2u);
  // Seed 3 was accepted but its two chunks were not recorded, so the next seed follows seed 2, the
  // last one recorded: 2 + 1 = 3.
  EXPECT_EQ(tracker.NextSeed(), 3);
}

TEST(SeedToolTest, FilesAreWrittenIntoTheFolderAndALaterRunContinuesAfterThem) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "gyre_seed_tool_test";
  // The folder name is fixed, so files left by a run that stopped early would otherwise be found
  // here.
  std::filesystem::remove_all(dir);
  ChunkSequenceTracker tracker;
  tracker.BeginTracking();
  for (int n : {0, 7, ChunkSequenceTracker::kClosingChunk}) tracker.AddChunk(n);
  ASSERT_TRUE(tracker.EndTrackingAndValidate(41, {0, 7}));
  tracker.AddValidProcLevelAndSeed(0, 41);
  std::string error;
  ASSERT_TRUE(SaveSequenceFiles(dir, tracker, error)) << error;
  for (const char* name : {"ProcLevelData.json", "allSequenceData.json", "procLevelCopyPasta.json"})
    EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
  std::ifstream pasta(dir / "procLevelCopyPasta.json");
  std::string line;
  std::getline(pasta, line);
  EXPECT_EQ(line, "{0, LevelLockType::FREE, \"procLevel\", {0}, 0, 41, 2, {0, 7}},");

  // A fresh tracker knows nothing but what it loads, so 42, one past the saved seed 41, has to
  // come from the files.
  ChunkSequenceTracker again;
  LoadSequenceFiles(dir, again);
  EXPECT_EQ(again.NextSeed(), 42);
  EXPECT_EQ(again.levels.at(0), 41);
  again.BeginTracking();
  for (int n : {0, 7, ChunkSequenceTracker::kClosingChunk}) again.AddChunk(n);
  // The seed is new but the chunks are those saved under 41: the sequence decides, not the seed.
  EXPECT_FALSE(again.EndTrackingAndValidate(42, {0, 7})) << "a saved sequence stays taken";
  std::filesystem::remove_all(dir);
}

TEST(SeedToolTest, TheSameSeedAndTypesGiveTheSameChunks) {
  ShippedGame& game = ShippedGame::Get();
  std::vector<int> pool;
  const GeneratedChunks a = GenerateWithPool(game.settings, *game.content, {Chunk::MecType::LOOPS}, 17, &pool);
  const GeneratedChunks b = GenerateWithPool(game.settings, *game.content, {Chunk::MecType::LOOPS}, 17, nullptr);
  ASSERT_EQ(a.names.size(), 3u);
  EXPECT_EQ(a.names, b.names);
  EXPECT_EQ(a.positions, b.positions);
  EXPECT_FALSE(pool.empty());
  std::vector<Chunk::MecType> types;
  std::string error;
  EXPECT_TRUE(ParseMecTypes("LOOPS,CANNONS", types, error));
  EXPECT_EQ(types.size(), 2u);
  EXPECT_FALSE(ParseMecTypes("LOOPS,LASERS", types, error));
  EXPECT_NE(error.find("LASERS"), std::string::npos);
}

TEST(SeedToolTest, ALostEndlessSeedTellsTheLoopsItLeftUnenteredAndTheirChunks) {
  ShippedGame& game = ShippedGame::Get();
  // The same seed and map size go to the generator here and to the run through storeInts. If they
  // differed, the chunk numbers in the run's result would point into another level's names.
  constexpr int kSeed = 140, kMapSize = 1;
  const GeneratedChunks level = GenerateEndless(game.settings, *game.content, kSeed, kMapSize, {});
  ASSERT_GE(level.names.size(), 3u);
  // A search with no time for a single press: lost in the first loop, every later loop unentered.
  LevelRunner runner(game.settings, *game.content);
  const AutoplayResult lost = Autoplay(runner, {.level = 119, .budgetSeconds = 1e-9,
                                                .storeInts = {{"infinityMode.mapSize", kMapSize}, {"lastSeed", kSeed}}});
  ASSERT_FALSE(lost.won);
  ASSERT_FALSE(lost.run.unentered.empty());
  std::set<int> chunks;
  // Starting at -1 lets the first loop have number 0; the strict comparison then also refuses two
  // loops with the same number.
  int ordem = -1;
  for (const UnenteredLoop& loop : lost.run.unentered) {
    SCOPED_TRACE(loop.chunkName + " / " + loop.name);
    ASSERT_GE(loop.chunk, 0);
    ASSERT_LT(loop.chunk, static_cast<int>(level.names.size()));
    EXPECT_EQ(loop.chunkName, level.names[static_cast<size_t>(loop.chunk)]) << "the chunk as the seed's templates name it";
    EXPECT_FALSE(loop.name.empty());
    EXPECT_GT(loop.entries, 0);
    // The tracking sequence runs along the chunks as they are placed: the search tells by it
    // which loops the ball has gone past.
    EXPECT_GT(loop.ordem, ordem);
    ordem = loop.ordem;
    chunks.insert(loop.chunk);
  }
  // The closing chunk's loop is the last loop, which demands nothing; every chunk before it has
  // a loop still to enter.
  EXPECT_EQ(chunks.count(static_cast<int>(level.names.size()) - 1), 0u);
  // The closing chunk is excluded above, which leaves size - 1 chunks, and the bound lets one more
  // be absent. With five chunks, at least three must appear.
  EXPECT_GE(chunks.size(), level.names.size() - 2);
}

}  // namespace
}  // namespace gyre
