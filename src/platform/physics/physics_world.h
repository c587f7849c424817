#pragma once
// The 2D physics world of one Engine (an EngineSystem; add one per Engine before building
// physics objects): Box2D underneath, components and events on top.
//
// Each physics step: colliders whose object was rescaled are rebuilt → scenery and kinematic
// bodies follow their Transforms (moved scenery turns into a kinematic Box2D body driven by
// velocity, so it pushes what it touches) → the world steps once, 8 velocity / 3 position
// iterations → dynamic and kinematic bodies write their pose to their Transforms → kinematic
// bodies are tested against scenery triggers (Box2D pairs nothing with a kinematic body but
// dynamic ones) → buffered events are delivered.
//
// Box2D moves a body at most b2_maxTranslation (2 units) per step, 100 units/s at 0.02 s. While
// a continuous (bullet) body would go further, the step is split into up to 8 equal sub-steps, so
// a ball at 200 units/s keeps its speed and is still swept against thin walls.
//
// Events: trigger enter/exit and collision enter/stay/exit per pair of colliders (a capsule or a
// chain touching in several places is one pair), in the order the solver found them; within a
// pair, the side created first hears first. Each side's receivers are every component of the
// collider's object and of its body's object when that differs, enabled or not (as content
// authored for Unity-class engines expects). Changes made from handlers (enable, disable,
// teleport, retype, destroy) take effect at once: game code never runs while Box2D is locked.
// Removing a collider (disable, deactivate, destroy, unsimulate its body) delivers its exits at
// once, inside the call that removed it; rebuilding one (resize, rescale, retype) does not: its
// contacts are found again in the next step, and only those that are not report exit then.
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
