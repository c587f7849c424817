/*
 * Makes a solid bar that reacts to the ball's contacts. Awake turns the authored x scale into a
 * width, and OnCollisionEnter2D then tops up weak bounces, plays the contact effects and tells
 * listeners. Boost and effects keep separate clocks, timeLastColl and lastAnim, so one can run
 * without the other.
 */
#include "mechanics/bounce_plataform.h"

#include <cmath>

#include "core/game_events.h"
#include "mechanics/player.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/physics/capsule_collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/transform.h"
#include "platform/tween.h"

namespace gyre {
namespace {
constexpr Vec2 kWobbleScale{1.1f, 1.1f};
constexpr float kWobbleSeconds = 0.3f;
}  // namespace

void BouncePlataform::Awake() {
  capsuleColl = Ref<CapsuleCollider2D>(gameObject().GetComponent<CapsuleCollider2D>());
  sRender = Ref<SpriteRenderer>(gameObject().GetComponentInChildren<SpriteRenderer>(true));
  const Vec2 scale = transform().localScale();
  // The scale is read before this reset: a bar authored at (4, 1) ends with scale 1 and width 4.
  // The y scale is not carried over.
  transform().SetLocalScale({1, 1});
  SetWidth(scale.x);
}

void BouncePlataform::Start() { p = Ref<Player>(Player::InstanceOrNull()); }

void BouncePlataform::SetWidth(float width) {
  if (CapsuleCollider2D* c = capsuleColl.Get()) c->SetSize({width, c->size().y});
  if (SpriteRenderer* picture = sRender.Get()) picture->size.x = width;
}

void BouncePlataform::DisableCollider() {
  if (CapsuleCollider2D* c = capsuleColl.Get()) c->SetEnabled(false);
}

void BouncePlataform::EnableCollider() {
  if (CapsuleCollider2D* c = capsuleColl.Get()) c->SetEnabled(true);
}

void BouncePlataform::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  const auto now = static_cast<float>(engine().time().time);
  const bool hasPoint = collision.contactCount() > 0;
  const ContactPoint2D contact = hasPoint ? collision.GetContact(0) : ContactPoint2D{};

  if (compensateKickForce > 0 && now - timeLastColl > kMinInterval && hasPoint)
    if (Rigidbody2D* ball = collision.rigidbody) {
      // Only the shortfall is added: with 10 wanted and 6 already given by the contact, the ball
      // gets 4 more along −n. A contact of 10 or more adds nothing.
      const float missing = std::max(0.0f, compensateKickForce - contact.normalImpulse);
      if (missing > 0) ball->AddForce(-contact.normal * missing, ForceMode2D::Impulse);
    }

  if (now - lastAnim > kMinInterval) {
    lastAnim = now;
    if (!smokeEffects.empty() && hasPoint) {
      const TemplateRef& puff = smokeEffects[static_cast<size_t>(SharedRandom::Range(0, static_cast<int>(smokeEffects.size())))];
      // The puff's up direction points away from the bar, along −n.
      const Vec2 away = -contact.normal;
      // The −90 turns an angle from the X axis into one from the up direction: away (0, 1) gives
      // 90 − 90 = 0, an upright puff.
      engine().Instantiate(puff.path, contact.point, std::atan2(away.y, away.x) * kRad2Deg - 90);
    }
    PlayGameSound(engine(), GameSound::PlatformCollision);
    if (playWoobleAnimation)
      if (SpriteRenderer* picture = sRender.Get())
        engine().tweens().Scale(&picture->gameObject(), kWobbleScale, kWobbleSeconds).SetEase(Ease::Wobble);
  }
  // Written on each ball contact, boosted or not, while lastAnim moves only with an effect.
  // Contacts at 0, 0.3 and 0.6 s can boost only the first, but show effects at 0 and 0.6.
  timeLastColl = now;
  OnPlayerCollide.Invoke();
}

}  // namespace gyre
