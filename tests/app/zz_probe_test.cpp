/*
 * Prints, for each catalogue level built by the procLevel scene, the names and positions of its
 * chunks after one headless frame. It asserts nothing, so the output is meant to be read.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "app/app_context.h"
#include "app/play_level.h"
#include "game/level_catalogue.h"
#include "levelgen/chunk.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/store.h"
#include "support/shipped_game.h"
namespace gyre {
TEST(Probe, Chunks) {
  ShippedGame& game = ShippedGame::Get();
  for (const LevelData* r : LEVEL::levelList()) {
    if (r->buildName != "procLevel") continue;
    MemoryStore store;
    ManualRealClock clock;
    Engine engine(EngineOptions{.realClock = &clock, .store = &store, .settings = &game.settings, .content = game.content.get()});
    AddHeadlessSystems(engine, game.settings);
    LEVEL::UnlockLevelNumber(r->levelNumber);
    std::string err; ChooseLevelToPlay(r->levelNumber, err);
    // The scene name is the same on each pass; the level chosen just before is what tells the
    // passes apart.
    engine.LoadSceneNow("procLevel");
    engine.StepHeadless(clock);
    std::printf("level %d:", r->levelNumber);
    for (Chunk* c : engine.FindObjectsOfType<Chunk>(true)) { Vec2 p = c->transform().position(); std::printf(" %s(%.1f,%.1f)", c->gameObject().name().c_str(), p.x, p.y); }
    std::printf("\n");
  }
}
}
