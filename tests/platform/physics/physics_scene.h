#pragma once
// A headless engine with a physics world and helpers that build bodies and colliders, shared by
// the physics tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/capsule_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/distance_joint2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace gyre::physics_test {

/// Writes every physics event its object receives into a shared journal as
/// "<receiver> <event> <other object>", and keeps the last collision.
struct EventJournal : Component {
  std::vector<std::string>* journal = nullptr;
  Collision2D lastEnter;
  std::vector<Collision2D> enters;
  int stays = 0;  ///< collision-stay calls, not journaled (one per step while touching)
  void Note(const char* what, const GameObject& other) {
    journal->push_back(gameObject().name() + " " + what + " " + other.name());
  }
  void OnTriggerEnter2D(Collider2D& other) override { Note("trigger-enter", other.gameObject()); }
  void OnTriggerExit2D(Collider2D& other) override { Note("trigger-exit", other.gameObject()); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    Note("collision-enter", *c.gameObject);
    lastEnter = c;
    enters.push_back(c);
  }
  void OnCollisionStay2D(const Collision2D&) override { ++stays; }
  void OnCollisionExit2D(const Collision2D& c) override { Note("collision-exit", *c.gameObject); }
};

/// Points of a regular polygon of `segments` sides round the origin, first point repeated last.
inline std::vector<Vec2> RingPoints(float radius, int segments) {
  std::vector<Vec2> p;
  for (int i = 0; i <= segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i % segments) / static_cast<float>(segments);
    p.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return p;
}

struct PhysicsScene : ::testing::Test {
  std::vector<std::string> journal;  // before the engine: its shutdown still reports exits
  ManualRealClock clock;
  Engine engine{EngineOptions{.realClock = &clock}};
  PhysicsWorld* world = nullptr;

  PhysicsScene() {
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    world = PhysicsWorld::Of(engine);
    engine.SetTargetFrameRate(50);  // one physics step per frame
  }

  /// Runs frames until `n` more physics steps have run.
  void Steps(int n) {
    const long long target = world->stepCount() + n;
    while (world->stepCount() < target) engine.StepHeadless(clock);
  }

  GameObject* Object(const std::string& name, Vec2 at = {}, Transform* parent = nullptr) {
    GameObject* g = engine.CreateObject(name, parent);
    g->transform().SetPosition(at);
    return g;
  }
  EventJournal* Journal(GameObject* g) {
    auto* j = g->AddComponent<EventJournal>();
    j->journal = &journal;
    return j;
  }
  /// A dynamic ball: radius `r`, mass `mass`, continuous collision.
  Rigidbody2D* Ball(const std::string& name, Vec2 at, float r = 0.5f, float mass = 1) {
    GameObject* g = Object(name, at);
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetMass(mass);
    rb->SetCollisionDetection(CollisionDetectionMode2D::Continuous);
    g->AddComponent<CircleCollider2D>()->SetRadius(r);
    return rb;
  }
  /// A static box of scenery centred at `at`.
  BoxCollider2D* Box(const std::string& name, Vec2 at, Vec2 size) {
    auto* box = Object(name, at)->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    return box;
  }
  CircleCollider2D* Trigger(const std::string& name, Vec2 at, float r) {
    auto* c = Object(name, at)->AddComponent<CircleCollider2D>();
    c->SetRadius(r);
    c->SetIsTrigger(true);
    return c;
  }
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

}  // namespace gyre::physics_test
