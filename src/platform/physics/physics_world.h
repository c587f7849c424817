#pragma once
// The 2D physics world of one Engine (an EngineSystem; add one per Engine before building
// physics objects): Box2D underneath, components and events on top.
//
// Each physics step: scenery and kinematic bodies follow their Transforms → the world steps once
// (8 velocity / 3 position iterations, sub-stepped while a continuous body would outrun Box2D's
// per-step travel limit) → dynamic bodies write their pose to their Transforms → buffered events
// are delivered: trigger enter/exit and collision enter/stay/exit, in the order the solver found
// them, to every component of the collider's object and of its body's object.
//
// Changes made from handlers (enable, disable, teleport, retype, destroy) take effect at once:
// the world is never locked while game code runs. Removing a collider (disable, deactivate,
// destroy, unsimulate its body) delivers its exits at once, inside the call that removed it.
#include <memory>

#include "platform/engine_system.h"
#include "platform/math.h"

namespace gyre {

class Engine;

class PhysicsWorld final : public EngineSystem {
 public:
  /// World gravity in units/s².
  static constexpr Vec2 kDefaultGravity{0, -9.81f};
  /// Approach speed (units/s) above which bouncy materials bounce; low so that small hops on a
  /// bouncy platform still bounce (Box2D's own default is 1).
  static constexpr float kBounceThreshold = 0.1f;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  PhysicsWorld();
  ~PhysicsWorld() override;

  /// The engine's physics world, or nullptr when none was added.
  static PhysicsWorld* Of(const Engine& engine);

  Vec2 gravity() const;
  void SetGravity(Vec2 g);
  /// Physics steps run so far.
  long long stepCount() const;

  void PhysicsStep(Engine& engine, float dt) override;

  /// Engine-internal state shared with the physics components (physics_world_impl.h).
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace gyre
