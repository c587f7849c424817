/*
 * Catches the ball, holds it and shoots it out along the barrel. Entering the trigger subscribes
 * Fire to the press and calls SetPlayerInside(true); Update then pins the ball to the centre. Fire
 * switches the trigger off, which runs the release through OnTriggerExit2D, and only afterwards
 * applies the impulse. Two flags track this: playerInside_ is the published state and drops as
 * soon as firing starts, while holding_ stays set until the release has run.
 */
#include "mechanics/canhao.h"

#include "core/fake_db.h"
#include "core/game_events.h"
#include "mechanics/object_rotator.h"
#include "mechanics/player.h"
#include "mechanics/player_input.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/transform.h"
#include "platform/tween.h"

namespace gyre {
namespace {
constexpr float kBodyWobbleScale = 1.06f;
constexpr float kBodyWobbleSeconds = 0.3f;
constexpr float kHideBallSeconds = 0.2f;
constexpr float kShowBallSeconds = 0.1f;
constexpr float kRecoilOutSeconds = 0.05f;
constexpr float kRecoilBackSeconds = 0.15f;
constexpr float kReleaseWobbleScale = 1.05f;
constexpr float kReleaseWobbleSeconds = 0.4f;
constexpr float kBarrelWobbleScale = 1.3f;
constexpr float kBarrelWobbleSeconds = 0.3f;
}  // namespace

// Leaves holding_ alone, so Fire can publish false early and the release still runs. Listeners
// hear false twice for one shot, once from Fire and once from the release.
void Canhao::StorePlayerInside(bool value) {
  playerInside_ = value;
  OnPlayerInside.Invoke(value);
}

// The length counts as well as the direction, because Fire multiplies this by `force`: a barrel
// 0.5 units out with force 20 gives an impulse of 10. Without a barrel picture the offset is zero.
Vec2 Canhao::BarrelOffset() const {
  const SpriteRenderer* barrel = canhaoSprite.Get();
  return barrel ? barrel->transform().position() - transform().position() : Vec2{};
}

Vec2 Canhao::BarrelDirection() const { return BarrelOffset().Normalized(); }

void Canhao::Awake() {
  for (CircleCollider2D* c : gameObject().GetComponentsInChildren<CircleCollider2D>(true))
    if (c->isTrigger()) {
      trigger = Ref<CircleCollider2D>(c);
      break;
    }
  if (SpriteRenderer* body = circuloSprite.Get()) {
    circSpriteOriginalLocalPos = body->transform().localPosition();
    circSpriteOriginalScale = body->transform().localScale();
  }
  // The barrel's pivot carries the aim; the cannon itself stays unrotated. A scene aims a cannon
  // by rotating it: that rotation goes to the pivot.
  const float aim = transform().localRotation();
  // The angle is saved in `aim` before it is cleared here; the rotator's pivot gets it added to
  // its own rotation.
  transform().SetLocalRotation(0);
  if (ObjectRotator* r = rotator.Get()) {
    if (&r->gameObject() != &gameObject())
      r->transform().SetLocalRotation(r->transform().localRotation() + aim);
    if (randomizarSentido) r->sentidoAntiHorario = SharedRandom::Range(0, 2) == 1;
    // Both flags are needed to turn from the start. With rotateWhenPlayerInside alone,
    // SetPlayerInside switches the rotator on at capture and off at release.
    r->ativo = rotateWhenPlayerInside && alwaysRotate;
  }
}

void Canhao::Start() {
  p = Ref<Player>(Player::Instance());
  if (Player* ball = p.Get())
    if (Rigidbody2D* body = ball->rb.Get()) playerOriginalGravityScale = body->gravityScale();
}

void Canhao::Update() {
  if (!playerInside_) return;
  if (Player* ball = p.Get())
    if (Rigidbody2D* body = ball->rb.Get()) body->SetPosition(transform().position());
}

// The press listener captures `this`, so it must not outlive the cannon.
void Canhao::OnDestroy() { Unsubscribe(); }

void Canhao::Unsubscribe() {
  if (PlayerInput* input = jumpSource_.Get()) input->OnPlayerClickDown.Unsubscribe(jumpListener_);
  jumpSource_ = nullptr;
  jumpListener_ = 0;
}

void Canhao::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (!p) p = Ref<Player>(other.gameObject().GetComponentInParent<Player>());
  Player* ball = p.Get();
  if (!ball) return;
  ball->SetLowestPoint(transform().position());
  PlayGameSound(engine(), GameSound::CannonStayStart);
  // Drops any earlier subscription first, so that one press cannot fire twice.
  Unsubscribe();
  if (PlayerInput* input = PlayerInput::InstanceOrNull()) {
    jumpSource_ = Ref<PlayerInput>(input);
    jumpListener_ = input->OnPlayerClickDown.Subscribe([this] { Fire(); });
  }
  SetPlayerInside(true);
}

void Canhao::OnTriggerExit2D(Collider2D& other) {
  // Tests holding_ and not playerInside_, which Fire has already cleared by the time the trigger
  // goes off. It also ignores exits with no capture to end.
  if (!other.gameObject().CompareTag("Player") || !holding_) return;
  PlayGameSound(engine(), GameSound::CannonStayStop);
  Unsubscribe();
  SetPlayerInside(false);
}

// Capture and release mirror each other: sprite, gravity, rotator and the ball's inside state are
// changed in one branch and put back in the other. Both zero the velocity, so a shot's impulse has
// to come after the release.
void Canhao::SetPlayerInside(bool inside) {
  Player* ball = p.Get();
  TweenManager& tweens = engine().tweens();
  SpriteRenderer* body = circuloSprite.Get();
  ObjectRotator* r = rotator.Get();
  const bool rotatesOnlyWhileHolding = rotateWhenPlayerInside && !alwaysRotate;
  holding_ = inside;
  if (inside) {
    StorePlayerInside(true);
    if (ball) {
      ball->SetInsideSomething(true);
      ball->insideWhat = Player::INSIDE_OBJECT::CANNON;
      ball->SetInsideWhatGO(&gameObject());
    }
    PlayGameSound(engine(), GameSound::EnterCannon);
    if (body)
      tweens.Scale(&body->gameObject(), body->transform().localScale() * kBodyWobbleScale, kBodyWobbleSeconds)
          .SetEase(Ease::Wobble);
    if (ball) {
      ball->ShowPlayerSprite(false, kHideBallSeconds);
      ball->SetVelocity({0, 0});
      ball->SetPlayerGravityScale(0);
      if (Rigidbody2D* rb = ball->rb.Get()) rb->SetPosition(transform().position());
    }
    if (rotatesOnlyWhileHolding && r) r->ativo = true;
    return;
  }
  StorePlayerInside(false);
  if (ball) ball->SetInsideSomething(false);
  if (body) {
    GameObject& picture = body->gameObject();
    // Goes back to the scale stored in Awake, since the capture wobble may have left the picture
    // at another size.
    picture.transform().SetLocalScale(circSpriteOriginalScale);
    tweens.Scale(&picture, circSpriteOriginalScale * kBodyWobbleScale, kBodyWobbleSeconds).SetEase(Ease::Wobble);
    // The recoil runs against the barrel, in the body's parent's frame.
    const Vec2 recoil = (-BarrelOffset()).Normalized() * recoilForce;
    tweens.MoveLocal(&picture, recoil, kRecoilOutSeconds).SetEase(Ease::EaseInOutQuint);
    // Waits for the outward move to finish: 0.05 s out, then 0.15 s back to the position stored in
    // Awake.
    tweens.MoveLocal(&picture, circSpriteOriginalLocalPos, kRecoilBackSeconds)
        .SetDelay(kRecoilOutSeconds)
        .SetEase(Ease::Linear);
    tweens.Scale(&picture, picture.transform().localScale() * kReleaseWobbleScale, kReleaseWobbleSeconds)
        .SetEase(Ease::Wobble);
  }
  GameEvents::Of(engine()).CameraShake.Invoke(intensity, duration);
  if (ball) {
    ball->ShowPlayerSprite(true, kShowBallSeconds);
    ball->SetVelocity({0, 0});
    ball->SetPlayerGravityScale(playerOriginalGravityScale);
  }
  if (rotatesOnlyWhileHolding && r) r->ativo = false;
}

void Canhao::Fire() {
  PlayGameSound(engine(), GameSound::CannonFire);
  if (FakeDB::SpeedrunActive(engine())) FakeDB::SetSpeedRunJumps(engine(), FakeDB::SpeedRunJumps(engine()) + 1);
  StorePlayerInside(false);
  Player* ball = p.Get();
  // Taken before the release below, so the shot uses the barrel's offset at the moment of the
  // press.
  const Vec2 impulse = BarrelOffset() * force;
  if (ball) {
    if (Rigidbody2D* rb = ball->rb.Get())
      rb->SetPosition(firePoint ? firePoint->transform().position() : transform().position());
    ball->SetPlayerGravityScale(playerOriginalGravityScale);
  }
  // The ball counts as leaving the trigger now: the whole release (velocity reset included)
  // runs inside this call, before the impulse.
  if (CircleCollider2D* t = trigger.Get()) {
    t->SetEnabled(false);
    // Captures the reference and checks it when the delay ends, as the collider may be gone by
    // then.
    Invoke([ref = trigger] {
      if (CircleCollider2D* c = ref.Get()) c->SetEnabled(true);
    }, kReenableDelay);
  }
  // False when disabling the trigger has already run OnTriggerExit2D, so the release happens once
  // per shot.
  if (holding_ && ball) {
    // No trigger to report the leaving: release as it would.
    PlayGameSound(engine(), GameSound::CannonStayStop);
    Unsubscribe();
    SetPlayerInside(false);
  }
  // Must stay after the release, which sets the velocity to zero and would wipe out an earlier
  // impulse.
  if (ball)
    if (Rigidbody2D* rb = ball->rb.Get()) rb->AddForce(impulse, ForceMode2D::Impulse);
  if (SpriteRenderer* barrel = canhaoSprite.Get())
    engine().tweens()
        .Scale(&barrel->gameObject(), barrel->transform().localScale() * kBarrelWobbleScale, kBarrelWobbleSeconds)
        .SetEase(Ease::Wobble);
}

}  // namespace gyre
