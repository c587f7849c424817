// One physics step of a level-sized scene: the ball racing inside a loop, 200 loop walls
// (closed rings of 48 segments, all but three disabled as in play) and 50 triggers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace gyre {
namespace {

// Points at equal angles, counterclockwise from (radius, 0). The first is not repeated at the end,
// so the caller has to close the outline. 48 segments put them 7.5 degrees apart.
std::vector<Vec2> Ring(float radius, int segments) {
  std::vector<Vec2> p;
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    p.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return p;
}

void BM_PhysicsStepLevel(benchmark::State& state) {
  ManualRealClock clock;
  Engine engine{EngineOptions{.realClock = &clock}};
  engine.AddSystem(std::make_unique<PhysicsWorld>());
  PhysicsWorld& world = *PhysicsWorld::Of(engine);
  const std::vector<Vec2> ring = Ring(3, 48);
  for (int i = 0; i < 200; ++i) {
    GameObject* loop = engine.CreateObject("Loop");
    loop->SetTag("Loop");
    // Rows of 20 at a spacing of 10: loop 0 is at the origin, loop 199 at (190, 90). Rings of
    // radius 3 leave a gap of 4 between neighbours.
    loop->transform().SetPosition({static_cast<float>(i % 20) * 10, static_cast<float>(i / 20) * 10});
    auto* wall = loop->AddComponent<EdgeCollider2D>();
    wall->SetPoints(ring);
    wall->SetClosed(true);
    if (i >= 3) wall->SetEnabled(false);
    if (i < 50) {
      auto* trigger = loop->AddComponent<CircleCollider2D>();
      trigger->SetRadius(2.5f);
      trigger->SetIsTrigger(true);
    }
  }
  GameObject* ballObject = engine.CreateObject("Player");
  ballObject->SetTag("Player");
  // Inside loop 0, whose wall stays enabled: 2 below the centre and 0.5 in radius, the ball
  // overlaps the 2.5 trigger and is still clear of the wall at 3.
  ballObject->transform().SetPosition({0, -2});
  auto* ball = ballObject->AddComponent<Rigidbody2D>();
  ball->SetCollisionDetection(CollisionDetectionMode2D::Continuous);
  ballObject->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  ball->SetVelocity({9, 0});
  for (int i = 0; i < 50; ++i) world.PhysicsStep(engine, 0.02f);  // settle: contacts and trigger inside
  for (auto _ : state) {
    world.PhysicsStep(engine, 0.02f);
    // The length is squared, so 25 means a speed of 5. A slower ball is sent on in its own
    // direction at 9 with a slight push up, so that it does not come to rest and make later steps
    // cheaper.
    if (ball->velocity().SqrLength() < 25) ball->SetVelocity(ball->velocity().Normalized() * 9 + Vec2{0, 0.1f});
  }
  benchmark::DoNotOptimize(ball->position());
}
BENCHMARK(BM_PhysicsStepLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gyre
