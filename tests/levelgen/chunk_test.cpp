/*
 * Checks level chunks from their template files up to a generated row of them. Small JSON prefabs
 * are written in memory and loaded through the real content library, so the catalogue, the placing
 * of copies and the manager work on known exits, directions and tracked objects. Draws come from
 * one shared random stream. Tests therefore seed it before drawing, and some compare its next
 * value to find out how many draws a call used.
 */
#include "levelgen/chunk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <string>

#include "app/app_context.h"
#include "camera/camera_tracked_obj.h"
#include "levelgen/chunk_catalogue.h"
#include "levelgen/proc_level_manager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/json_content.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "platform/transform.h"

namespace gyre {
namespace {

// A chunk template: a root Chunk with an exit child at `exit`, optionally an area child.
std::string ChunkFile(const std::string& name, const std::string& dir, const std::string& types, Vec2 exit,
                      bool area, int tracked = 1) {
  // The exit gets the highest number of the chunk, tracked - 1, and the loop below fills in 0 up
  // to tracked - 2. With tracked = 2 the exit has ordem 1 and T0 has ordem 0.
  std::string children = R"({"name": "Exit", "position": [)" + std::to_string(exit.x) + ", " + std::to_string(exit.y) +
                         R"(], "components": [{"type": "CameraTrackedObj", "fields": {"ordem": )" +
                         std::to_string(tracked - 1) + "}}]}";
  for (int i = 0; i + 1 < tracked; ++i)
    children += R"(, {"name": "T)" + std::to_string(i) +
                R"(", "components": [{"type": "CameraTrackedObj", "fields": {"ordem": )" + std::to_string(i) + "}}]}";
  // The collider is disabled, so it serves only as a marked rectangle, 2 wide and 4 high, centred
  // at (20, -10) from the chunk's origin.
  if (area)
    children += R"(, {"name": "Area", "position": [20, -10], "components": [{"type": "BoxCollider2D", "enabled": false,
                "fields": {"isTrigger": true, "size": [2, 4]}}]})";
  // References name their object by its path from the root, so the chunk's name appears again in
  // the links to the exit and the area.
  return R"({"name": ")" + name + R"(", "objects": [{"name": ")" + name +
         R"(", "components": [{"type": "Chunk", "fields": {"dir": ")" + dir + R"(", "mecTypes": [)" + types +
         R"(], "lastElement": {"ref": ")" + name + R"(/Exit"})" +
         (area ? R"(, "nextChunkArea": {"ref": ")" + name + R"(/Area", "component": "BoxCollider2D"})" : "") +
         R"(}}], "children": [)" + children + "]}]}";
}

// An engine on in-memory files. It is declared last and so destroyed first, before the store and
// content it points to.
struct ChunkWorld {
  ComponentRegistry registry;
  std::unique_ptr<JsonContentLibrary> content;
  MemoryStore store;
  std::unique_ptr<Engine> engine;

  explicit ChunkWorld(std::map<std::string, std::string> files) {
    RegisterAllComponents(registry);
    // An index without scenes is added to every file set, since these tests place prefabs and load
    // no scene.
    files["index.json"] = R"({"scenes": []})";
    content = std::make_unique<JsonContentLibrary>(std::make_unique<MemoryContentFiles>(std::move(files)), registry);
    engine = std::make_unique<Engine>(EngineOptions{.store = &store, .content = content.get()});
  }
  Chunk* Place(const std::string& path, Vec2 at = {}) {
    GameObject* g = engine->Instantiate(path, at);
    // Null stands for a prefab that could not be placed as well as for one without a Chunk on its
    // root.
    return g ? g->GetComponent<Chunk>() : nullptr;
  }
};

// One template for each of UP, RIGHT and DOWN. Only Chunk (1) has cannons and an area, and only
// Chunk (10) has two tracked objects. Closing lies outside FreeChunks, so the catalogue does not
// list it.
std::map<std::string, std::string> ThreeChunks() {
  return {{"prefabs/FreeChunks/Chunk (2).json", ChunkFile("Chunk (2)", "UP", R"("LOOPS")", {5, 2}, false)},
          {"prefabs/FreeChunks/Chunk (10).json", ChunkFile("Chunk (10)", "RIGHT", R"("LOOPS")", {7, -3}, false, 2)},
          {"prefabs/FreeChunks/Chunk (1).json",
           ChunkFile("Chunk (1)", "DOWN", R"("LOOPS", "CANNONS")", {3, -7}, true)},
          {"prefabs/Closing.json", ChunkFile("Closing", "RIGHT", R"("LOOPS")", {0, 0}, false)}};
}

TEST(ChunkCatalogueTest, ReadsTheFolderInLoaderOrderWithoutBuildingAndFindsTemplatesByNumber) {
  ChunkWorld world(ThreeChunks());
  // Counted before the catalogue is first read; the same count afterwards proves that templates
  // are read as data, without placing any objects.
  const size_t objects = world.engine->ObjectCount();
  const auto& all = Chunk::GetAllFreeChunksPrefab(*world.engine);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->name, "Chunk (1)");  // "Chunk (1)" < "Chunk (10)" < "Chunk (2)"
  EXPECT_EQ(all[1]->name, "Chunk (10)");
  EXPECT_EQ(all[2]->name, "Chunk (2)");
  EXPECT_EQ(all[0]->dir, Chunk::Dir::DOWN);
  EXPECT_TRUE(all[0]->Has(Chunk::MecType::CANNONS));
  EXPECT_EQ(world.engine->ObjectCount(), objects);
  // Lookup by number returns the same template object as the list, so pointers from the two can be
  // compared. An unused number such as 3 gives null.
  EXPECT_EQ(Chunk::GetChunkByChunkNumber(*world.engine, 10), all[1]);
  EXPECT_EQ(Chunk::GetChunkByChunkNumber(*world.engine, 3), nullptr);
  // The second accessor reads the same catalogue, not a new one.
  EXPECT_EQ(&Chunk::GetAllFreeChunksPrefab(*world.engine), &all);
}

TEST(ChunkCatalogueTest, ANameWithoutANumberStaysInTheListButNotInTheNumberMap) {
  auto files = ThreeChunks();
  files["prefabs/FreeChunks/Chunk (x).json"] = ChunkFile("Chunk (x)", "UP", "", {1, 1}, false);
  // Capturing starts before the catalogue is first read, because the error is logged while the
  // names are being parsed.
  LogCapture log;
  ChunkWorld world(files);
  EXPECT_EQ(Chunk::GetAllFreeChunksPrefab(*world.engine).size(), 4u);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Provavelmente um erro no int parse aqui..."));
}

// The number is what stands in the brackets, with or without a (Clone) suffix. Zero is a valid
// number, so failure has to be told from the return value and not from n.
TEST(ChunkCatalogueTest, NumbersComeFromTemplateAndCopyNames) {
  const struct {
    const char* name;
    bool ok;
    int number;
  } cases[] = {{"Chunk (12)", true, 12}, {"Chunk (12)(Clone)", true, 12}, {"Chunk ()", false, 0},
               {"Chunk (a)", false, 0},  {"LastLoopChunk", false, 0},  {"Chunk (0)", true, 0}};
  for (const auto& c : cases) {
    int n = -1;
    EXPECT_EQ(ChunkCatalogue::NumberOf(c.name, n), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(n, c.number) << c.name;
    }
  }
}

TEST(ChunkTest, FollowersOfEachDirection) {
  ChunkWorld world(ThreeChunks());
  Chunk* up = world.Place("Prefabs/FreeChunks/Chunk (2)");
  Chunk* right = world.Place("Prefabs/FreeChunks/Chunk (10)");
  Chunk* down = world.Place("Prefabs/FreeChunks/Chunk (1)");
  const struct {
    Chunk* chunk;
    std::set<Chunk::Dir> allowed;
  } cases[] = {{up, {Chunk::Dir::UP, Chunk::Dir::RIGHT}},
               {down, {Chunk::Dir::DOWN, Chunk::Dir::RIGHT}},
               {right, {Chunk::Dir::RIGHT, Chunk::Dir::UP, Chunk::Dir::DOWN}}};
  SharedRandom::InitState(5);
  for (const auto& c : cases) {
    std::set<Chunk::Dir> seen;
    // With 200 draws each allowed direction is all but certain to turn up. Comparing whole sets
    // then checks both sides: nothing allowed is missing and nothing else appears.
    for (int i = 0; i < 200; ++i) seen.insert(c.chunk->GetRandomAllowedDir());
    EXPECT_EQ(seen, c.allowed) << c.chunk->gameObject().name();
  }
  LogCapture log;
  // No template here points LEFT, so the value is forced onto a placed copy. It must be reported
  // and still give a usable direction.
  right->dir = Chunk::Dir::LEFT;
  const Chunk::Dir d = right->GetRandomAllowedDir();
  EXPECT_TRUE(d == Chunk::Dir::UP || d == Chunk::Dir::DOWN);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Chunk (10)(Clone) left?"));
}

TEST(ChunkTest, NextOriginLiesNineToThirteenUnitsFromTheExitInTheAllowedQuadrant) {
  ChunkWorld world(ThreeChunks());
  Chunk* right = world.Place("Prefabs/FreeChunks/Chunk (10)", {1, 1});
  // The chunk stands at (1, 1) and its exit at (7, -3) from there, which makes (8, -2) in the
  // world.
  const Vec2 exit{8, -2};
  const struct {
    Chunk::Dir next;
    int signX, signY;  // 0: any
  } cases[] = {{Chunk::Dir::UP, 1, 1}, {Chunk::Dir::DOWN, 1, -1}, {Chunk::Dir::RIGHT, 0, 0}};
  SharedRandom::InitState(9);
  for (const auto& c : cases) {
    bool leftSeen = false;
    for (int i = 0; i < 300; ++i) {
      const Vec2 v = right->GetValidPositionForNextChunk(c.next) - exit;
      EXPECT_GE(v.Length(), 9 - 1e-3f);
      EXPECT_LE(v.Length(), 13 + 1e-3f);
      if (c.signX) {
        // Multiplying by the wanted sign lets one comparison serve both sides: for DOWN, a y of -5
        // times -1 is 5, which passes.
        EXPECT_GE(v.x * static_cast<float>(c.signX), 0);
      }
      if (c.signY) {
        EXPECT_GE(v.y * static_cast<float>(c.signY), 0);
      }
      leftSeen = leftSeen || v.x < 0;
    }
    // Same-direction followers may start anywhere round the exit, behind it too.
    EXPECT_EQ(leftSeen, c.next == Chunk::Dir::RIGHT);
  }
}

// The chunk at (2, 0) puts the area's centre at (22, -10). Half its size is 1 by 2, which gives x
// from 21 to 23 and y from -12 to -8.
TEST(ChunkTest, AnAreaTakesTheNextOriginInsideItWithThreeDraws) {
  ChunkWorld world(ThreeChunks());
  Chunk* down = world.Place("Prefabs/FreeChunks/Chunk (1)", {2, 0});
  SharedRandom::InitState(3);
  for (int i = 0; i < 100; ++i) {
    const Vec2 p = down->GetValidPositionForNextChunk(Chunk::Dir::RIGHT);
    EXPECT_GE(p.x, 21);
    EXPECT_LE(p.x, 23);
    EXPECT_GE(p.y, -12);
    EXPECT_LE(p.y, -8);
  }
  SharedRandom::InitState(3);
  (void)down->GetValidPositionForNextChunk(Chunk::Dir::RIGHT);
  // Taken after one call from seed 3, and compared below with the fourth value of the same stream,
  // which proves that the call used three. Another number of draws would shift all later ones and
  // change the level made from a seed.
  const std::uint32_t after = SharedRandom::Next();
  SharedRandom::InitState(3);
  for (int i = 0; i < 3; ++i) (void)SharedRandom::Next();
  EXPECT_EQ(SharedRandom::Next(), after);
}

TEST(ProcLevelManagerTest, MissingDirectionFallsBackToTheFirstTemplateWithoutADraw) {
  ChunkWorld world(ThreeChunks());
  GameObject* host = world.engine->CreateObject("Maker");
  auto* maker = host->AddComponent<ProcLevelManager>();
  const auto& all = Chunk::GetAllFreeChunksPrefab(*world.engine);
  // The pool holds only the UP template, so a request for RIGHT cannot be met. The fallback is the
  // first of the whole catalogue, which is not even in this pool.
  const std::vector<const ChunkTemplate*> onlyUp = {all[2]};
  LogCapture log;
  SharedRandom::InitState(1);
  const ChunkTemplate* t = maker->GetRandomChunkByTypeAndDir(Chunk::MecType::LOOPS, Chunk::Dir::RIGHT, onlyUp);
  EXPECT_EQ(t, all[0]);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Nenhuma Chunk Encontrada! Estava procurando TYPE: LOOPS DIR: RIGHT"));
  // If the failed search had drawn a number, this would be the second value of seed 1 and not the
  // first.
  const std::uint32_t next = SharedRandom::Next();
  SharedRandom::InitState(1);
  EXPECT_EQ(SharedRandom::Next(), next);
}

TEST(ProcLevelManagerTest, ThreeChunksTrackedObjectsNumberedOnAndALeftRequestReplaced) {
  ChunkWorld world(ThreeChunks());
  GameObject* host = world.engine->CreateObject("Maker");
  auto* maker = host->AddComponent<ProcLevelManager>();
  maker->lastLoopChunk = TemplateRef{"Prefabs/Closing"};
  const auto& all = Chunk::GetAllFreeChunksPrefab(*world.engine);
  SharedRandom::InitState(4);
  maker->GenerateFromPool(all);
  const auto chunks = world.engine->FindObjectsOfType<Chunk>(true);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0]->gameObject().name(), "Chunk (10)(Clone)");  // the only RIGHT template opens
  EXPECT_EQ(chunks[2]->gameObject().name(), "Closing(Clone)");
  std::vector<int> order;
  // Objects are not found in the order of their numbers, so the list is sorted first. Matching
  // each number to its index then rules out gaps and repeats across chunks: with four tracked
  // objects the numbers are 0 to 3, and the manager remembers 3.
  for (const CameraTrackedObj* t : world.engine->FindObjectsOfType<CameraTrackedObj>(true)) order.push_back(t->ordem);
  std::sort(order.begin(), order.end());
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(i));
  EXPECT_EQ(maker->lastCamTrackedObjOrdem, static_cast<int>(order.size()) - 1);

  LogCapture log;
  // No template points LEFT, yet this must not end as a failed search: the request is reported and
  // another direction is used.
  const ChunkTemplate* t = maker->GetRandomChunkByTypeAndDir(Chunk::MecType::LOOPS, Chunk::Dir::LEFT, all);
  EXPECT_NE(t, nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Estava buscando: LEFT"));
}

}  // namespace
}  // namespace gyre
