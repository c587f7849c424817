/*
 * Pins the saved-progress layer: which key each setter writes, what a fresh store reads as, and
 * which events and log lines accompany a write. Most tests write through FakeDB and read the raw
 * store, so a renamed key fails here before it orphans existing saves. The last two tests cover
 * the table of level backgrounds, which belongs to the engine and is built on first use from
 * picture sizes and the shared random generator.
 */
#include "core/fake_db.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/game_events.h"
#include "core/infinity_mode_progression.h"
#include "core/level_catalogue.h"
#include "platform/settings.h"
#include "support/test_key.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/store.h"

namespace gyre {
namespace {

// The engine keeps pointers to the store and the settings, so both are declared before it and
// destroyed after it.
struct FakeDBFixture : ::testing::Test {
  MemoryStore store;
  Settings settings{.encryptionKey = testing::kTestKey};
  Engine engine{EngineOptions{.store = &store, .settings = &settings}};
};

TEST_F(FakeDBFixture, FreshStoreDefaults) {
  EXPECT_EQ(FakeDB::Linguagem(engine), "ENG");
  EXPECT_FALSE(FakeDB::ZenModeOn(engine));
  // An unset best time reads as the largest value, so any finished run compares as faster.
  EXPECT_EQ(FakeDB::SpeedrunBestTime(engine), INT64_MAX);
  EXPECT_EQ(FakeDB::SpeedrunLastTime(engine), 0);
  EXPECT_EQ(FakeDB::SpeedrunStartTime(engine), 0);
  EXPECT_EQ(FakeDB::CurrLevel(engine), 0);
  EXPECT_EQ(FakeDB::LevelTransitionTo(engine), 0);
  EXPECT_FALSE(FakeDB::LevelTransitionActive(engine));
  EXPECT_FALSE(FakeDB::SpeedrunActive(engine));
  EXPECT_EQ(FakeDB::HOW_MANY_WIN_LEVELS(engine), 0);
  EXPECT_TRUE(store.Values().empty()) << "reads write nothing";
}

TEST_F(FakeDBFixture, LanguageAcceptsTheTwelveCodesExactly) {
  std::vector<std::string> raised;
  // The event also fires when a code is refused, and then carries the stored ENG instead of the
  // refused text.
  Connection c(FakeDB::OnLinguagemChanged, [&](std::string code) { raised.push_back(code); });
  struct Case { const char* written; const char* stored; bool error; };
  const Case cases[] = {{"HINDI", "HINDI", false}, {"de", "ENG", true}, {"PT", "PT", false},
                        {"eng", "ENG", true},      {"INDO", "INDO", false}, {"", "ENG", true}};
  for (const Case& k : cases) {
    // A new capture per case keeps an earlier error line from satisfying a later check.
    LogCapture log;
    FakeDB::SetLinguagem(engine, k.written);
    EXPECT_EQ(store.GetString("0x2g545gg9"), k.stored) << k.written;
    EXPECT_EQ(raised.back(), k.stored);
    EXPECT_EQ(log.Has(LogLevel::Error, std::string("Lingua (") + k.written +
                                           ") não encontrada. Setando ENG como default"),
              k.error);
  }
  store.SetString("0x2g545gg9", "XX");
  EXPECT_EQ(FakeDB::Linguagem(engine), "XX") << "reading does no check";
}

TEST_F(FakeDBFixture, ZenModeIsABoolKeyAndAnnouncesWrites) {
  std::vector<bool> raised;
  Connection c(FakeDB::OnZenModeOnChanged, [&](bool v) { raised.push_back(v); });
  FakeDB::SetZenModeOn(engine, true);
  EXPECT_EQ(store.GetInt("24t5t42tvgtgevgr"), 1);
  EXPECT_TRUE(FakeDB::ZenModeOn(engine));
  FakeDB::SetZenModeOn(engine, false);
  EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

TEST_F(FakeDBFixture, CountersAndPlainKeys) {
  // Level wins grow by the given amount, 2 + 1 = 3, while deaths grow by one per call.
  FakeDB::IncrementLevelWins(engine, 2);
  FakeDB::IncrementLevelWins(engine, 1);
  FakeDB::IncrementDeaths(engine);
  FakeDB::SetCurrLevel(engine, 12);
  FakeDB::SetlastLevelWinned(engine, 8);
  FakeDB::SetlastLevelWinnedTime(engine, 1700000000);
  FakeDB::SetlastMainMenuLevelPosition(engine, 4);
  const std::pair<const char*, int> expected[] = {
      {"jfjfjfirj48j884", 3}, {"0x8341hvn34v4dddd", 1}, {"CurrLevel", 12},
      {"h5b6e9jubh", 8},      {"h5b6e9jubhT", 1700000000}, {"oivrewuh9er", 4}};
  // The default -99 is none of the expected values, so a key that was never written cannot pass.
  for (const auto& [key, value] : expected) EXPECT_EQ(store.GetInt(key, -99), value) << key;
}

TEST_F(FakeDBFixture, LevelTransitions) {
  // A negative target is stored as -1, yet the transition still becomes active. Callers must
  // therefore test the target as well as the flag.
  FakeDB::MakeLevelTransitionTo(engine, -5);
  EXPECT_EQ(store.GetInt("x13d21341c4rgg"), -1);
  EXPECT_EQ(store.GetInt("x4314r4fg43r4grggg"), 1);
  FakeDB::MakeLevelTransitionTo(engine, 6);
  EXPECT_EQ(FakeDB::LevelTransitionTo(engine), 6);
  FakeDB::ResetLevelTransition(engine);
  EXPECT_FALSE(FakeDB::LevelTransitionActive(engine));
  // A reset writes -1, whereas a store that never held a transition reads 0.
  EXPECT_EQ(FakeDB::LevelTransitionTo(engine), -1);
}

// Picking is idempotent per level: 7, 7 and 8 count as two.
TEST_F(FakeDBFixture, APointIsCountedOncePerLevel) {
  FakeDB::PickMorangoInLevel(engine, 7);
  FakeDB::PickMorangoInLevel(engine, 7);
  FakeDB::PickMorangoInLevel(engine, 8);
  EXPECT_EQ(FakeDB::MorangosPicked(engine), 2);
  EXPECT_EQ(store.GetInt("t251f374f43vt52"), 1);
  EXPECT_TRUE(FakeDB::GetPickedStateMorangoInLevel(engine, 7));
  EXPECT_FALSE(FakeDB::GetPickedStateMorangoInLevel(engine, 9));
}

TEST_F(FakeDBFixture, EndingASpeedrunZeroesItsCounts) {
  FakeDB::SetSpeedRunDeaths(engine, 3);
  FakeDB::SetSpeedRunJumps(engine, 4);
  // The capture has to exist before the setter runs, or its log line would be missed.
  LogCapture log;
  FakeDB::SetSpeedRunReloads(engine, 5);
  EXPECT_TRUE(log.Has(LogLevel::Info, "set reloads 5"));
  FakeDB::SetSpeedrunActive(engine, true);
  EXPECT_EQ(FakeDB::SpeedRunDeaths(engine) + FakeDB::SpeedRunJumps(engine) + FakeDB::SpeedRunReloads(engine), 12);
  FakeDB::SetSpeedrunActive(engine, false);
  // With 9 as the default, reading 0 proves that the keys are overwritten with zero and not
  // deleted.
  EXPECT_EQ(store.GetInt("2b5b6yyb6y6by6", 9), 0);
  EXPECT_EQ(store.GetInt("66h4hhgadfgy6by6", 9), 0);
  EXPECT_EQ(store.GetInt("1h654by5bsd", 9), 0);
  EXPECT_EQ(store.GetInt("f33wthf33c4fc", 9), 0);
}

// Times are counts of 1/10000000 s: 600 s is 6000000000, beyond 32 bits, so each time is split
// over a low and a high key. Negative values pass through unchanged, and -1 leaves -1 in the low
// key.
TEST_F(FakeDBFixture, SpeedrunTimesAreStoredAsWritten) {
  // The best time is set by the completing save only (SpeedrunTimer); the last time never moves it.
  const std::int64_t slow = std::int64_t{600} * 10000000;
  LogCapture log;
  FakeDB::SetSpeedrunLastTime(engine, slow);
  EXPECT_EQ(FakeDB::SpeedrunLastTime(engine), slow);
  EXPECT_EQ(FakeDB::SpeedrunBestTime(engine), INT64_MAX);
  FakeDB::SetSpeedrunBestTime(engine, slow);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Set SpeedrunBestTime = 6000000000"));
  FakeDB::SetSpeedrunLastTime(engine, -1);
  EXPECT_EQ(FakeDB::SpeedrunBestTime(engine), slow);
  FakeDB::SetSpeedrunBestTime(engine, -1);
  EXPECT_EQ(FakeDB::SpeedrunBestTime(engine), -1) << "signed";
  EXPECT_EQ(store.GetInt("34qg52v413vgvf43341_lowBits"), -1);
  FakeDB::SetSpeedrunStartTime(engine, std::int64_t{1} << 32);
  EXPECT_EQ(store.GetInt("g254g45g245_highBits"), 1);
}

// The slower second win, 1200 after 900, replaces the last time but not the best one.
TEST_F(FakeDBFixture, WinsKeepTheLastAndTheBestTime) {
  FakeDB::MarkLevelAsWinned(engine, 24, 900);
  FakeDB::MarkLevelAsWinned(engine, 24, 1200);
  const LevelData& r = LEVEL::GetLevelData(24);
  EXPECT_TRUE(FakeDB::IsLevelWinned(engine, 24));
  EXPECT_EQ(r.LastTime(engine), 1200);
  EXPECT_EQ(r.BestTime(engine), 900);
  // Level 24 is the first challenge level: its win opens endless mode.
  EXPECT_TRUE(InfinityModeProgression::infinityModeUnlocked(engine));
  FakeDB::MarkLevelAsWinned(engine, 500, 5);
  EXPECT_TRUE(FakeDB::IsLevelWinned(engine, 0)) << "an unknown number records level 0";
  // A win is stored as exactly 1; other values, such as this 2, do not count as won.
  store.SetInt("w_level_3", 2);
  EXPECT_FALSE(FakeDB::IsLevelWinned(engine, 3));
}

TEST_F(FakeDBFixture, AChallengeWinAnnouncesItsRecordBetweenTheWinAndTheTime) {
  // Level 24 is the first challenge level; level 3 is not one.
  ASSERT_TRUE(LEVEL::GetLevelData(24).isChallengeLevel);
  ASSERT_FALSE(LEVEL::GetLevelData(3).isChallengeLevel);
  // The state is copied inside the callback, because by the time MarkLevelAsWinned returns the new
  // time is stored and the order could no longer be seen.
  struct Heard { int level; bool winned; std::int64_t lastTime; };
  std::vector<Heard> heard;
  Connection c(GameEvents::Of(engine).ChallengeLevelWon,
               [&](const LevelData& r) { heard.push_back({r.levelNumber, r.Winned(engine), r.LastTime(engine)}); });
  FakeDB::MarkLevelAsWinned(engine, 3, 700);
  EXPECT_TRUE(heard.empty());
  FakeDB::MarkLevelAsWinned(engine, 24, 900);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].level, 24);
  EXPECT_TRUE(heard[0].winned) << "raised once the win is marked";
  EXPECT_NE(heard[0].lastTime, 900) << "and before the time is stored";
}

// Instances of one chunk share their statistics: each trailing (Clone) is cut from the name before
// the key is built, while a number such as (3) belongs to the name and stays.
TEST_F(FakeDBFixture, ChunkStatisticsUseTheTemplateName) {
  EXPECT_EQ(FakeDB::ChunkStats::GetDBPathSucess("Chunk (3)"), "ChunkStats_Chunk (3)_success");
  ChunkStatsData fresh = FakeDB::ChunkStats::GetChunkStatsDataByChunkName(engine, "Chunk (3)(Clone)");
  EXPECT_EQ(fresh.chunkName, "Chunk (3)");
  EXPECT_EQ(fresh.success + fresh.fail + fresh.regCount, 0);
  fresh.success = 4;
  fresh.fail = 2;
  fresh.regCount = 1;
  fresh.Save(engine);
  // Saving also writes the name itself under the bare key, next to the suffixed counts.
  EXPECT_EQ(store.GetString("ChunkStats_Chunk (3)"), "Chunk (3)");
  EXPECT_EQ(store.GetInt("ChunkStats_Chunk (3)_fail"), 2);
  const ChunkStatsData loaded = FakeDB::ChunkStats::GetChunkStatsDataByChunkName(engine, "Chunk (3)(Clone)(Clone)");
  EXPECT_EQ(loaded.success, 4);
  EXPECT_EQ(loaded.fail, 2);
  EXPECT_EQ(loaded.regCount, 1);
  EXPECT_EQ(FakeDB::REMAINING_TO_SEND_CHUNK_ANALYTICS, "hd6hIU8Gs88yd");
}

TEST_F(FakeDBFixture, BackgroundTableLinksSceneLevelsToRecentlyUnusedPictures) {
  // Thirty-two pictures, of which 31 round to 256 × 256; the last index expected below, 30, is one
  // less than that.
  std::vector<Vec2> sizes(30, Vec2{256, 256});
  sizes.push_back({512, 256});
  sizes.push_back({255.6f, 256.4f});  // rounds to 256 × 256
  EXPECT_FALSE(FakeDB::LevelNameLinkToBackgroundIndexInitiated(engine)) << "a fresh engine has no table";
  // The seed is set before the first link is asked for, because that call builds the whole table
  // and draws from the shared generator.
  SharedRandom::InitState(7);
  EXPECT_GE(FakeDB::GetLevelBackgroundLink(engine, "level0", sizes), 1);
  EXPECT_EQ(FakeDB::lastBackgroundIndex(engine), 30);
  const auto& links = FakeDB::LevelNameLinkToBackgroundIndex(engine);
  EXPECT_EQ(links.count("procLevel") + links.count("InfinityMode"), 0u);
  EXPECT_EQ(links.size(), 79u) << "every scene level below endless mode";
  std::vector<int> order;
  // The map is sorted by scene name, but the rule on repeats follows level order, so the links are
  // collected again by level number.
  for (int n = 0; n < 119; ++n) {
    const std::string& scene = LEVEL::GetLevelData(n).buildName;
    if (auto it = links.find(scene); it != links.end()) order.push_back(it->second);
  }
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_GE(order[i], 1);
    EXPECT_LE(order[i], 31);
    // No link may equal one of the 17 before it: for i = 20 the entries 3 to 19 are compared. The
    // first 17 entries are compared with everything before them.
    for (size_t j = i >= 17 ? i - 17 : 0; j < i; ++j) EXPECT_NE(order[i], order[j]) << i;
  }
  SharedRandom::InitState(7);
  // A copy, since links is bound by reference and the rebuild may overwrite what it refers to.
  const std::map<std::string, int, std::less<>> first = links;
  FakeDB::BuildLevelNameBackgroundIndexLinks(engine, sizes);
  EXPECT_EQ(links, first) << "same seed, same table";
  // theEnd is expected to fall outside the table; the index it gets lies below the last background
  // index, 30.
  const int fallback = FakeDB::GetLevelBackgroundLink(engine, "theEnd", sizes);
  EXPECT_GE(fallback, 0);
  EXPECT_LT(fallback, 30);
}

TEST_F(FakeDBFixture, FewerPicturesThanTheRecentWindowLeaveLevelsUnlinkedInsteadOfFailing) {
  // Each of the three pictures is given out once, and the remaining levels get no link. A level
  // left without a link does not push older pictures out of the recent window, or they would come
  // round again and the table would hold more than three.
  FakeDB::BuildLevelNameBackgroundIndexLinks(engine, std::vector<Vec2>(3, Vec2{256, 256}));
  EXPECT_EQ(FakeDB::LevelNameLinkToBackgroundIndex(engine).size(), 3u);
  FakeDB::BuildLevelNameBackgroundIndexLinks(engine, {});
  EXPECT_TRUE(FakeDB::LevelNameLinkToBackgroundIndex(engine).empty());
  EXPECT_EQ(FakeDB::lastBackgroundIndex(engine), -1);
  EXPECT_EQ(FakeDB::GetLevelBackgroundLink(engine, "level0", {}), 0) << "no picture: index 0, which the caller clamps";
}

}  // namespace
}  // namespace gyre
