/*
 * Simulates and draws short-lived particles. Each Update with a render system present calls
 * Simulate, which ages and moves the living, removes the expired, then spawns from the burst and
 * the rate. Positions are kept in world or local space according to `worldSpace`, and Draw and
 * WorldBounds convert local ones. Random draws come from a generator held by each system, while
 * the wind is one value shared by all systems.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/draw_context.h"
#include "platform/render/render_system.h"
#include "platform/render/shapes.h"
#include "platform/transform.h"

namespace gyre {

namespace {
constexpr float kGravity = -9.81f;
// Above this many spawns in one step the rest is dropped: a stall must not flood the system.
constexpr int kMaxSpawnsPerStep = 500;

Vec2& WindValue() {
  static Vec2 wind;
  return wind;
}

std::uint32_t SeedFromName(const std::string& name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  // A xorshift state of 0 would stay 0 for good, and 0 also marks a generator not yet seeded.
  return h ? h : 1;
}
}  // namespace

void ParticleSystem::SetWind(Vec2 acceleration) { WindValue() = acceleration; }
Vec2 ParticleSystem::wind() { return WindValue(); }

float ParticleSystem::Random01() {
  // xorshift32: cheap, and private to this system.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits divided by 2^24 fit a float exactly, so the result is at least 0 and stays
  // below 1.
  return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::OnEnable() {
  Renderer2D::OnEnable();
  // Seeded once only: disabling and enabling again continues the sequence instead of repeating it.
  if (rng_ == 0)
    rng_ = randomSeed != 0 ? static_cast<std::uint32_t>(randomSeed) : SeedFromName(gameObject().name());
  if (playOnAwake && !playing_) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  burstDone_ = false;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  if (rng_ == 0) rng_ = SeedFromName(gameObject().name());
  // Uniform in the disc: radius from the square root of a uniform draw.
  float angle = Random01() * 2 * kPi;
  // Without the root, particles would crowd the centre: a draw of 0.25 gives half the radius, and
  // that inner disc holds a quarter of the area.
  float radius = shapeRadius * std::sqrt(Random01());
  Vec2 dir{std::cos(angle), std::sin(angle)};
  Vec2 local = dir * radius;
  Particle p;
  p.position = worldSpace ? transform().TransformPoint(local) : local;
  p.velocity = (worldSpace ? transform().TransformDirection(dir) : dir) * startSpeed;
  p.age = 0;
  // The floor keeps age / lifetime in Draw from dividing by zero.
  p.lifetime = std::max(startLifetime, 1e-3f);
  particles_.push_back(p);
}

std::vector<Vec2> ParticleSystem::ParticlePositions() const {
  std::vector<Vec2> out;
  out.reserve(particles_.size());
  for (const Particle& p : particles_) out.push_back(p.position);
  return out;
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  Vec2 accel = Vec2{0, kGravity * gravityModifier} + wind() * externalForcesMultiplier;
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity is updated before position, so this step's acceleration already counts in the move.
    p.velocity += accel * dt;
    p.position += p.velocity * dt;
  }
  // Removing the expired before spawning frees their places under `maxParticles`; particles born
  // below are not aged until the next step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  cycleTime_ += dt;
  if (emissionEnabled) {
    int spawns = 0;
    if (!burstDone_) {
      Emit(burstCount);
      burstDone_ = true;
    }
    // Fractions carry over between steps: at 10 per second, a step of 0.25 s owes 2.5, spawns 2
    // and keeps 0.5.
    emitDebt_ += rateOverTime * dt;
    while (emitDebt_ >= 1 && spawns < kMaxSpawnsPerStep) {
      // The debt is paid even when the system is full, so no backlog bursts out once places free
      // up.
      emitDebt_ -= 1;
      ++spawns;
      if (static_cast<int>(particles_.size()) < maxParticles) Spawn();
    }
    if (spawns >= kMaxSpawnsPerStep) emitDebt_ = 0;
  }
  if (cycleTime_ >= duration) {
    if (!looping) {
      playing_ = false;
    } else {
      // Keeps the overshoot: with a duration of 2, a cycle time of 2.3 restarts at 0.3. The
      // rearmed burst fires on the next step.
      cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
      burstDone_ = false;
    }
  }
}

void ParticleSystem::Update() {
  // Without a renderer (headless runs, searches) nothing draws the particles and nothing else
  // reads them; they draw from their own generator, so leaving them still changes nothing else.
  if (!engine().GetSystem<RenderSystem>()) return;
  Simulate(engine().time().deltaTime);
}

// Size runs linearly over life, so its largest value is at one end; half of that is the margin
// round the centres.
bool ParticleSystem::WorldBounds(Rect& bounds) const {
  std::vector<Vec2> at = ParticlePositions();
  if (!worldSpace)
    for (Vec2& p : at) p = transform().TransformPoint(p);
  // A local-space particle is drawn at its object's depth but not at its scale.
  return BoundsOf(at, startSize * std::max(1.0f, endSizeMultiplier) * 0.5f, bounds);
}

void ParticleSystem::Draw(DrawContext& ctx) {
  if (particles_.empty()) return;
  float z = worldZ();
  float ppu = ctx.view.PixelsPerUnit(z);
  if (ppu <= 0) return;
  // The texture is looked up again only when the sprite name or the cache changes, not on every
  // draw.
  if (sprite != loaded_ || cache_ != &ctx.system.textures()) {
    loaded_ = sprite;
    cache_ = &ctx.system.textures();
    entry_ = sprite.empty() ? nullptr : cache_->Get(sprite);
  }
  const Transform& t = transform();
  // The end colour is a multiplier on the start colour, so white leaves the colour unchanged over
  // life.
  Color end{startColor.r * endColor.r, startColor.g * endColor.g, startColor.b * endColor.b,
            startColor.a * endColor.a};
  std::vector<Vec2> disc;
  for (const Particle& p : particles_) {
    float u = p.age / p.lifetime;
    SDL_Color c = ToSdlColor(Color::Lerp(startColor, end, u));
    float half = startSize * Lerp(1, endSizeMultiplier, u) * 0.5f * ppu;
    Vec2 centre = ctx.view.WorldToScreen(worldSpace ? p.position : t.TransformPoint(p.position), z);
    if (entry_) {
      // Begin is called per particle but flushes only on a texture change, so particles sharing a
      // sprite stay in one batch.
      int b = ctx.list.Begin(entry_->texture);
      ctx.list.Vertex(centre + Vec2{-half, -half}, c, {0, 0});
      ctx.list.Vertex(centre + Vec2{half, -half}, c, {1, 0});
      ctx.list.Vertex(centre + Vec2{half, half}, c, {1, 1});
      ctx.list.Vertex(centre + Vec2{-half, half}, c, {0, 1});
      ctx.list.Triangle(b, b + 1, b + 2);
      ctx.list.Triangle(b, b + 2, b + 3);
    } else {
      int n = std::min(CircleSegments(half), 32);
      disc.resize(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        disc[static_cast<size_t>(i)] = centre + Vec2{std::cos(a), std::sin(a)} * half;
      }
      FillConvex(ctx.list, disc, c);
    }
  }
}

}  // namespace gyre
