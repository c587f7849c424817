/*
 * Rains drops around the player. The spawner makes at most one attempt per interval, and a
 * successful one places a drop above the ball, sets its speed and size and starts its timed trail;
 * the drop then moves itself and is destroyed after its fall distance.
 */
#include "effects/rain.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/render/trail_renderer.h"
#include "platform/transform.h"

namespace gyre {

void RainParticle::Awake() {
  trail = gameObject().GetComponentInChildren<TrailRenderer>(true);
  if (TrailRenderer* t = trail.Get()) t->emitting = false;
}

void RainParticle::SetSize(float size) {
  transform().SetLocalScale({size, size});
  // Keeps the trail in proportion: size 0.01 gives a width of 0.06.
  if (TrailRenderer* t = trail.Get()) t->startWidth = size * 6;
}

Routine RainParticle::EmitInterval(float startDelay, float secs) {
  co_await WaitForSeconds(startDelay);
  if (TrailRenderer* t = trail.Get()) t->emitting = true;
  co_await WaitForSeconds(secs);
  // The trail is looked up again after each wait, since it may have gone meanwhile.
  if (TrailRenderer* t = trail.Get()) t->emitting = false;
}

void RainParticle::Update() {
  // deltaTime is already scaled: a paused game (time scale 0) holds the drop still.
  const float step = speed * engine().time().deltaTime;
  transform().SetPosition(transform().position() - transform().up() * step);
  fallen_ += step;
  if (fallen_ > kFallDistance) engine().Destroy(&gameObject());
}

void RainSpawner::Start() { p = engine().FindWithTag("Player"); }

void RainSpawner::Update() {
  if (!ativo) return;
  timer += engine().time().deltaTime;
  if (timer > timeToSpawn) {
    Spawn();
    // Time beyond the interval is dropped, so a long frame does not cause a run of spawns.
    timer = 0;
  }
}

void RainSpawner::Spawn() {
  r = SharedRandom::Range(0.0f, 1.0f);
  ++draws_;
  // A spawnChance of 0.25 lets about one attempt in four through, and 0 none.
  if (r >= spawnChance) return;
  GameObject* ball = p.Get();
  if (!ball || rainParticlePF.empty()) return;
  const Vec2 b = ball->transform().position();
  GameObject* drop = engine().Instantiate(rainParticlePF.path);
  if (!drop) return;
  const float x = SharedRandom::Range(b.x - 17, b.x + 17);
  drop->transform().SetPosition({x, b.y + 30});
  auto* particle = drop->GetComponent<RainParticle>();
  const int speed = SharedRandom::Range(80, 170);
  const float size = SharedRandom::Range(0.005f, 0.02f);
  if (!particle) return;
  particle->speed = static_cast<float>(speed);
  particle->SetSize(size);
  // At speed 100 the trail starts after 10 units and lasts for 50.
  particle->EmitForSecs(0.1f, 0.5f);
  ++spawned_;
}

}  // namespace gyre
