#include "levelgen/proc_level_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/game_registry.h"
#include "app/play_level.h"
#include "camera/camera_tracked_obj.h"
#include "core/level_catalogue.h"
#include "levelgen/chunk.h"
#include "mechanics/loop.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/store.h"
#include "support/shipped_game.h"

namespace gyre {
namespace {

struct Placed {
  std::string name;
  Vec2 position;
};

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
    {14, {{"Chunk (7)(Clone)", {0.000f, 0.000f}}, {"Chunk (50)(Clone)", {18.192f, -12.066f}}, {"LastLoopChunk(Clone)", {34.552f, -28.996f}}}},
    {15, {{"Chunk (0)(Clone)", {0.000f, 0.000f}}, {"Chunk (2)(Clone)", {13.408f, -10.192f}}, {"LastLoopChunk(Clone)", {25.164f, -15.372f}}}},
    {17, {{"Chunk (16)(Clone)", {0.000f, 0.000f}}, {"Chunk (50)(Clone)", {17.283f, -12.064f}}, {"LastLoopChunk(Clone)", {33.310f, -28.833f}}}},
    {18, {{"Chunk (23)(Clone)", {0.000f, 0.000f}}, {"Chunk (50)(Clone)", {17.300f, -11.273f}}, {"LastLoopChunk(Clone)", {33.000f, -27.480f}}}},
    {26, {{"Chunk (1)(Clone)", {0.000f, 0.000f}}, {"Chunk (12)(Clone)", {18.291f, -12.489f}}, {"LastLoopChunk(Clone)", {33.604f, -28.528f}}}},
    {31, {{"Chunk (23)(Clone)", {0.000f, 0.000f}}, {"Chunk (3)(Clone)", {16.002f, -11.111f}}, {"LastLoopChunk(Clone)", {30.730f, -31.098f}}}},
    {34, {{"Chunk (7)(Clone)", {0.000f, 0.000f}}, {"Chunk (2)(Clone)", {17.032f, -12.602f}}, {"LastLoopChunk(Clone)", {29.529f, -17.869f}}}},
    {35, {{"Chunk (0)(Clone)", {0.000f, 0.000f}}, {"Chunk (9)(Clone)", {13.056f, -10.093f}}, {"LastLoopChunk(Clone)", {30.500f, -13.880f}}}},
    {36, {{"Chunk (10)(Clone)", {0.000f, 0.000f}}, {"Chunk (15)(Clone)", {17.556f, -12.821f}}, {"LastLoopChunk(Clone)", {33.759f, -16.376f}}}},
    {37, {{"Chunk (10)(Clone)", {0.000f, 0.000f}}, {"Chunk (18)(Clone)", {17.400f, -12.749f}}, {"LastLoopChunk(Clone)", {35.860f, -31.916f}}}},
    {49, {{"Chunk (16)(Clone)", {0.000f, 0.000f}}, {"Chunk (15)(Clone)", {17.347f, -12.367f}}, {"LastLoopChunk(Clone)", {34.184f, -16.277f}}}},
    {50, {{"Chunk (13)(Clone)", {0.000f, 0.000f}}, {"Chunk (15)(Clone)", {19.884f, -15.223f}}, {"LastLoopChunk(Clone)", {37.262f, -18.964f}}}},
    {59, {{"Chunk (19)(Clone)", {0.000f, 0.000f}}, {"Chunk (15)(Clone)", {23.907f, -19.908f}}, {"LastLoopChunk(Clone)", {40.600f, -23.262f}}}},
    {64, {{"Chunk (4)(Clone)", {0.000f, 0.000f}}, {"Chunk (14)(Clone)", {19.297f, -15.741f}}, {"LastLoopChunk(Clone)", {37.663f, -39.250f}}}},
    {68, {{"Chunk (1)(Clone)", {0.000f, 0.000f}}, {"Chunk (2)(Clone)", {17.456f, -12.051f}}, {"LastLoopChunk(Clone)", {29.113f, -17.666f}}}},
    {71, {{"Chunk (1)(Clone)", {0.000f, 0.000f}}, {"Chunk (50)(Clone)", {17.245f, -12.941f}}, {"LastLoopChunk(Clone)", {33.486f, -29.848f}}}},
    {72, {{"Chunk (5)(Clone)", {0.000f, 0.000f}}, {"Chunk (50)(Clone)", {17.250f, -12.854f}}, {"LastLoopChunk(Clone)", {32.336f, -29.435f}}}},
    {74, {{"Chunk (7)(Clone)", {0.000f, 0.000f}}, {"Chunk (15)(Clone)", {17.863f, -12.371f}}, {"LastLoopChunk(Clone)", {34.661f, -15.770f}}}},
    {78, {{"Chunk (11)(Clone)", {0.000f, 0.000f}}, {"Chunk (1)(Clone)", {19.850f, -15.554f}}, {"LastLoopChunk(Clone)", {37.193f, -28.022f}}}},
    {80, {{"Chunk (7)(Clone)", {0.000f, 0.000f}}, {"Chunk (6)(Clone)", {17.357f, -12.390f}}, {"LastLoopChunk(Clone)", {28.820f, -17.284f}}}},
    {82, {{"Chunk (0)(Clone)", {0.000f, 0.000f}}, {"Chunk (14)(Clone)", {13.721f, -10.343f}}, {"LastLoopChunk(Clone)", {32.438f, -33.548f}}}},
    {83, {{"Chunk (7)(Clone)", {0.000f, 0.000f}}, {"Chunk (3)(Clone)", {18.193f, -12.578f}}, {"LastLoopChunk(Clone)", {33.071f, -32.420f}}}},
    {88, {{"Chunk (11)(Clone)", {0.000f, 0.000f}}, {"Chunk (3)(Clone)", {20.716f, -15.652f}}, {"LastLoopChunk(Clone)", {34.943f, -35.200f}}}},
    {90, {{"Chunk (5)(Clone)", {0.000f, 0.000f}}, {"Chunk (3)(Clone)", {17.044f, -12.305f}}, {"LastLoopChunk(Clone)", {32.162f, -32.227f}}}},
    {92, {{"Chunk (17)(Clone)", {0.000f, 0.000f}}, {"Chunk (13)(Clone)", {11.267f, -12.928f}}, {"LastLoopChunk(Clone)", {30.934f, -28.871f}}}},
    {94, {{"Chunk (21)(Clone)", {0.000f, 0.000f}}, {"Chunk (1)(Clone)", {17.648f, -12.285f}}, {"LastLoopChunk(Clone)", {34.719f, -24.930f}}}},
    {96, {{"Chunk (1)(Clone)", {0.000f, 0.000f}}, {"Chunk (2)(Clone)", {18.157f, -12.855f}}, {"LastLoopChunk(Clone)", {29.581f, -18.445f}}}},
    {98, {{"Chunk (0)(Clone)", {0.000f, 0.000f}}, {"Chunk (17)(Clone)", {13.927f, -10.541f}}, {"LastLoopChunk(Clone)", {25.327f, -22.928f}}}},
    {100, {{"Chunk (13)(Clone)", {0.000f, 0.000f}}, {"Chunk (15)(Clone)", {20.184f, -15.888f}}, {"LastLoopChunk(Clone)", {37.030f, -19.584f}}}},
    {102, {{"Chunk (21)(Clone)", {0.000f, 0.000f}}, {"Chunk (2)(Clone)", {18.356f, -12.959f}}, {"LastLoopChunk(Clone)", {29.770f, -18.705f}}}},
    {104, {{"Chunk (21)(Clone)", {0.000f, 0.000f}}, {"Chunk (9)(Clone)", {17.026f, -12.875f}}, {"LastLoopChunk(Clone)", {34.418f, -16.166f}}}},
    {106, {{"Chunk (10)(Clone)", {0.000f, 0.000f}}, {"Chunk (2)(Clone)", {17.176f, -12.784f}}, {"LastLoopChunk(Clone)", {28.230f, -18.239f}}}},
    {108, {{"Chunk (0)(Clone)", {0.000f, 0.000f}}, {"Chunk (3)(Clone)", {13.178f, -10.749f}}, {"LastLoopChunk(Clone)", {27.237f, -30.240f}}}},
    {110, {{"Chunk (17)(Clone)", {0.000f, 0.000f}}, {"Chunk (8)(Clone)", {12.484f, -12.817f}}, {"LastLoopChunk(Clone)", {27.462f, -32.756f}}}},
    {111, {{"Chunk (1)(Clone)", {0.000f, 0.000f}}, {"Chunk (20)(Clone)", {17.367f, -12.613f}}, {"LastLoopChunk(Clone)", {34.334f, -16.027f}}}},
    {112, {{"Chunk (23)(Clone)", {0.000f, 0.000f}}, {"Chunk (6)(Clone)", {17.391f, -11.539f}}, {"LastLoopChunk(Clone)", {28.885f, -15.757f}}}},
    {113, {{"Chunk (19)(Clone)", {0.000f, 0.000f}}, {"Chunk (2)(Clone)", {23.352f, -19.137f}}, {"LastLoopChunk(Clone)", {34.594f, -24.188f}}}},
};

// Builds a generated level the way choosing it on the level map does, one frame in.
struct GeneratedLevel {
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
  LogCapture log;
  GeneratedLevel built(want.level);
  const std::vector<Placed> got = built.Chunks();
  ASSERT_EQ(got.size(), want.chunks.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].name, want.chunks[i].name) << "chunk " << i;
    EXPECT_NEAR(got[i].position.x, want.chunks[i].position.x, 1e-3) << "chunk " << i;
    EXPECT_NEAR(got[i].position.y, want.chunks[i].position.y, 1e-3) << "chunk " << i;
  }
  EXPECT_TRUE(log.Contains("GenerateLevel " + std::to_string(want.level) + ". SEED = " +
                           std::to_string(LEVEL::GetLevelData(want.level).seed)));
  EXPECT_FALSE(log.Contains("Nenhuma Chunk Encontrada"));
}

TEST_P(GoldenLevelTest, TrackedObjectsAreNumberedOnFromChunkToChunk) {
  GeneratedLevel built(GetParam().level);
  std::vector<int> order;
  for (const CameraTrackedObj* t : built.engine.FindObjectsOfType<CameraTrackedObj>(true)) order.push_back(t->ordem);
  // Creation order is placement order: 0, 1, … with no gap or repeat.
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(i));
  const auto loops = built.engine.FindObjectsOfType<Loop>(true);
  EXPECT_EQ(std::count_if(loops.begin(), loops.end(), [](const Loop* l) { return l->isLastLoop; }), 1);
}

INSTANTIATE_TEST_SUITE_P(Campaign, GoldenLevelTest, ::testing::ValuesIn(kGolden),
                         [](const ::testing::TestParamInfo<Golden>& info) {
                           return "level" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace gyre
