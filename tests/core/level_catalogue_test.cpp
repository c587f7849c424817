/*
 * Pins the level table and the functions that read and change level progress. Records are looked
 * up by number or by the active scene's name, while unlock flags, wins and times live in the
 * engine's store and so are checked both through the API and by raw key. Some scans keep their
 * answer for a while in game time, which is why tests step frames between a change and the next
 * query. Level changes go through the loaders, which reset the run at once and swap the scene on
 * the next frame.
 */
#include "core/level_catalogue.h"

#include <gtest/gtest.h>

#include <set>

#include "core/string_encryption.h"
#include "core/level_session.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/tween.h"

namespace gyre {
namespace {

// Every scene exists and is empty: enough to follow scene changes by name.
struct EmptyScenes : ContentLibrary {
  std::vector<std::string> SceneNames() const override { return {}; }
  bool HasScene(std::string_view) const override { return true; }
  bool BuildScene(Engine&, std::string_view) override { return true; }
  GameObject* InstantiateTemplate(Engine&, std::string_view, Vec2, float, Transform*) override {
    return nullptr;
  }
  bool HasTemplate(std::string_view) const override { return false; }
};

// The engine is given pointers to the members above it, so it is declared last: it is built after
// them and destroyed before them.
struct CatalogueFixture : ::testing::Test {
  ManualRealClock clock;
  MemoryStore store;
  Settings settings{.encryptionKey = "MDEyMzQ1Njc4OWFiY2RlZmdoaWprbG1u"};
  EmptyScenes scenes;
  Engine engine{EngineOptions{
      .realClock = &clock, .store = &store, .settings = &settings, .content = &scenes}};

  // Moves game time on by n steps of 1/60 s, unless the time scale is 0. A scene change asked for
  // through the catalogue needs one such step to take effect.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.StepHeadless(clock);
  }
  // Loads the scene at once, without a frame and without the catalogue's loaders. A failed ASSERT
  // here returns from this helper only, so the calling test still runs on.
  void EnterScene(const std::string& name) { ASSERT_TRUE(engine.LoadSceneNow(name)); }
};

TEST_F(CatalogueFixture, NumbersFollowTableOrderAndLinksRunLevelToLevel) {
  const auto& list = LEVEL::levelList();
  ASSERT_EQ(list.size(), 121u);
  EXPECT_EQ(list[0]->levelNumber, 9999);
  // The menu record, 9999, sits at position 0 and shifts the rest by one: position 1 holds level 0
  // and position 120 holds level 119, which makes 121 records.
  for (size_t p = 1; p < list.size(); ++p) EXPECT_EQ(list[p]->levelNumber, static_cast<int>(p) - 1);
  EXPECT_EQ(LEVEL::LastLevelNumber(), 119);
  EXPECT_EQ(LEVEL::GetLevelData(119).buildName, "InfinityMode");
  EXPECT_EQ(LEVEL::GetLevelData(118).unlocksLevel, std::vector<int>{119});
  EXPECT_TRUE(LEVEL::GetLevelData(119).unlocksLevel.empty());
  EXPECT_TRUE(LEVEL::GetLevelData(9999).unlocksLevel.empty());
  EXPECT_TRUE(LEVEL::GetLevelData(0).unlockedByLevel.empty());
  EXPECT_TRUE(LEVEL::GetLevelData(9999).unlockedByLevel.empty());
  // The links form one chain, checked in both directions: level 4 unlocks 5 and is unlocked by 3.
  // The ends of the chain and the menu have empty lists, as tested above.
  for (int n = 0; n <= 118; ++n) EXPECT_EQ(LEVEL::GetLevelData(n).unlocksLevel, std::vector<int>{n + 1});
  for (int n = 1; n <= 119; ++n) EXPECT_EQ(LEVEL::GetLevelData(n).unlockedByLevel, std::vector<int>{n - 1});
}

TEST_F(CatalogueFixture, RecordsCarryTheirSeedsPoolsAndFlags) {
  int procLevels = 0;
  std::set<std::string> names;
  for (const LevelData* r : LEVEL::levelList()) {
    EXPECT_EQ(r->lockType, LevelLockType::FREE);
    // Generated levels share one scene name and differ by seed and chunk pool. Records with a
    // scene of their own carry no pool and the seed -1.
    if (r->buildName == "procLevel") {
      ++procLevels;
      EXPECT_TRUE(r->chunkPool.has_value()) << r->levelNumber;
      EXPECT_GE(r->seed, 0);
    } else {
      EXPECT_FALSE(r->chunkPool.has_value()) << r->levelNumber;
      EXPECT_EQ(r->seed, -1);
      // A scene name must belong to a single record here, because the current level's number is
      // found from the active scene's name.
      EXPECT_TRUE(names.insert(r->buildName).second) << "duplicate " << r->buildName;
    }
  }
  EXPECT_EQ(procLevels, 40);
  struct Case { int level; int seed; size_t poolSize; int firstOdd; };
  // firstOdd: the first entry that breaks ascending order, proving the stored order is kept.
  const Case cases[] = {{4, 4, 8, 50}, {15, 13, 10, 11}, {17, 38, 26, 10}, {37, 56, 33, 10},
                        {49, 283, 33, 10}, {59, 62, 35, 10}, {68, 84, 19, 25}, {71, 70, 13, 31},
                        {78, 242, 54, 10}, {88, 185, 11, 11}, {92, 203, 26, 10}, {94, 217, 38, 10},
                        {96, 221, 15, 31}};
  for (const Case& c : cases) {
    const LevelData& r = LEVEL::GetLevelData(c.level);
    EXPECT_EQ(r.seed, c.seed) << c.level;
    ASSERT_EQ(r.chunkPool->size(), c.poolSize) << c.level;
    EXPECT_NE(std::find(r.chunkPool->begin(), r.chunkPool->end(), c.firstOdd), r.chunkPool->end());
  }
  // The pool is ordered as text, not by value: 31 comes before 5, and 5 before 50. Sorting it
  // numerically would break this comparison.
  EXPECT_EQ(*LEVEL::GetLevelData(96).chunkPool,
            (std::vector<int>{0, 1, 2, 3, 31, 32, 34, 35, 38, 45, 46, 5, 50, 6, 7}));
  std::vector<int> challenges;
  for (const LevelData* r : LEVEL::levelList())
    if (r->isChallengeLevel) {
      challenges.push_back(r->levelNumber);
      EXPECT_EQ(r->numberOfChunks, 0);
    }
  // Gathered in table order, so this fixes which levels are challenges as well as their ascending
  // order, which the challenge scans below depend on for their expected answers.
  EXPECT_EQ(challenges, (std::vector<int>{24, 42, 51, 65, 84, 115}));
  EXPECT_EQ(LEVEL::GetLevelData(2).diamondPrice, 5);
  EXPECT_EQ(LEVEL::GetLevelData(3).diamondPrice, 10);
  EXPECT_EQ(LEVEL::GetLevelData(119).diamondPrice, -1);
}

TEST_F(CatalogueFixture, UnknownNumbersFallBackToTheIntro) {
  // 120 is one past the last level and 9998 one below the menu's number, so neither a range clamp
  // nor a nearest match would pass: a number without a record gives the intro.
  for (int n : {500, -5, 120, 9998}) EXPECT_EQ(LEVEL::GetLevelData(n).buildName, "intro") << n;
}

TEST_F(CatalogueFixture, TextFormOfAGeneratedLevel) {
  // An empty link list prints as a pair of brackets, while a record without a chunk pool prints
  // nothing after the label, as the menu record shows.
  EXPECT_EQ(LEVEL::GetLevelData(4).ToString(),
            "L.Number: 4 | LevelLockType: FREE | Seed: 4 | BuildName: procLevel | numberOfChunks: 2"
            " | UnlocksLevel: [5] | UnlockedByLevel: [3] | chunkPool: [0,1,2,3,5,50,6,7]"
            " | isBossLevel: False");
  EXPECT_EQ(LEVEL::GetLevelData(9999).ToString(),
            "L.Number: 9999 | LevelLockType: FREE | Seed: -1 | BuildName: mainMenu | numberOfChunks: 2"
            " | UnlocksLevel: [] | UnlockedByLevel: [] | chunkPool:  | isBossLevel: False");
}

TEST_F(CatalogueFixture, CurrentLevelComesFromTheActiveScene) {
  struct Case { const char* scene; int number; };
  // Scene names do not give the level number: the scene level2 belongs to level 3.
  const Case cases[] = {{"mainMenu", 9999}, {"InfinityMode", 119}, {"level2", 3}, {"intro", 0}};
  for (const Case& c : cases) {
    EnterScene(c.scene);
    EXPECT_EQ(LEVEL::GetCurrentLevelNumber(engine), c.number) << c.scene;
  }
  // Forty records share this scene, so its name cannot tell them apart and the number comes from
  // the stored procLevelToLoad. With the key absent it reads as 0; with 37 stored, the data found
  // is that of level 37, seed 56.
  EnterScene("procLevel");
  EXPECT_EQ(LEVEL::GetCurrentLevelNumber(engine), 0) << "absent procLevelToLoad";
  store.SetInt("procLevelToLoad", 37);
  EXPECT_EQ(LEVEL::GetCurrentLevelNumber(engine), 37);
  EXPECT_EQ(LEVEL::GetCurrentLevelData(engine).seed, 56);

  // This scene has no record. The number becomes -1 with an error logged, and looking up the data
  // for -1 then falls back to the intro, so callers still get a record.
  EnterScene("theEnd");
  LogCapture log;
  EXPECT_EQ(LEVEL::GetCurrentLevelNumber(engine), -1);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Erro ao buscar levelNumber da scene theEnd. Retornando -1"));
  EXPECT_EQ(LEVEL::GetCurrentLevelData(engine).buildName, "intro");
}

TEST_F(CatalogueFixture, UnlockFlags) {
  // Level 0 and numbers below it count as unlocked with nothing stored; from level 1 on, a flag is
  // needed.
  EXPECT_TRUE(LEVEL::IsUnlocked(engine, 0));
  EXPECT_TRUE(LEVEL::IsUnlocked(engine, -3));
  EXPECT_FALSE(LEVEL::IsUnlocked(engine, 1));
  store.SetInt("level1_unlocked", 7);
  EXPECT_TRUE(LEVEL::IsUnlocked(engine, 1)) << "any non-zero value";

  std::vector<int> raised;
  Connection c(LEVEL::OnLevelUnlocked(engine), [&](int n) { raised.push_back(n); });
  LogCapture log;
  LEVEL::UnlockLevelNumber(engine, 5);
  LEVEL::UnlockLevelNumber(engine, 5);
  LEVEL::UnlockLevelNumber(engine, 120);
  // Unlocking level 5 a second time raises the event again, so listeners must cope with repeats.
  // Level 120 is past the end, so it raises nothing and writes no key.
  EXPECT_EQ(raised, (std::vector<int>{5, 5}));
  EXPECT_EQ(store.GetInt("level5_unlocked"), 1);
  EXPECT_FALSE(store.HasKey("level120_unlocked"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Desbloqueando levelNumber: 5"));

  LEVEL::UnlockAllLevels(engine);
  EXPECT_EQ(store.GetInt("level0_unlocked"), 1);
  EXPECT_EQ(store.GetInt("level119_unlocked"), 1);
  LEVEL::LockAllLevels(engine);
  // The default of 9 tells a stored 0 from a missing key: locking writes 0 rather than deleting
  // the flag.
  EXPECT_EQ(store.GetInt("level119_unlocked", 9), 0);
  EXPECT_EQ(raised.size(), 2u) << "bulk changes raise nothing";
}

TEST_F(CatalogueFixture, FirstLockedLevelIsCachedForHalfASecondOfGameTime) {
  // Despite its name, the function returns the lowest locked level: with an empty store only level
  // 0 is open, so the answer is 1. This call also fills the cache that the next checks rely on.
  EXPECT_EQ(LEVEL::GetLastLockedLevel(engine), 1);
  LEVEL::UnlockAllLevels(engine);
  EXPECT_EQ(LEVEL::GetLastLockedLevel(engine), 1) << "still cached";
  Frames(20);  // 1/3 s
  EXPECT_EQ(LEVEL::GetLastLockedLevel(engine), 1);
  engine.SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(LEVEL::GetLastLockedLevel(engine), 1) << "a pause stops the cache's clock";
  engine.SetTimeScale(1);
  // The 20 earlier frames and these 11 make 31, or about 0.517 s, just past the half second. The
  // 60 paused frames add nothing.
  Frames(11);
  EXPECT_EQ(LEVEL::GetLastLockedLevel(engine), 119);
  LevelSession::Of(engine).catalogueCache = {};  // forget the cached answer
  store.SetInt("level119_unlocked", 0);
  EXPECT_EQ(LEVEL::GetLastLockedLevel(engine), 119) << "endless mode counts once all before it are open";
}

TEST_F(CatalogueFixture, ChallengeScansAndTheirCache) {
  // The first challenge not yet won is 24. The two scans for won levels answer 0 when nothing has
  // been won.
  EXPECT_EQ(LEVEL::GetLastNotWinnedChallengeLevel(engine), 24);
  EXPECT_EQ(LEVEL::GetLastWinnedChallengeLevel(engine), 0);
  EXPECT_EQ(LEVEL::GetLastWinnedLevel(engine), 0);
  for (int n : {24, 42, 51}) LEVEL::GetLevelData(n).SetWinned(engine, true);
  EXPECT_EQ(LEVEL::GetLastNotWinnedChallengeLevel(engine), 24) << "cached";
  // 31 frames are just over half a second, enough for the cached 24 to expire. With 24, 42 and 51
  // won, the next challenge in line is 65.
  Frames(31);
  EXPECT_EQ(LEVEL::GetLastNotWinnedChallengeLevel(engine), 65);
  EXPECT_EQ(LEVEL::GetLastWinnedChallengeLevel(engine), 51);
  for (int n : {65, 84, 115}) LEVEL::GetLevelData(n).SetWinned(engine, true);
  Frames(31);
  EXPECT_EQ(LEVEL::GetLastNotWinnedChallengeLevel(engine), -1);
  LEVEL::GetLevelData(84).SetWinned(engine, false);
  // No frames pass between clearing the win of level 84 and this query. Had the -1 above been
  // cached, it would still be returned here.
  EXPECT_EQ(LEVEL::GetLastNotWinnedChallengeLevel(engine), 84) << "-1 is never cached";
  LEVEL::GetLevelData(60).SetWinned(engine, true);
  // Last means the highest number won, not the most recent win: level 60 was won after 115, yet
  // 115 is returned.
  EXPECT_EQ(LEVEL::GetLastWinnedLevel(engine), 115);
}

TEST_F(CatalogueFixture, WonFlagReadsOnlyAStoredOne) {
  const LevelData& r = LEVEL::GetLevelData(7);
  EXPECT_FALSE(r.Winned(engine));
  // A 2 does not count as won, unlike the unlock flag, where any non-zero value opens the level.
  store.SetInt("w_level_7", 2);
  EXPECT_FALSE(r.Winned(engine));
  r.SetWinned(engine, true);
  EXPECT_EQ(store.GetInt("w_level_7"), 1);
  EXPECT_TRUE(r.Winned(engine));
}

TEST_F(CatalogueFixture, TimesUseTheTwoIntFormUnderTheirKeys) {
  const LevelData& r = LEVEL::GetLevelData(12);
  // A time never stored reads as the largest 64-bit value, so a real time compares as smaller
  // without a special case.
  EXPECT_EQ(r.BestTime(engine), INT64_MAX);
  EXPECT_EQ(r.LastTime(engine), INT64_MAX);
  // The 64-bit time is stored as two 32-bit halves. Here the high half is 5 and the low half 9.
  // The -2 below has all its high bits set, so it splits into -1 and -2 and must join again with
  // its sign intact.
  r.SetBestTime(engine, std::int64_t{5} << 32 | 9);
  r.SetLastTime(engine, -2);
  EXPECT_EQ(store.GetInt("level12_bestTime_lowBits"), 9);
  EXPECT_EQ(store.GetInt("level12_bestTime_highBits"), 5);
  EXPECT_EQ(store.GetInt("13fe3eff12_f34f43f4_lowBits"), -2);
  EXPECT_EQ(store.GetInt("13fe3eff12_f34f43f4_highBits"), -1);
  EXPECT_EQ(r.LastTime(engine), -2);
}

TEST_F(CatalogueFixture, AvailabilityAndDiamondUnlockFlag) {
  const LevelData& r = LEVEL::GetLevelData(3);
  EXPECT_TRUE(LevelData::IsAvailable(engine, 3)) << "every record is FREE";
  std::vector<bool> raised;
  Connection c(r.OnAvailabilityChanged, [&](bool v) { raised.push_back(v); });
  r.SetDiamondUnlocked(engine, true);
  // The flag is stored as encrypted text, so the check decrypts it with the same key instead of
  // comparing the raw value.
  EXPECT_EQ(StringEncryption(settings.encryptionKey).Decrypt(store.GetString("(*34&33@8#")), "True");
  EXPECT_EQ(raised, std::vector<bool>{true});
  // The amount passed in comes back whole although the record has a price of 10, so nothing was
  // spent.
  EXPECT_EQ(r.BuyWithDiamonds(engine, 100), 100) << "a FREE level is not for sale";
}

TEST_F(CatalogueFixture, CostsAndMultipliers) {
  // Both cost values fit 1000 times the level number plus one, and the multiplier fits the number
  // plus one: level 0 costs 1000, level 119 costs 120000, and level 5 multiplies by 6.
  EXPECT_EQ(LEVEL::GetLevelCostToUnlock(0), 1000);
  EXPECT_EQ(LEVEL::GetLevelCostToUnlock(119), 120000);
  EXPECT_EQ(LEVEL::GetLevelMultiplier(5), 6);
}

TEST_F(CatalogueFixture, SceneChangesResetTheLevelAndRecordWhereThePlayerCameFrom) {
  EnterScene("level4");  // level 9
  LevelSession& session = LevelSession::Of(engine);
  session.SetEntradasNec(3);
  // The type itself selects the slot in the session, so a local struct gives this test state that
  // no other code touches.
  struct RunMark {
    int value = 0;
  };
  session.ThisRun<RunMark>().value = 1;  // as the loops' dictionary holds this run's loops
  std::vector<int> entries;
  Connection c(session.OnEntradaNecChanged, [&](int v) { entries.push_back(v); });
  float tweened = 0;
  // A one-second tween that is still running when the level changes. A single frame would move it
  // off 0 if the change did not stop it.
  engine.tweens().Value<float>(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { tweened = v; });
  ASSERT_EQ(engine.tweens().RunningCount(), 1u);

  // Everything checked before the next frame happens inside this call: tweens stop, the run's
  // state is cleared, and the level being left and the one to load are stored. Only the scene swap
  // waits for the frame.
  LEVEL::LoadLevel(engine, 4);
  EXPECT_EQ(engine.tweens().RunningCount(), 0u);
  EXPECT_EQ(session.ThisRun<RunMark>().value, 0) << "a new run of the level";
  EXPECT_EQ(session.entradasNec(), 0);
  EXPECT_EQ(entries, std::vector<int>{0});
  EXPECT_EQ(LEVEL::PrevLevelLoaded(engine), 9);
  EXPECT_EQ(store.GetInt("974478he8fh7w0sdfp"), 9);
  EXPECT_EQ(store.GetInt("procLevelToLoad"), 4);
  Frames(1);
  EXPECT_EQ(engine.activeSceneName(), "procLevel");
  EXPECT_EQ(tweened, 0) << "stopped tweens do not run on";

  // Level 3 has its own scene, so procLevelToLoad keeps its 4. The previous level is also 4, which
  // is worked out from the procLevel scene and that same key before leaving.
  LEVEL::LoadLevel(engine, 3);
  Frames(1);
  EXPECT_EQ(engine.activeSceneName(), "level2");
  EXPECT_EQ(store.GetInt("procLevelToLoad"), 4) << "unchanged by a scene level";
  EXPECT_EQ(LEVEL::PrevLevelLoaded(engine), 4);

  // A plain function pointer is enough, since lambdas without captures convert to it; they fix the
  // level number for the LoadLevel cases.
  struct Case { void (*load)(Engine&); const char* scene; };
  const Case cases[] = {{LEVEL::LoadInfinityMode, "InfinityMode"}, {LEVEL::LoadProcLevel, "procLevel"},
                        {LEVEL::LoadThanksLevel, "theEnd"}, {[](Engine& e) { LEVEL::LoadLevel(e, 9999); }, "mainMenu"},
                        {[](Engine& e) { LEVEL::LoadLevel(e, 500); }, "intro"}};
  for (const Case& k : cases) {
    k.load(engine);
    Frames(1);
    EXPECT_EQ(engine.activeSceneName(), k.scene);
  }
  // LoadProcLevel enters the generated scene without choosing a level, so the number stored
  // earlier stays in force.
  EXPECT_EQ(store.GetInt("procLevelToLoad"), 4);
}

TEST_F(CatalogueFixture, RebuildingTheMapsKeepsEveryRecordReachable) {
  (void)LEVEL::LastLevelNumber();  // built on first use, which logs "LEVEL Init"
  LogCapture log;
  LEVEL::SetupLevelDataDicionaries();
  EXPECT_EQ(log.Lines().size(), 0u) << "the table has no duplicate numbers or scene names";
  EXPECT_EQ(LEVEL::GetLevelData(37).seed, 56);
  // Looking up by number was checked above; entering a scene checks that the map from scene names
  // was rebuilt too.
  EnterScene("teleportChallenge");
  EXPECT_EQ(LEVEL::GetCurrentLevelNumber(engine), 115);
}

}  // namespace
}  // namespace gyre
