// Cost of the ball: one frame with the loop drive and the fall check, and the encrypted
// counters (each read decrypts the stored text; the HUD and panels read them on events).
#include <benchmark/benchmark.h>

#include <memory>

#include "mechanics/loop.h"
#include "mechanics/player.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/settings.h"
#include "platform/store.h"

namespace gyre {
namespace {

constexpr const char* kKey = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYX";

struct Ball {
  ManualRealClock clock;
  MemoryStore store;
  Settings settings{.encryptionKey = kKey};
  Engine engine{EngineOptions{.realClock = &clock, .store = &store, .settings = &settings}};
  Player* player = nullptr;

  Ball() {
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    GameObject* g = engine.CreateUnbuilt("Ball");
    g->SetTag("Player");
    g->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    g->AddComponent<CircleCollider2D>();
    player = g->AddComponent<Player>();
    player->force = 1;
    engine.Build(g);
  }
};

void BM_BallFrameInALoop(benchmark::State& state) {
  Ball b;
  b.player->SetCurrentLoop(b.engine.CreateUnbuilt("Loop")->AddComponent<Loop>());
  b.player->SetVelocity({1, 0});
  for (auto _ : state) {
    // Keep the speed bounded so every frame does the same work.
    if (b.player->rb->velocity().Length() > 50) b.player->SetVelocity({1, 0});
    b.engine.StepHeadless(b.clock);
  }
}
BENCHMARK(BM_BallFrameInALoop);

void BM_TotalScoreRead(benchmark::State& state) {
  Ball b;
  Player::SetTotalScore(b.engine, 123456);
  for (auto _ : state) benchmark::DoNotOptimize(Player::TotalScore(b.engine));
}
BENCHMARK(BM_TotalScoreRead);

void BM_TotalScoreWrite(benchmark::State& state) {
  Ball b;
  int v = 0;
  for (auto _ : state) Player::SetTotalScore(b.engine, ++v);
}
BENCHMARK(BM_TotalScoreWrite);

}  // namespace
}  // namespace gyre
