/*
 * Moves the ball between two linked gates and plays the effects of the crossing. The gate that is
 * entered does all the work: it switches its partner off, moves and turns the ball's body, then
 * animates both gates. Timers started with Invoke undo the temporary changes, while Update only
 * sways the picture layers.
 */
#include "mechanics/teleport.h"

#include <cmath>

#include "core/game_events.h"
#include "mechanics/player.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/transform.h"
#include "platform/tween.h"

namespace gyre {
namespace {
constexpr float kShrinkSeconds = 0.22f;
constexpr float kRegrowSeconds = 0.3f;
constexpr float kParticlesOffSeconds = 1.04f;
constexpr float kPartnerWobbleScale = 1.2f;
constexpr float kPartnerWobbleSeconds = 0.3f;
constexpr float kPartnerForcesMultiplier = 0.5f;
constexpr float kPartnerForcesSeconds = 0.2f;
constexpr float kSecondLayerShift = 0.15f;
constexpr float kThirdLayerShift = 0.3f;
}  // namespace

void Teleport::Awake() {
  spriteRenderFront = Ref<SpriteRenderer>(gameObject().GetComponentInChildren<SpriteRenderer>(true));
  coll = Ref<EdgeCollider2D>(gameObject().GetComponentInChildren<EdgeCollider2D>(true));
  ps = Ref<ParticleSystem>(gameObject().GetComponentInChildren<ParticleSystem>(true));
}

void Teleport::Start() { player = Ref<Player>(Player::InstanceOrNull()); }

void Teleport::Update() {
  const auto t = static_cast<float>(engine().time().time);
  // With the default amplitude the front layer moves between -0.05 and 0.05 and the second between
  // 0.10 and 0.20. A layer that is not set is skipped.
  auto sway = [&](SpriteRenderer* layer, float phase, float shift) {
    if (layer) layer->transform().SetLocalPosition({std::sin((t + phase) * sinSpeed) * positionMultiplier + shift, 0});
  };
  sway(spriteRenderFront.Get(), 0, 0);
  sway(spriteRender2.Get(), timeDif, kSecondLayerShift);
  sway(spriteRender3.Get(), timeDif2, kThirdLayerShift);
}

void Teleport::DisableColliderFor(float secs) {
  // A second call during an off period must do nothing: it would save the dimmed alpha as the one
  // to restore. It does not lengthen the period either.
  if (!ready) return;
  ready = false;
  if (EdgeCollider2D* line = coll.Get()) line->SetEnabled(false);
  if (SpriteRenderer* front = spriteRenderFront.Get()) {
    frontAlpha_ = front->color.a;
    front->color.a = kDisabledAlpha;
  }
  Invoke([this] {
    if (SpriteRenderer* front = spriteRenderFront.Get()) front->color.a = frontAlpha_;
    if (EdgeCollider2D* line = coll.Get()) line->SetEnabled(true);
    ready = true;
  }, secs);
}

Vec2 Teleport::MirroredPosition(const Teleport& to, Vec2 position) const {
  // Working in local space makes the result follow both gates' position and rotation. A ball at
  // local (0.4, 0.1) comes out at the partner's local (0.4, -0.1).
  const Vec2 local = transform().InverseTransformPoint(position);
  return to.transform().TransformPoint({local.x, -local.y});
}

Vec2 Teleport::TurnedVelocity(const Teleport& to, Vec2 velocity) const {
  // With gates at 0 and 180 degrees the turn is 360, so the velocity is unchanged; with equal
  // angles it is 180, a reversal.
  return velocity.Rotated(to.transform().rotation() - transform().rotation() + 180);
}

void Teleport::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  Teleport* to = destination.Get();
  Player* ball = player ? player.Get() : other.gameObject().GetComponentInParent<Player>();
  if (!to || !ball) return;
  Rigidbody2D* body = ball->rb.Get();

  const Vec2 here = transform().position(), there = to->transform().position();
  // The ball is given the lower of the two gates as its lowest point, whichever way it travels.
  ball->SetLowestPoint(here.y < there.y ? here : there);
  // Done before the move because the ball still has the partner's line to cross: entering at local
  // y 0.1 moving down, it is put at y -0.1 moving up.
  to->DisableColliderFor(kPartnerDisableSeconds);
  if (body) {
    body->SetPosition(MirroredPosition(*to, body->position()));
    body->SetVelocity(TurnedVelocity(*to, body->velocity()));
  }
  // The trail starts again at the destination rather than streaking across the level.
  if (TrailRenderer* trail = ball->trail.Get()) trail->Clear();
  PlayGameSound(engine(), GameSound::TpEnter);

  TweenManager& tweens = engine().tweens();
  if (GameObject* group = spriteGO.Get()) {
    // Read before the shrink starts, since this is the size the second tween must return to.
    const Vec2 scale = group->transform().localScale();
    tweens.Scale(group, {0, 0}, kShrinkSeconds).SetEase(Ease::EaseOutQuint);
    // The delay equals the shrink time, so the two tweens run one after the other, 0.52 s in all.
    tweens.Scale(group, scale, kRegrowSeconds).SetDelay(kShrinkSeconds).SetEase(Ease::EaseInQuint);
  }
  if (ParticleSystem* particles = ps.Get()) {
    particles->emissionEnabled = false;
    // The timer holds a Ref and looks the particle system up again when it fires, as it may be
    // gone by then.
    Invoke([ref = ps] {
      if (ParticleSystem* p = ref.Get()) p->emissionEnabled = true;
    }, kParticlesOffSeconds);
  }
  tweens.Scale(&to->gameObject(), to->transform().localScale() * kPartnerWobbleScale, kPartnerWobbleSeconds)
      .SetEase(Ease::Wobble);
  if (ParticleSystem* partnerParticles = to->ps.Get()) {
    const float before = partnerParticles->externalForcesMultiplier;
    partnerParticles->externalForcesMultiplier = kPartnerForcesMultiplier;
    Invoke([ref = to->ps, before] {
      if (ParticleSystem* p = ref.Get()) p->externalForcesMultiplier = before;
    }, kPartnerForcesSeconds);
  }
}

}  // namespace gyre
