#pragma once
// A BallWorld with the press source, and builders for the objects the mechanics' tests share.
#include <string>

#include "mechanics/ball_world.h"
#include "mechanics/player_input.h"
#include "platform/input/input_schedule.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/render/sprite_renderer.h"

namespace gyre::testing {

struct MechanicsWorld : BallWorld {
  PlayerInput* playerInput = nullptr;

  MechanicsWorld() { playerInput = engine.CreateObject("Input")->AddComponent<PlayerInput>(); }

  /// A ball at `at` with its gravity scale.
  Player* Ball(Vec2 at, float gravityScale = 0, float mass = 1) {
    return MakeBall(at, [&](GameObject& g, Player&) {
      auto* body = g.GetComponent<Rigidbody2D>();
      body->SetGravityScale(gravityScale);
      body->SetMass(mass);
    });
  }
  /// An unbuilt object at `at` (under `parent` when given).
  GameObject* Unbuilt(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
    GameObject* g = engine.CreateUnbuilt(name, parent ? &parent->transform() : nullptr);
    g->transform().SetPosition(at);
    return g;
  }
  /// A circle trigger of `radius` on `g`.
  static CircleCollider2D* Trigger(GameObject& g, float radius) {
    auto* c = g.AddComponent<CircleCollider2D>();
    c->SetIsTrigger(true);
    c->SetRadius(radius);
    return c;
  }
  static SpriteRenderer* Picture(GameObject& g) { return g.AddComponent<SpriteRenderer>(); }

  long long Frame() const { return engine.time().frameCount; }
  /// Presses Fire1 on the next frame and releases it `hold` frames later.
  void Press(int hold = 3) { PressAt(Frame() + 1, hold); }
  void PressAt(long long at, int hold) {
    InputSchedule s;
    s.Press(at, "Fire1");
    s.Release(at + hold, "Fire1");
    input->SetSchedule(s);
  }
  /// Runs until `done` holds or `limit` frames passed; true when it held.
  template <typename Pred>
  bool RunUntil(Pred done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames();
    }
    return done();
  }
};

}  // namespace gyre::testing
