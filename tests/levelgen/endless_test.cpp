/*
 * Checks the endless mode: the seeds it remembers, what the player has unlocked and chosen, how
 * entries score, how pooled copies are reused, and how whole levels come out of a seed. Most tests
 * run on an empty store and a manual clock, so saved values start from their defaults and elapsed
 * time is set by the number of frames stepped. The generator test instead uses the shipped
 * content, and builds each level twice to compare the results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/app_context.h"
#include "app/seed_tool.h"
#include "core/infinity_manager.h"
#include "core/level_catalogue.h"
#include "core/level_data.h"
#include "core/level_session.h"
#include "core/string_encryption.h"
#include "levelgen/chunk_catalogue.h"
#include "levelgen/infinity_level_generator.h"
#include "core/infinity_mode_progression.h"
#include "core/infinity_mode_score.h"
#include "levelgen/infinity_mode_scorer.h"
#include "levelgen/my_weighted_random.h"
#include "platform/random.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/json_content.h"
#include "platform/log.h"
#include "platform/object_pool.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/transform.h"
#include "support/shipped_game.h"
#include "support/test_key.h"

namespace gyre {
namespace {

// Every test gets its own empty store, so progress, seeds and best scores saved by one are not
// seen by another.
struct EndlessStore : ::testing::Test {
  MemoryStore store;
  Settings settings{.encryptionKey = testing::kTestKey};
  ManualRealClock clock;
  Engine engine{EngineOptions{.realClock = &clock, .store = &store, .settings = &settings}};
};

// --- Seeds ---------------------------------------------------------------------------------------

TEST_F(EndlessStore, SeedHistoryIsAnEncryptedListNewestFirstWithoutRepeatsOfAnUnchangedSeed) {
  InfinityManager::SetlastSeed(engine, 5);
  InfinityManager::SetlastSeed(engine, 5);  // unchanged: nothing added
  InfinityManager::SetlastSeed(engine, 9);
  EXPECT_EQ(InfinityManager::seedHistory(engine), (std::vector<std::int32_t>{9, 5}));
  const std::string stored = store.GetString("seedHistory", "");
  EXPECT_FALSE(stored.empty());
  // Decrypting with the session's own encryption throws nothing, which shows that the stored text
  // is in its format and not a plain list.
  EXPECT_NO_THROW((void)LevelSession::Of(engine).encryption().Decrypt(stored));
  // Thirty more seeds, 10 to 39, join the two already there. The list stops at 20 entries, so 39
  // down to 20 remain and the oldest, 5 and 9 among them, drop out.
  for (int seed = 10; seed < 40; ++seed) InfinityManager::SetlastSeed(engine, seed);
  const auto history = InfinityManager::seedHistory(engine);
  ASSERT_EQ(history.size(), 20u);
  EXPECT_EQ(history.front(), 39);
  EXPECT_EQ(history.back(), 20);
}

// The current seed is set first, so that there is a known value for the new one to differ from.
// The logged number must be the seed that was stored.
TEST_F(EndlessStore, ANewSeedDiffersFromTheCurrentOne) {
  InfinityManager::SetlastSeed(engine, 1234);
  LogCapture log;
  InfinityManager::GenerateNewSeed(engine);
  EXPECT_NE(InfinityManager::lastSeed(engine), 1234);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "GenerateNewSeed = " + std::to_string(InfinityManager::lastSeed(engine))));
}

// --- Progression ---------------------------------------------------------------------------------

TEST_F(EndlessStore, FreshProgressionAndMapSizeClamping) {
  EXPECT_FALSE(InfinityModeProgression::infinityModeUnlocked(engine));
  for (Chunk::MecType t : Chunk::AllMecTypes()) {
    EXPECT_FALSE(InfinityModeProgression::GetMecTypeUnlockState(engine, t)) << Chunk::MecTypeName(t);
    // Loops are selected from the start although they are still locked; selection and unlocking
    // are kept apart.
    EXPECT_EQ(InfinityModeProgression::GetMecTypeSelectedState(engine, t), t == Chunk::MecType::LOOPS);
  }
  EXPECT_EQ(InfinityModeProgression::mapSize(engine), 0);
  int raised = -1;
  Connection c(InfinityModeProgression::OnMapSizeChanged, [&](int v) { raised = v; });
  // Sizes are held between 0 and 2, and listeners get the held value, not the written one: 5 is
  // stored and raised as 2. Neighbouring cases expect different values, so one left in raised by
  // the case before cannot pass.
  const struct {
    int written, stored;
  } cases[] = {{5, 2}, {-3, 0}, {1, 1}};
  for (const auto& k : cases) {
    InfinityModeProgression::SetmapSize(engine, k.written);
    EXPECT_EQ(InfinityModeProgression::mapSize(engine), k.stored);
    EXPECT_EQ(raised, k.stored);
  }
  // A selection is stored even before its mechanic is unlocked (the menus keep it unticked).
  InfinityModeProgression::SetMecTypeSelectedState(engine, Chunk::MecType::CANNONS, true);
  EXPECT_TRUE(InfinityModeProgression::GetMecTypeSelectedState(engine, Chunk::MecType::CANNONS));
  // The key is a fixed prefix followed by the mechanic's name, so renaming a mechanic would lose
  // the player's saved choice.
  EXPECT_EQ(store.GetInt("infMenuStateCANNONS"), 1);
}

TEST_F(EndlessStore, EachChallengeUnlocksItsMechanic) {
  const struct {
    int level;
    Chunk::MecType type;
  } cases[] = {{24, Chunk::MecType::LOOPS},   {42, Chunk::MecType::MOVING_LOOPS}, {51, Chunk::MecType::PLATFORMS},
               {65, Chunk::MecType::CANNONS}, {84, Chunk::MecType::SWING},        {115, Chunk::MecType::TELEPORT}};
  for (const auto& c : cases) {
    // All cases share one store, so this check also shows that no earlier challenge has unlocked
    // this mechanic by mistake.
    EXPECT_FALSE(InfinityModeProgression::GetMecTypeUnlockState(engine, c.type));
    InfinityModeProgression::UnlockChallengeMechanic(engine, LEVEL::GetLevelData(c.level));
    EXPECT_TRUE(InfinityModeProgression::GetMecTypeUnlockState(engine, c.type)) << c.level;
  }
  // A level that is no challenge unlocks nothing and says nothing.
  LogCapture log;
  InfinityModeProgression::UnlockChallengeMechanic(engine, LEVEL::GetLevelData(3));
  EXPECT_FALSE(log.Contains("UnlockChallengeMechanic"));
}

TEST_F(EndlessStore, ProgressBarRunsFromThePreviousToTheNextChallenge) {
  // The progress is asked for first, so the static indices below are read as they stand after that
  // call. On a fresh store the bar runs from level 0 to the first challenge at 24, so the fraction
  // is the last unlocked level over 24.
  const float fresh = InfinityModeProgression::levelBarProgress(engine);
  EXPECT_EQ(InfinityModeProgression::indexPreviousChallenge, 0);
  EXPECT_EQ(InfinityModeProgression::indexNextChallenge, 24);
  EXPECT_FLOAT_EQ(fresh, static_cast<float>(InfinityModeProgression::lastUnlockedLevel) / 24.0f);
}

// --- Score ---------------------------------------------------------------------------------------

TEST(EndlessScoreGain, FasterEntriesScoreMoreWithinTenToAThousand) {
  // The values fit 100 / delta held between 10 and 1000: 0.5 s gives 200 and 0.8 s gives 125. At
  // 0.05 s the result would be 2000 and is cut to 1000; at 20 s it would be 5 and is raised to 10.
  const struct {
    float delta;
    int gain;
  } cases[] = {{0.5f, 200}, {0.05f, 1000}, {0.01f, 1000}, {20, 10}, {100, 10}, {0.8f, 125}};
  for (const auto& c : cases) EXPECT_EQ(InfinityModeScore::Gain(c.delta), c.gain) << c.delta;
}

TEST_F(EndlessStore, ABetterScoreRaisesTheBestFirstAndDeathKeepsTheBest) {
  std::vector<std::string> order;
  // Both listeners write to the same list, which records the order of the two events. A score
  // listener that reads the best score therefore finds it already raised.
  Connection best(InfinityModeScore::OnBestScoreChanged, [&](int) { order.push_back("best"); });
  Connection score(InfinityModeScore::OnScoreChanged, [&](int) { order.push_back("score"); });
  InfinityModeScore::SetScore(engine, 300);
  EXPECT_EQ(order, (std::vector<std::string>{"best", "score"}));
  EXPECT_EQ(InfinityModeScore::BestScore(engine), 300);
  EXPECT_NE(store.GetString("iun4554njwedf82344f3", ""), "300");  // stored encrypted
  // Ends the count as a death does: the current score returns to 0, while the best stays at 300.
  InfinityModeScore::FinishScoreCounting(engine);
  EXPECT_EQ(InfinityModeScore::Score(engine), 0);
  EXPECT_EQ(InfinityModeScore::BestScore(engine), 300);
}

TEST_F(EndlessStore, EachHolderScoresOncePerLevel) {
  GameObject* host = engine.CreateObject("Score");
  auto* score = host->AddComponent<InfinityModeScorer>();
  GameObject* loopA = engine.CreateObject("A");
  GameObject* loopB = engine.CreateObject("B");
  for (int i = 0; i < 30; ++i) engine.StepHeadless(clock);  // 0.5 s
  score->OnInsideWhatGOChanged(loopA);
  const int afterA = InfinityModeScore::Score(engine);
  // There is no earlier entry to measure from, so the first gain is taken from the time since the
  // start.
  EXPECT_EQ(afterA, InfinityModeScore::Gain(static_cast<float>(engine.time().time)));
  for (int i = 0; i < 30; ++i) engine.StepHeadless(clock);
  score->OnInsideWhatGOChanged(loopA);  // already scored with
  EXPECT_EQ(InfinityModeScore::Score(engine), afterA);
  // Time counts from the last entry that scored, 0.5 s ago. Had the repeated visit to A restarted
  // it, the delta here would be 0 and not 0.5.
  score->OnInsideWhatGOChanged(loopB);
  EXPECT_EQ(InfinityModeScore::Score(engine), afterA + InfinityModeScore::Gain(0.5f));
  // Null means that no holder has the ball; leaving one must not score.
  score->OnInsideWhatGOChanged(nullptr);
  EXPECT_EQ(InfinityModeScore::Score(engine), afterA + InfinityModeScore::Gain(0.5f));
}

// --- Object pool -----------------------------------------------------------------------------------

TEST(ObjectPoolTest, ACopyTakenBackAfterItsDelayIsHandedOutAgain) {
  ComponentRegistry registry;
  RegisterAllComponents(registry);
  // A tiny content set with one prefab keeps the test apart from the shipped files.
  JsonContentLibrary content(std::make_unique<MemoryContentFiles>(std::map<std::string, std::string>{
                                 {"index.json", R"({"scenes": []})"},
                                 {"prefabs/Pop.json", R"({"name": "Pop", "objects": [{"name": "Pop"}]})"}}),
                             registry);
  MemoryStore store;
  ManualRealClock clock;
  Engine engine(EngineOptions{.realClock = &clock, .store = &store, .content = &content});
  ObjectPool& pool = ObjectPool::Of(engine);
  EXPECT_EQ(&ObjectPool::Of(engine), &pool);
  GameObject* first = pool.Get(engine, "Prefabs/Pop", {1, 2});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "Pop(Clone)");
  // Release only sets the delay going. Until it has run out, the copy stays active and does not
  // count as free.
  pool.Release(first, 0.5f);
  engine.StepHeadless(clock);
  EXPECT_TRUE(first->activeSelf()) << "shown until its delay runs out";
  // This request makes a second copy, which is never released. That is why the pool holds one idle
  // copy below and not two.
  EXPECT_NE(pool.Get(engine, "Prefabs/Pop", {0, 0}), first) << "not handed out before then";
  // With the earlier frame this makes 41, well over the 30 that last 0.5 s at the default rate.
  for (int i = 0; i < 40; ++i) engine.StepHeadless(clock);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(pool.IdleCount(), 1u);
  // The same object comes back, switched on and moved to the newly asked position, so nothing of
  // the old place (1, 2) remains.
  GameObject* again = pool.Get(engine, "Prefabs/Pop", {3, 4});
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform().position(), (Vec2{3, 4}));
  LogCapture log;
  EXPECT_EQ(pool.Get(engine, "Prefabs/None", {}), nullptr);
}

// --- Generator -------------------------------------------------------------------------------------

TEST(InfinityGeneratorTest, MapSizesGiveFourToNineChunksAndASeedGivesTheSameLevel) {
  ShippedGame& game = ShippedGame::Get();
  // Allowed chunk counts for each map size, with the closing chunk included, since it is the last
  // entry in names.
  const struct {
    int mapSize;
    size_t least, most;
  } cases[] = {{0, 4, 4}, {1, 5, 6}, {2, 7, 9}};
  for (const auto& c : cases)
    for (int seed = 0; seed < 12; ++seed) {
      const GeneratedChunks a = GenerateEndless(game.settings, *game.content, seed, c.mapSize, {});
      EXPECT_GE(a.names.size(), c.least);
      EXPECT_LE(a.names.size(), c.most);
      EXPECT_EQ(a.names.back(), "LastLoopChunk(Clone)");
      // Built again from the same inputs after another level has already been made, so equal names
      // and positions show that the result depends on the seed and not on earlier draws.
      const GeneratedChunks b = GenerateEndless(game.settings, *game.content, seed, c.mapSize, {});
      EXPECT_EQ(a.names, b.names);
      EXPECT_EQ(a.positions, b.positions);
    }
}

}  // namespace
}  // namespace gyre

namespace gyre {
namespace {

TEST(MyWeightedRandomTest, SlicesShareTheChanceByTheCurveAndDrawsFollowIt) {
  // A curve rising from 0 to 1: later slices are drawn more often.
  const std::vector<Vec2> rising = {{0, 0}, {1, 1}};
  // The range from 0 to 10 is cut into four slices of 2.5, each weighted by the curve's height at
  // its start: 0, 0.25, 0.5 and 0.75, together 1.5. The last slice therefore has the chance 0.75 /
  // 1.5 = 0.5, and the first is never worth drawing.
  const auto group = WeightedChanceGroup::Init(rising, 3, 0, 10);  // 3 slices become 4
  ASSERT_EQ(group.size(), 4u);
  EXPECT_FLOAT_EQ(group[0].rangeChance.y, 0);  // height 0 at t = 0
  EXPECT_FLOAT_EQ(group.back().rangeChance.y, 1);
  EXPECT_FLOAT_EQ(group[1].rangeValue.x, 2.5f);
  EXPECT_FLOAT_EQ(group[3].thisslicechance, 0.75f / 1.5f);
  SharedRandom::InitState(11);
  int high = 0;
  // Values from 5 up belong to the last two slices, whose chances add up to 1.25 / 1.5, about 333
  // of 400 draws. An even spread would give about 200, so the limit of 250 separates the two
  // clearly.
  for (int i = 0; i < 400; ++i) high += WeightedChanceGroup::GetNext(group) >= 5 ? 1 : 0;
  EXPECT_GT(high, 250);
  // Heights between two points are interpolated, and a curve without points counts as 0
  // everywhere.
  EXPECT_FLOAT_EQ(WeightedChanceGroup::Evaluate(rising, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(WeightedChanceGroup::Evaluate({}, 0.5f), 0);
}

}  // namespace
}  // namespace gyre
