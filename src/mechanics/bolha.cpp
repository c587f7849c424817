/*
 * Lifts a bubble that can carry the ball along. Update sways the picture and raises the object,
 * FixedUpdate pulls a captured ball towards the swaying picture, and the trigger callbacks start
 * and end the capture. They share playerInside_: capture sets it, LetGo clears it, and the pull is
 * applied while it is set. Burst lets the ball go before the bubble is destroyed.
 */
#include "mechanics/bolha.h"

#include <cmath>

#include "mechanics/player.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/transform.h"
#include "platform/tween.h"

namespace gyre {

void Bolha::Start() { p = Ref<Player>(Player::InstanceOrNull()); }

Vec2 Bolha::Centre() const {
  const GameObject* picture = spriteTransf.Get();
  return picture ? picture->transform().position() : transform().position();
}

void Bolha::Update() {
  const Time& time = engine().time();
  if (GameObject* picture = spriteTransf.Get())
    picture->transform().SetLocalPosition(
        {std::sin(static_cast<float>(time.time) * sinFrequency) * sinAmplitude, 0});
  // deltaTime is game time already: a pause stops the rise.
  transform().SetPosition(transform().position() + transform().up() * (upSpeed * time.deltaTime));
}

void Bolha::FixedUpdate() {
  if (!playerInside_) return;
  Player* ball = p.Get();
  Rigidbody2D* body = ball ? ball->rb.Get() : nullptr;
  // The pull grows with distance: at the default 450, a ball 0.1 units off the picture is drawn
  // back with 45 N.
  if (body) body->AddForce((Centre() - body->position()) * pullingForce);
}

void Bolha::OnTriggerEnter2D(Collider2D& other) {
  // After a burst further entries are ignored, so the bubble can neither burst twice nor capture
  // the ball again.
  if (burst_) return;
  if (other.gameObject().CompareTag("Hazard")) {
    Burst();
    return;
  }
  if (!other.gameObject().CompareTag("Player")) return;
  Log::Info("Player");
  if (!p) p = Ref<Player>(other.gameObject().GetComponentInParent<Player>());
  Player* ball = p.Get();
  if (!ball) return;
  playerInside_ = true;
  Rigidbody2D* body = ball->rb.Get();
  if (body) {
    body->SetGravityScale(0);
    body->SetLinearDrag(playerDrag);
  }
  if (GameObject* holder = spriteHolderTransf.Get()) {
    TweenManager& tweens = engine().tweens();
    // A ball moving at (3, 4) with dist 0.2 gives a nudge of (0.12, 0.16). The return tween is
    // delayed by dur0 so that it starts when the outward one ends.
    const Vec2 nudge = (body ? body->velocity() : Vec2{}).Normalized() * dist;
    tweens.MoveLocal(holder, nudge, dur0).SetEase(Ease::EaseOutBack);
    tweens.MoveLocal(holder, {0, 0}, dur1).SetDelay(dur0).SetEase(Ease::Spring);
  }
}

void Bolha::OnTriggerExit2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("Player") || !playerInside_) return;
  LetGo();
}

void Bolha::LetGo() {
  playerInside_ = false;
  Player* ball = p.Get();
  Rigidbody2D* body = ball ? ball->rb.Get() : nullptr;
  if (!body) return;
  body->SetGravityScale(kReleasedGravityScale);
  body->SetLinearDrag(0);
  body->SetVelocity({0, 0});
}

void Bolha::Burst() {
  burst_ = true;
  // The trigger goes with the bubble: a ball inside is let go as on leaving.
  if (playerInside_) LetGo();
  if (!balaoExplosionParticlePF.empty()) engine().Instantiate(balaoExplosionParticlePF.path, transform().position(), 0);
  engine().Destroy(&gameObject());
}

}  // namespace gyre
