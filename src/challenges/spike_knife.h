#pragma once
// SpikeKnife: one knife of the knife challenge. Set up with a destination and a speed, it shows a
// warning line along its path, waits half a second, then flies there (easing in). A knife that
// hits the ball gives the challenge its time back (OnPlayerCollision) and freezes the game for
// 0.3 s of real time; it passes through the main loop with a sound.
//
// Scene content (the "Prefabs/SpikeKnife" template): the object tagged "SpikeBall" with a
// kinematic body, a trigger collider (the blade), a picture child and a world-space line child
// (hidden until the knife fires).
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace gyre {

class Collider2D;
class LineRenderer;
class PauseMenu;
class SpikeKnife;
class SpriteRenderer;

/// The knives' comings and goings, one set per engine (the challenge keeps count of the knives
/// alive through them).
struct SpikeKnifeEvents {
  static SpikeKnifeEvents& Of(Engine& engine) { return engine.State<SpikeKnifeEvents>(); }
  /// A knife was created.
  Event<SpikeKnife*> OnAwakeEvent;
  /// A knife is being destroyed.
  Event<SpikeKnife*> OnDestroyEvent;
};

class SpikeKnife : public Component {
 public:
  /// Seconds between firing and the start of the flight (the warning line's time).
  static constexpr float kFlightDelay = 0.5f;
  /// Seconds of real time the game stands still on a hit.
  static constexpr float kHitStopSeconds = 0.3f;
  /// Game seconds a knife lives on after reaching its destination.
  static constexpr float kLingerSeconds = 0.1f;

  /// Flight speed, units/s.
  float speed = 65;
  /// Warning time handed over by the spawner; the flight's timing does not read it.
  float timeAviso = 1;
  /// End point of the flight (world).
  Vec2 destination;
  /// The warning line along the flight path (a world-space two-point line).
  Ref<LineRenderer> line;
  /// The knife's picture.
  Ref<SpriteRenderer> spriteRender;
  /// The blade: a trigger collider.
  Ref<Collider2D> edgeColl;
  /// Raised when the knife hits the ball.
  Event<> OnPlayerCollision;

  /// Stores the flight and turns the picture along it (the blade points at the destination).
  void Setup(Vec2 destinationPoint, float warningTime, float flightSpeed);
  /// Shows the warning line, then flies to the destination after 0.5 s (ease in, game time).
  void Fire();
  /// The warning line grows and sweeps to the destination, then thins away.
  void LineAnimation();
  /// The hit-stop: the pause menu shut and the time scale 0 for 0.3 s of real time.
  Routine DamageAnim();

  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void EndHitStop();
  Ref<PauseMenu> gameMenu_;
  bool hitStopRunning_ = false;
};

}  // namespace gyre
