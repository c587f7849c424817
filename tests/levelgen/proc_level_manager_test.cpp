/*
 * Rebuilds shipped generated levels in a headless engine and holds them against recorded chunk
 * names and positions. Each row of the table goes through three parameterised checks: the layout
 * and its log lines, the numbering of tracked objects with the single last loop, and the mechanics
 * a level may show. Two further tests build level 4 to get a running engine, then instantiate each
 * free chunk template and examine its real contents and loop sizes. GeneratedLevel does the
 * building for all of them.
 */
#include "levelgen/proc_level_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/game_registry.h"
#include "app/play_level.h"
#include "camera/camera_tracked_obj.h"
#include "core/level_catalogue.h"
#include "levelgen/chunk.h"
#include "levelgen/chunk_catalogue.h"
#include "mechanics/balanco.h"
#include "mechanics/bounce_plataform.h"
#include "mechanics/canhao.h"
#include "mechanics/loop.h"
#include "mechanics/object_mover.h"
#include "mechanics/player.h"
#include "mechanics/teleport.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/random.h"
#include "platform/store.h"
#include "platform/transform.h"
#include "support/shipped_game.h"

namespace gyre {
namespace {

struct Placed {
  std::string name;
  Vec2 position;
};

// One expected level, its chunks in the order the engine lists them, since the test compares by
// index. Each row below has two chunks and then LastLoopChunk, the first at the origin. Levels 15
// and 96 both pair Chunk (0) with Chunk (2), yet the second sits at 13.408, -10.192 in one and
// 14.157, -10.855 in the other, so positions pin down more than the choice of chunks.
struct Golden {
  int level;
  std::vector<Placed> chunks;
};

// The shipped generated levels as they are built today: a change of a template's direction or
// mechanic types, of the pools, of the catalogue order or of the order of draws shows up here.
const std::vector<Golden> kGolden = {
    {4, {{"Chunk (0)(Clone)", {0.000f, 0.000f}}, {"Chunk (0)(Clone)", {14.272f, -10.438f}}, {"LastLoopChunk(Clone)", {27.818f, -21.391f}}}},
    {5, {{"Chunk (1)(Clone)", {0.000f, 0.000f}}, {"Chunk (50)(Clone)", {17.090f, -12.682f}}, {"LastLoopChunk(Clone)", {32.450f, -28.870f}}}},
    {13, {{"Chunk (0)(Clone)", {0.000f, 0.000f}}, {"Chunk (1)(Clone)", {14.042f, -10.873f}}, {"LastLoopChunk(Clone)", {31.941f, -22.982f}}}},
    {14, {{"Chunk (7)(Clone)", {0.000f, 0.000f}}, {"Chunk (50)(Clone)", {18.192f, -13.066f}}, {"LastLoopChunk(Clone)", {34.552f, -29.996f}}}},
    {15, {{"Chunk (0)(Clone)", {0.000f, 0.000f}}, {"Chunk (2)(Clone)", {13.408f, -10.192f}}, {"LastLoopChunk(Clone)", {31.164f, -16.372f}}}},
    {17, {{"Chunk (16)(Clone)", {0.000f, 0.000f}}, {"Chunk (50)(Clone)", {17.283f, -12.064f}}, {"LastLoopChunk(Clone)", {33.310f, -28.833f}}}},
    {18, {{"Chunk (23)(Clone)", {0.000f, 0.000f}}, {"Chunk (50)(Clone)", {17.300f, -11.273f}}, {"LastLoopChunk(Clone)", {33.000f, -27.480f}}}},
    {26, {{"Chunk (1)(Clone)", {0.000f, 0.000f}}, {"Chunk (12)(Clone)", {18.291f, -12.489f}}, {"LastLoopChunk(Clone)", {33.604f, -28.528f}}}},
    {31, {{"Chunk (23)(Clone)", {0.000f, 0.000f}}, {"Chunk (3)(Clone)", {16.002f, -11.111f}}, {"LastLoopChunk(Clone)", {30.730f, -31.098f}}}},
    {34, {{"Chunk (7)(Clone)", {0.000f, 0.000f}}, {"Chunk (2)(Clone)", {17.032f, -13.602f}}, {"LastLoopChunk(Clone)", {35.529f, -19.869f}}}},
    {35, {{"Chunk (0)(Clone)", {0.000f, 0.000f}}, {"Chunk (9)(Clone)", {13.056f, -10.093f}}, {"LastLoopChunk(Clone)", {30.500f, -14.880f}}}},
    {36, {{"Chunk (23)(Clone)", {0.000f, 0.000f}}, {"Chunk (15)(Clone)", {16.556f, -11.821f}}, {"LastLoopChunk(Clone)", {32.759f, -16.376f}}}},
    {37, {{"Chunk (23)(Clone)", {0.000f, 0.000f}}, {"Chunk (18)(Clone)", {16.400f, -11.749f}}, {"LastLoopChunk(Clone)", {34.860f, -30.916f}}}},
    {49, {{"Chunk (16)(Clone)", {0.000f, 0.000f}}, {"Chunk (15)(Clone)", {17.347f, -12.367f}}, {"LastLoopChunk(Clone)", {34.184f, -17.277f}}}},
    {50, {{"Chunk (46)(Clone)", {0.000f, 0.000f}}, {"Chunk (2)(Clone)", {19.884f, -8.223f}}, {"LastLoopChunk(Clone)", {38.262f, -14.964f}}}},
    {59, {{"Chunk (11)(Clone)", {0.000f, 0.000f}}, {"Chunk (15)(Clone)", {20.407f, -15.908f}}, {"LastLoopChunk(Clone)", {37.100f, -20.262f}}}},
    {64, {{"Chunk (19)(Clone)", {0.000f, 0.000f}}, {"Chunk (22)(Clone)", {24.297f, -19.741f}}, {"LastLoopChunk(Clone)", {39.663f, -36.250f}}}},
    {68, {{"Chunk (47)(Clone)", {0.000f, 0.000f}}, {"Chunk (6)(Clone)", {28.456f, -11.051f}}, {"LastLoopChunk(Clone)", {40.113f, -17.166f}}}},
    {71, {{"Chunk (1)(Clone)", {0.000f, 0.000f}}, {"Chunk (3)(Clone)", {17.245f, -12.941f}}, {"LastLoopChunk(Clone)", {32.486f, -32.848f}}}},
    {72, {{"Chunk (5)(Clone)", {0.000f, 0.000f}}, {"Chunk (45)(Clone)", {18.250f, -17.854f}}, {"LastLoopChunk(Clone)", {40.336f, -32.435f}}}},
    {74, {{"Chunk (35)(Clone)", {0.000f, 0.000f}}, {"Chunk (43)(Clone)", {18.863f, -10.371f}}, {"LastLoopChunk(Clone)", {39.661f, -13.770f}}}},
    {78, {{"Chunk (13)(Clone)", {0.000f, 0.000f}}, {"Chunk (44)(Clone)", {19.350f, -15.554f}}, {"LastLoopChunk(Clone)", {44.693f, -29.022f}}}},
    {80, {{"Chunk (32)(Clone)", {0.000f, 0.000f}}, {"Chunk (6)(Clone)", {23.857f, -14.890f}}, {"LastLoopChunk(Clone)", {36.320f, -21.284f}}}},
    {82, {{"Chunk (0)(Clone)", {0.000f, 0.000f}}, {"Chunk (50)(Clone)", {13.721f, -10.343f}}, {"LastLoopChunk(Clone)", {29.438f, -26.548f}}}},
    {83, {{"Chunk (32)(Clone)", {0.000f, 0.000f}}, {"Chunk (3)(Clone)", {24.693f, -15.078f}}, {"LastLoopChunk(Clone)", {39.571f, -34.920f}}}},
    {88, {{"Chunk (11)(Clone)", {0.000f, 0.000f}}, {"Chunk (3)(Clone)", {20.716f, -15.652f}}, {"LastLoopChunk(Clone)", {34.943f, -35.200f}}}},
    {90, {{"Chunk (5)(Clone)", {0.000f, 0.000f}}, {"Chunk (3)(Clone)", {18.044f, -17.305f}}, {"LastLoopChunk(Clone)", {33.162f, -37.227f}}}},
    {92, {{"Chunk (0)(Clone)", {0.000f, 0.000f}}, {"Chunk (1)(Clone)", {13.267f, -10.928f}}, {"LastLoopChunk(Clone)", {30.934f, -23.871f}}}},
    {94, {{"Chunk (19)(Clone)", {0.000f, 0.000f}}, {"Chunk (30)(Clone)", {23.648f, -19.285f}}, {"LastLoopChunk(Clone)", {47.719f, -33.930f}}}},
    {96, {{"Chunk (0)(Clone)", {0.000f, 0.000f}}, {"Chunk (2)(Clone)", {14.157f, -10.855f}}, {"LastLoopChunk(Clone)", {31.581f, -17.445f}}}},
    {98, {{"Chunk (31)(Clone)", {0.000f, 0.000f}}, {"Chunk (17)(Clone)", {18.927f, -10.541f}}, {"LastLoopChunk(Clone)", {38.827f, -22.928f}}}},
    {100, {{"Chunk (31)(Clone)", {0.000f, 0.000f}}, {"Chunk (43)(Clone)", {19.184f, -10.888f}}, {"LastLoopChunk(Clone)", {40.030f, -14.584f}}}},
    {102, {{"Chunk (39)(Clone)", {0.000f, 0.000f}}, {"Chunk (9)(Clone)", {18.656f, -12.759f}}, {"LastLoopChunk(Clone)", {35.070f, -17.505f}}}},
    {104, {{"Chunk (7)(Clone)", {0.000f, 0.000f}}, {"Chunk (9)(Clone)", {17.026f, -13.875f}}, {"LastLoopChunk(Clone)", {34.418f, -18.166f}}}},
    {106, {{"Chunk (44)(Clone)", {0.000f, 0.000f}}, {"Chunk (43)(Clone)", {25.176f, -13.784f}}, {"LastLoopChunk(Clone)", {45.230f, -17.239f}}}},
    {108, {{"Chunk (19)(Clone)", {0.000f, 0.000f}}, {"Chunk (3)(Clone)", {23.178f, -19.749f}}, {"LastLoopChunk(Clone)", {37.237f, -39.240f}}}},
    {110, {{"Chunk (17)(Clone)", {0.000f, 0.000f}}, {"Chunk (14)(Clone)", {20.984f, -12.817f}}, {"LastLoopChunk(Clone)", {39.962f, -36.756f}}}},
    {111, {{"Chunk (1)(Clone)", {0.000f, 0.000f}}, {"Chunk (43)(Clone)", {17.367f, -12.613f}}, {"LastLoopChunk(Clone)", {38.334f, -16.027f}}}},
    {112, {{"Chunk (23)(Clone)", {0.000f, 0.000f}}, {"Chunk (20)(Clone)", {17.391f, -11.539f}}, {"LastLoopChunk(Clone)", {33.885f, -12.757f}}}},
    {113, {{"Chunk (38)(Clone)", {0.000f, 0.000f}}, {"Chunk (43)(Clone)", {18.352f, -10.137f}}, {"LastLoopChunk(Clone)", {38.594f, -13.188f}}}},
};

// Builds a generated level the way choosing it on the level map does, one frame in.
struct GeneratedLevel {
  // The store and clock are declared before the engine because it is given their addresses:
  // members are built in this order and destroyed in reverse, so both outlive it.
  MemoryStore store;
  ManualRealClock clock;
  Engine engine;
  explicit GeneratedLevel(int level)
      : engine(EngineOptions{.realClock = &clock, .store = &store, .settings = &ShippedGame::Get().settings,
                             .content = ShippedGame::Get().content.get()}) {
    AddHeadlessSystems(engine, ShippedGame::Get().settings);
    ConnectGameFeatures(engine);
    LEVEL::UnlockLevelNumber(engine, level);
    std::string error;
    EXPECT_TRUE(ChooseLevelToPlay(engine, level, error)) << error;
    // The choice above has to come first: the scene name is the same for every generated level, so
    // it does not say which one to build.
    EXPECT_TRUE(engine.LoadSceneNow("procLevel"));
    engine.StepHeadless(clock);
  }
  std::vector<Placed> Chunks() const {
    std::vector<Placed> out;
    for (const Chunk* c : engine.FindObjectsOfType<Chunk>(true))
      out.push_back({c->gameObject().name(), c->transform().position()});
    return out;
  }
};

class GoldenLevelTest : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenLevelTest, SeedAndPoolGiveTheSameChunksAtTheSamePlaces) {
  const Golden& want = GetParam();
  // The capture starts before the level is built, as the messages checked at the end are written
  // during generation.
  LogCapture log;
  GeneratedLevel built(want.level);
  const std::vector<Placed> got = built.Chunks();
  // A wrong count stops the test here, because the loop runs to the size of got and would read
  // past the end of want.chunks if a chunk too many were placed.
  ASSERT_EQ(got.size(), want.chunks.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].name, want.chunks[i].name) << "chunk " << i;
    // The table is written to three decimals, which can be off by up to 0.0005, so a tolerance of
    // 0.001 absorbs the rounding but still shows a shift of a few thousandths.
    EXPECT_NEAR(got[i].position.x, want.chunks[i].position.x, 1e-3) << "chunk " << i;
    EXPECT_NEAR(got[i].position.y, want.chunks[i].position.y, 1e-3) << "chunk " << i;
  }
  EXPECT_TRUE(log.Contains("GenerateLevel " + std::to_string(want.level) + ". SEED = " +
                           std::to_string(LEVEL::GetLevelData(want.level).seed)));
  EXPECT_FALSE(log.Contains("Nenhuma Chunk Encontrada"));
}

// The numbers must run on across chunk borders. If the first chunk held ordem 0 to 4, the second
// would have to start at 5; starting again at 0 would fail at index 5.
TEST_P(GoldenLevelTest, TrackedObjectsAreNumberedOnFromChunkToChunk) {
  GeneratedLevel built(GetParam().level);
  std::vector<int> order;
  for (const CameraTrackedObj* t : built.engine.FindObjectsOfType<CameraTrackedObj>(true)) order.push_back(t->ordem);
  // Creation order is placement order: 0, 1, … with no gap or repeat.
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(i));
  const auto loops = built.engine.FindObjectsOfType<Loop>(true);
  EXPECT_EQ(std::count_if(loops.begin(), loops.end(), [](const Loop* l) { return l->isLastLoop; }), 1);
}

// The first campaign level that teaches each mechanic beyond plain loops.
const std::map<Chunk::MecType, int> kFirstTaughtAt = {
    {Chunk::MecType::MOVING_LOOPS, 25}, {Chunk::MecType::PLATFORMS, 43}, {Chunk::MecType::CANNONS, 52},
    {Chunk::MecType::SWING, 66},        {Chunk::MecType::TELEPORT, 85}};

// Looks up the declared mechanic types of each chunk in the table above. The level must be
// strictly greater: moving loops are taught at 25, so chunks that hold them may appear from level
// 26 on, and a chunk with teleports in level 78 would fail against 85.
TEST_P(GoldenLevelTest, DrawsOnlyChunksWhoseMechanicsEarlierLevelsTaught) {
  // Pool 9 holds every chunk and is drawn from before the teleport levels too (level 78).
  const int level = GetParam().level;
  GeneratedLevel built(level);
  for (const Chunk* c : built.engine.FindObjectsOfType<Chunk>(true)) {
    for (Chunk::MecType t : c->mecTypes) {
      // Types missing from the map, such as LOOPS, have no teaching level and pass without a
      // check.
      if (auto first = kFirstTaughtAt.find(t); first != kFirstTaughtAt.end()) {
        EXPECT_GT(level, first->second) << c->gameObject().name() << " holds " << Chunk::MecTypeName(t);
      }
    }
  }
}

// Runs the three tests once per row. The level number becomes the suffix of the test name, such as
// level4, and gtest needs these names to be unique, so a level may have just one row.
INSTANTIATE_TEST_SUITE_P(Campaign, GoldenLevelTest, ::testing::ValuesIn(kGolden),
                         [](const ::testing::TestParamInfo<Golden>& info) {
                           return "level" + std::to_string(info.param.level);
                         });

// Compares the types a template declares with the components found in a copy of it. The check on
// taught mechanics goes by declared types, so it depends on declarations that match the contents.
TEST(ShippedChunkTest, EachTemplateDeclaresExactlyTheMechanicsItHolds) {
  GeneratedLevel built(4);
  for (const ChunkTemplate* t : Chunk::GetAllFreeChunksPrefab(built.engine)) {
    SCOPED_TRACE(t->name);
    // The copy goes well clear of level 4, whose chunks are placed between x 0 and 28 and y 0 and
    // -22. No frame is stepped afterwards, so copies can pile up on the same spot without physics
    // moving them.
    GameObject* copy = built.engine.Instantiate(t->path, {100, 100});
    ASSERT_NE(copy, nullptr);
    std::set<Chunk::MecType> held;
    if (!copy->GetComponentsInChildren<Loop>(true).empty()) held.insert(Chunk::MecType::LOOPS);
    // A mover counts when the very object it moves carries a Loop. One with no target, or with a
    // Loop just on a child of the moved object, adds nothing.
    for (const ObjectMover* m : copy->GetComponentsInChildren<ObjectMover>(true))
      if (const GameObject* moved = m->Moved(); moved && moved->GetComponent<Loop>())
        held.insert(Chunk::MecType::MOVING_LOOPS);
    if (!copy->GetComponentsInChildren<BouncePlataform>(true).empty()) held.insert(Chunk::MecType::PLATFORMS);
    if (!copy->GetComponentsInChildren<Canhao>(true).empty()) held.insert(Chunk::MecType::CANNONS);
    if (!copy->GetComponentsInChildren<Balanco>(true).empty()) held.insert(Chunk::MecType::SWING);
    if (!copy->GetComponentsInChildren<Teleport>(true).empty()) held.insert(Chunk::MecType::TELEPORT);
    // Turning the list into a set drops order and repeats. The comparison works both ways: a
    // declared mechanic that is absent fails, and so does a held one that is not declared.
    EXPECT_EQ(std::set<Chunk::MecType>(t->mecTypes.begin(), t->mecTypes.end()), held);
  }
}

// A loop holds the ball while the ball overlaps its trigger. A ball riding the wall of a loop
// scaled so wide that it lies outside the trigger leaves with no press, and counts another entry
// when it comes back. The margin is more than the physics lets the ball sink into the wall.
TEST(ShippedChunkTest, EveryLoopHoldsTheBallRidingItsWall) {
  GeneratedLevel built(4);
  const Player* ball = Player::InstanceOrNull();
  ASSERT_NE(ball, nullptr);
  const CircleCollider2D* ballShape = ball->gameObject().GetComponent<CircleCollider2D>();
  ASSERT_NE(ballShape, nullptr);
  const float ballRadius = ballShape->radius() * ball->transform().lossyScale().x;
  for (const ChunkTemplate* t : Chunk::GetAllFreeChunksPrefab(built.engine)) {
    GameObject* copy = built.engine.Instantiate(t->path, {100, 100});
    ASSERT_NE(copy, nullptr);
    for (const Loop* loop : copy->GetComponentsInChildren<Loop>(true)) {
      SCOPED_TRACE(t->name + " / " + loop->gameObject().name());
      const CircleCollider2D* trigger = loop->triggerColl.Get();
      const EdgeCollider2D* wall = loop->gameObject().GetComponentInChildren<EdgeCollider2D>(true);
      ASSERT_NE(trigger, nullptr);
      ASSERT_NE(wall, nullptr);
      float wallRadius = std::numeric_limits<float>::infinity();
      // The wall point nearest to the wall's own origin gives its inner radius. Starting from
      // infinity makes a wall without points fail the final check, since no reach exceeds it.
      for (Vec2 point : wall->points()) wallRadius = std::min(wallRadius, point.Length());
      // Distance of the ball's centre from the loop's when the ball presses against the wall from
      // inside. With a wall of radius 2 scaled by 1.5 and a ball of radius 0.5, that is 3 - 0.5 =
      // 2.5.
      const float riding = wallRadius * wall->transform().lossyScale().x - ballRadius;
      // The greatest centre distance at which the ball still overlaps the trigger. With the same
      // numbers, a trigger of radius 2 at scale 1 gives 2.5, which is not more than 2.51, so that
      // loop fails; a radius of 2.1 gives 2.6 and passes. The trigger may thus fall short of the
      // wall by almost the ball's diameter.
      const float reach = trigger->radius() * trigger->transform().lossyScale().x + ballRadius;
      EXPECT_GT(reach, riding + 0.01f);
    }
  }
}

}  // namespace
}  // namespace gyre
