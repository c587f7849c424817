#pragma once
// Rain around the ball: the spawner drops a raindrop above the ball now and then, each drop
// falls fast with a short trail and goes once it has fallen well out of view.
#include <string>

#include "platform/component.h"
#include "platform/registry.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace gyre {

class TrailRenderer;

class RainParticle : public Component {
 public:
  /// Distance a drop falls before it goes (spawned 30 units above the ball, so far below it).
  static constexpr float kFallDistance = 90;

  Ref<TrailRenderer> trail;
  /// Units per second along its own down axis.
  float speed = 100;

  /// Local scale (size, size) and a trail six times as wide.
  void SetSize(float size);
  /// Switches the trail on after `startDelay` seconds of game time, off `secs` later.
  Routine EmitInterval(float startDelay, float secs);
  void EmitForSecs(float startDelay, float secs) { StartCoroutine(EmitInterval(startDelay, secs)); }

  float fallen() const { return fallen_; }

  void Awake() override;
  void Update() override;

 private:
  float fallen_ = 0;
};

class RainSpawner : public Component {
 public:
  /// The ball (tag "Player"), taken on the first frame.
  Ref<GameObject> p;
  bool ativo = true;
  float timeToSpawn = 0.05f;
  /// Chance of a drop on each spawn tick, 0 to 1.
  float spawnChance = 0.5f;
  /// Template of a raindrop ("Prefabs/RainParticle").
  TemplateRef rainParticlePF;
  float timer = 0;
  /// The last chance draw.
  float r = 0;

  /// Chance draws made so far, and drops spawned (tests and benchmarks).
  int draws() const { return draws_; }
  int spawned() const { return spawned_; }

  void Start() override;
  void Update() override;

 private:
  void Spawn();
  int draws_ = 0, spawned_ = 0;
};

}  // namespace gyre
