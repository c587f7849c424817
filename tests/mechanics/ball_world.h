#pragma once
// A headless engine with physics and input, and a ball built in code: an object tagged "Player"
// with a Rigidbody2D, a CircleCollider2D and the Player component.
#include <memory>
#include <string>

#include "mechanics/player.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input/input_system.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "support/test_key.h"

namespace gyre::testing {

struct BallWorld {
  ManualRealClock clock;
  MemoryStore store;
  Settings settings{.encryptionKey = kTestKey};
  Engine engine{EngineOptions{.realClock = &clock, .store = &store, .settings = &settings}};
  PhysicsWorld* world = nullptr;
  InputSystem* input = nullptr;

  explicit BallWorld(InputMap map = InputMap::Defaults()) {
    auto physics = std::make_unique<PhysicsWorld>();
    world = physics.get();
    engine.AddSystem(std::move(physics));
    auto in = std::make_unique<InputSystem>(std::move(map));
    input = in.get();
    engine.AddSystem(std::move(in));
  }

  /// A ball at `at` (radius 0.5, mass 1); `setUp` runs on the unbuilt object before creation.
  template <typename SetUp>
  Player* MakeBall(Vec2 at, SetUp setUp) {
    GameObject* g = engine.CreateUnbuilt("Ball");
    g->SetTag("Player");
    g->transform().SetPosition(at);
    auto* body = g->AddComponent<Rigidbody2D>();
    body->SetMass(1);
    g->AddComponent<CircleCollider2D>();
    auto* player = g->AddComponent<Player>();
    setUp(*g, *player);
    engine.Build(g);
    return player;
  }
  Player* MakeBall(Vec2 at = {}) {
    return MakeBall(at, [](GameObject&, Player&) {});
  }
  /// A plain scene object at `at`.
  GameObject* Marker(const std::string& name, Vec2 at) {
    GameObject* g = engine.CreateObject(name);
    g->transform().SetPosition(at);
    return g;
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.StepHeadless(clock);
  }
};

}  // namespace gyre::testing
