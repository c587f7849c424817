/*
 * Drives scale pulses entirely through the engine's tweens, with no per-frame code. A touch starts
 * a single wobble, enabling starts a repeating one whose id is kept for cancelling, and the swell
 * starts once and runs back and forth.
 */
#include "effects/pulses.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/transform.h"

namespace gyre {

void HeartBeat::OnCollisionEnter2D(const Collision2D& /*collision*/) { Beat(); }
void HeartBeat::OnTriggerEnter2D(Collider2D& /*other*/) { Beat(); }

void HeartBeat::Beat() {
  SpriteRenderer* r = heathRender.Get();
  if (!r) return;
  GameObject* target = &r->gameObject();
  // Held as a Ref because the object may be gone when the tween completes.
  Ref<GameObject> self = &gameObject();
  engine()
      .tweens()
      .Scale(target, target->transform().localScale() * multiplier, 0.3f)
      .SetEase(Ease::Wobble)
      .OnComplete([self] {
        if (GameObject* o = self.Get()) o->transform().SetLocalScale({1, 1});
      });
}

void HeartBeatForGO::OnEnable() {
  beat_ = engine()
              .tweens()
              .Scale(&gameObject(), Vec2{1, 1} * multiplier, duration)
              .SetDelay(timeBetween)
              .SetEase(Ease::Wobble)
              .SetLoops(LoopMode::Repeat)
              .Id();
}

void HeartBeatForGO::OnDisable() {
  // The repeating tween has no end of its own; left running, it would be joined by another on the
  // next enable.
  if (beat_ != 0) engine().tweens().Cancel(beat_);
  beat_ = 0;
}

void AnimLocalScaleInOutPing::Start() {
  engine().tweens().Scale(&gameObject(), maxSize, time).SetEase(Ease::EaseInOutQuad).SetLoops(LoopMode::PingPong);
}

}  // namespace gyre
