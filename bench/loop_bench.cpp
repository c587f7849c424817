// The ball entering and leaving a loop in a level of n loops: every entry tells every loop (the
// reminder check), closes the wall, pulses the counter and wobbles the picture; every exit opens
// the wall and schedules the trigger's return. One iteration: a frame in, a frame out.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "audio/sound_man.h"
#include "mechanics/loop.h"
#include "mechanics/player.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace gyre {
namespace {

Loop* MakeLoop(Engine& engine, Vec2 at, const std::vector<Vec2>& ring) {
  GameObject* g = engine.CreateUnbuilt("Loop");
  g->SetTag("Loop");
  g->transform().SetPosition(at);
  auto* trigger = g->AddComponent<CircleCollider2D>();
  trigger->SetIsTrigger(true);
  trigger->SetRadius(1.4f);
  auto* wall = engine.CreateUnbuilt("Wall", &g->transform())->AddComponent<EdgeCollider2D>();
  wall->SetPoints(ring);
  wall->SetClosed(true);
  auto* sprite = engine.CreateUnbuilt("Picture", &g->transform())->AddComponent<SpriteRenderer>();
  GameObject* counter = engine.CreateUnbuilt("Counter", &g->transform());
  counter->AddComponent<RectTransform>();
  auto* loop = g->AddComponent<Loop>();
  loop->entradasNecessarias = 1000000;  // never satisfied: every entry counts and pulses
  loop->triggerColl = trigger;
  loop->spriteRender = sprite;
  loop->entradasNecessariasTxt = counter->AddComponent<Text>();
  engine.Build(g);
  return loop;
}

void BM_LoopEntryAndExit(benchmark::State& state) {
  ManualRealClock clock;
  MemoryStore store;
  Settings settings{.encryptionKey = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYX"};
  Engine engine{EngineOptions{.realClock = &clock, .store = &store, .settings = &settings}};
  engine.AddSystem(std::make_unique<PhysicsWorld>());
  std::vector<Vec2> ring;
  for (int i = 0; i < 48; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 48;
    ring.push_back({2 * std::cos(a), 2 * std::sin(a)});
  }
  engine.CreateObject("SoundMan")->AddComponent<SoundMan>();  // silent: no sources
  const auto n = static_cast<int>(state.range(0));
  std::vector<Loop*> loops;
  for (int i = 0; i < n; ++i)
    loops.push_back(MakeLoop(engine, {static_cast<float>(i % 20) * 8, static_cast<float>(i / 20) * 8}, ring));
  GameObject* g = engine.CreateUnbuilt("Ball");
  g->SetTag("Player");
  auto* body = g->AddComponent<Rigidbody2D>();
  body->SetGravityScale(0);
  g->AddComponent<CircleCollider2D>()->SetRadius(0.35f);
  g->AddComponent<Player>();
  engine.Build(g);
  engine.StepHeadless(clock);

  size_t next = 0;
  for (auto _ : state) {
    // Loops in turn, so each trigger has long been back when the ball returns.
    const Vec2 at = loops[next]->transform().position();
    next = (next + 1) % loops.size();
    body->SetPosition(at);
    engine.StepHeadless(clock);
    body->SetPosition(at + Vec2{0, 100});
    engine.StepHeadless(clock);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoopEntryAndExit)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gyre
