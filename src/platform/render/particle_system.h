#pragma once
// Small soft particles simulated in game time: emitted from a circle around the object at a rate
// and in bursts, moving under gravity and the global wind, fading and shrinking over their life.
// Each system draws from its own generator so particles never disturb the game's random sequence.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/texture_cache.h"

namespace gyre {

class ParticleSystem : public Renderer2D {
 public:
  /// Starts playing when enabled.
  bool playOnAwake = true;
  /// Keeps emitting after `duration`; otherwise emission stops then (particles live on).
  bool looping = true;
  /// Seconds of one emission cycle.
  float duration = 5;
  /// Whether the rate and the bursts emit (particles alive keep moving either way).
  bool emissionEnabled = true;
  /// Particles per second of game time.
  float rateOverTime = 10;
  /// Particles emitted at once at the start of each cycle.
  int burstCount = 0;
  /// Seconds a particle lives, and its speed (units/s), size (world units) and colour at birth.
  float startLifetime = 1, startSpeed = 2, startSize = 0.15f;
  Color startColor{1, 1, 1, 1};
  /// Colour over the lifetime: from startColor to startColor × endColor.
  Color endColor{1, 1, 1, 0};
  /// Size at the end of life as a multiple of the start size.
  float endSizeMultiplier = 1;
  /// Radius of the circular emitter, world units; particles fly outward from its centre.
  float shapeRadius = 0.5f;
  /// Multiple of the world gravity (0, −9.81) applied to the particles.
  float gravityModifier = 0;
  /// Multiple of the global wind applied to the particles.
  float externalForcesMultiplier = 1;
  /// Particles move in world space (they stay behind a moving emitter) or with the object.
  bool worldSpace = true;
  int maxParticles = 1000;
  /// Picture of a particle; drawn as a soft disc when it cannot be loaded.
  std::string sprite = "Textures/particle";
  /// Seed of this system's generator; 0 derives one from the object's name.
  int randomSeed = 0;

  /// The wind (units/s², world) every system feels, times its externalForcesMultiplier. One value
  /// for the whole process, as wind zones are global; zero until the game sets it.
  static void SetWind(Vec2 acceleration);
  static Vec2 wind();

  void Play();
  /// Stops emitting; alive particles finish their lives.
  void Stop();
  /// Removes every particle alive.
  void Clear() { particles_.clear(); }
  /// Emits `count` particles now.
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Positions of the particles alive, oldest first (world units; the object's local units when
  /// not `worldSpace`).
  std::vector<Vec2> ParticlePositions() const;

  /// Advances by `dt` seconds (what Update does with the frame's game time, when the engine has a
  /// renderer).
  void Simulate(float dt);

  void OnEnable() override;
  void Update() override;
  void Draw(DrawContext& context) override;
  bool WorldBounds(Rect& bounds) const override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age, lifetime;
  };
  float Random01();
  void Spawn();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
  bool burstDone_ = false;
  std::uint32_t rng_ = 0;
  std::string loaded_;
  TextureCache* cache_ = nullptr;
  const TextureCache::Entry* entry_ = nullptr;
};

}  // namespace gyre
