/*
 * Spins a shield, optionally pins it to a target, and answers hits from the ball with a sound and
 * a wobble of its picture. Only the wobble is rate-limited; the sound plays on each hit that
 * begins.
 */
#include "mechanics/shield.h"

#include "core/game_events.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/collision2d.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/transform.h"
#include "platform/tween.h"

namespace gyre {
namespace {
constexpr float kWobbleSeconds = 0.3f;
constexpr float kWobbleScale = 1.05f;
}  // namespace

void Shield::SetRandomRotation() { transform().SetLocalRotation(static_cast<float>(SharedRandom::Range(0, 360))); }

void Shield::Awake() { sRender = Ref<SpriteRenderer>(gameObject().GetComponentInChildren<SpriteRenderer>(true)); }

void Shield::Update() {
  // Subtracting makes a positive speed clockwise: 90 degrees per second over a 0.02 s frame turns
  // it by 1.8 degrees.
  transform().SetLocalRotation(transform().localRotation() - rotSpeed * engine().time().deltaTime);
  if (followTarget)
    if (const GameObject* t = target.Get()) transform().SetPosition(t->transform().position());
}

void Shield::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  PlayGameSound(engine(), GameSound::PlatformCollision);
  const auto now = static_cast<float>(engine().time().time);
  // The interval is longer than the 0.3 s wobble because the tween's target is computed from the
  // picture's current scale, which a running wobble would have altered.
  if (now - lastAnimTime <= kWobbleInterval) return;
  lastAnimTime = now;
  if (SpriteRenderer* picture = sRender.Get())
    engine().tweens()
        .Scale(&picture->gameObject(), picture->transform().localScale() * kWobbleScale, kWobbleSeconds)
        .SetEase(Ease::Wobble);
}

}  // namespace gyre
