#pragma once
// Engine services that hook into the frame (physics, input, drawing, audio). See engine.h for
// where each hook runs.

namespace gyre {

class Engine;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Phase 1: poll input for this frame.
  virtual void BeginFrame(Engine&) {}
  /// Phase 2, once per physics step after every FixedUpdate: step the world, deliver its events.
  virtual void PhysicsStep(Engine&, float /*dt*/) {}
  /// Phase 7: draw and present.
  virtual void Draw(Engine&) {}
  /// After the deferred work of phase 9 (destroys, scene loads).
  virtual void EndFrame(Engine&) {}
};

}  // namespace gyre
