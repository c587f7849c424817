/*
 * Lets the ball hang from this object on a distance joint while the player holds the click.
 * Entering the trigger marks the swing as in range and subscribes to the input; a press then
 * connects the joint and a release disconnects it, both through SetConnected, which also switches
 * gravity, the rope line and the trail. While connected, Update drives the swing sound's pitch and
 * redraws the rope, and FixedUpdate pushes the ball along its travel. Leaving the trigger or
 * destroying the object drops the input subscriptions.
 */
#include "mechanics/balanco.h"

#include <algorithm>
#include <cmath>

#include "core/fake_db.h"
#include "core/game_events.h"
#include "mechanics/player.h"
#include "mechanics/player_input.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/distance_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/transform.h"
#include "platform/tween.h"

namespace gyre {
namespace {
constexpr Vec2 kInRangeIndicatorScale{0.25f, 0.25f};
constexpr float kRangeSeconds = 0.3f;
constexpr float kPulseScale = 1.1f;
constexpr float kOutOfRangeAlpha = 0.45f;
constexpr float kSoundFadeSeconds = 0.2f;
constexpr float kCenterWobbleScale = 1.1f;
constexpr float kCenterWobbleSeconds = 0.3f;
}  // namespace

// Linear in the angle: 0 degrees gives kPitchAbove, 180 gives kPitchBelow and 90 the value halfway
// between.
float Balanco::PitchForAngle(float angleDegrees) {
  return kPitchAbove + (kPitchBelow - kPitchAbove) * angleDegrees / 180.0f;
}

void Balanco::Awake() {
  // The order of the results matters: the first sprite becomes the range indicator and the second
  // the one that pulses on entry.
  const auto pictures = gameObject().GetComponentsInChildren<SpriteRenderer>(true);
  if (!pictures.empty()) {
    sprite = Ref<SpriteRenderer>(pictures[0]);
    originalSpriteLocalScale = pictures[0]->transform().localScale();
  }
  if (pictures.size() > 1) sprite2 = Ref<SpriteRenderer>(pictures[1]);
  joint = Ref<DistanceJoint2D>(gameObject().GetComponent<DistanceJoint2D>());
  // Bodies linked by a joint do not collide with each other by default; OnCollisionEnter2D needs
  // the ball to keep hitting the swing while it hangs.
  if (DistanceJoint2D* rope = joint.Get()) rope->SetEnableCollision(true);
  line = Ref<LineRenderer>(gameObject().GetComponent<LineRenderer>());
  if (LineRenderer* l = line.Get()) {
    l->SetPositionCount(2);
    l->SetPosition(0, transform().position());
    l->SetPosition(1, transform().position());
    l->SetEnabled(false);
  }
  // Made equal first, so the call below sets the visuals without firing OnInRangeChanged.
  inRange_ = inRange;
  SetInRange(inRange);
}

void Balanco::Start() {
  playerInput = Ref<PlayerInput>(PlayerInput::InstanceOrNull());
  player = Ref<Player>(Player::InstanceOrNull());
  if (Player* ball = player.Get())
    if (Rigidbody2D* body = ball->rb.Get()) originalGravityScale = body->gravityScale();
}

void Balanco::SetInRange(bool value) {
  // Fires only on a real change, and before the fields are updated, so a listener reading inRange
  // still sees the old value. The visuals below run on every call.
  if (value != inRange_) OnInRangeChanged.Invoke(value);
  inRange_ = value;
  inRange = value;
  SpriteRenderer* indicator = sprite.Get();
  TweenManager& tweens = engine().tweens();
  if (value) {
    if (indicator) {
      // Back to the rest size first, so the tween starts from the same scale even if an earlier
      // one was cut short.
      indicator->transform().SetLocalScale(originalSpriteLocalScale);
      tweens.Scale(&indicator->gameObject(), kInRangeIndicatorScale, kRangeSeconds).SetEase(Ease::Spring);
      indicator->color.a = 1;
    }
    if (SpriteRenderer* pulse = sprite2.Get())
      tweens.Scale(&pulse->gameObject(), pulse->transform().localScale() * kPulseScale, kRangeSeconds)
          .SetEase(Ease::Wobble);
  } else if (indicator) {
    tweens.Scale(&indicator->gameObject(), originalSpriteLocalScale, kRangeSeconds).SetEase(Ease::Spring);
    indicator->color.a = kOutOfRangeAlpha;
  }
}

void Balanco::SetConnected(bool value) {
  connected_ = value;
  Player* ball = player.Get();
  DistanceJoint2D* rope = joint.Get();
  Rigidbody2D* body = ball ? ball->rb.Get() : nullptr;
  if (value) {
    if (rope) rope->SetConnectedBody(body);
    if (ball) {
      ball->SetInsideSomething(true);
      ball->insideWhat = Player::INSIDE_OBJECT::SWING;
      ball->SetInsideWhatGO(&gameObject());
      ball->SetPlayerGravityScale(gravityScale);
    }
    // Both ends are placed before the line is enabled, so it does not appear with its old end
    // points.
    UpdateLine();
    if (LineRenderer* l = line.Get()) l->SetEnabled(true);
    if (ball) ball->SetTrailEmmiting(true);
  } else {
    if (rope) rope->SetConnectedBody(nullptr);
    if (ball) {
      ball->SetInsideSomething(false);
      ball->SetPlayerGravityScale(originalGravityScale);
    }
    if (LineRenderer* l = line.Get()) l->SetEnabled(false);
    // A push along the travel; a ball at rest has no travel and gets none.
    if (body) body->AddForce(body->velocity().Normalized() * empurraozinhoForce);
    if (ball) ball->SetTrailEmmiting(false);
  }
  // Comes last, so listeners find the joint, gravity and line already switched.
  OnConnectChanged.Invoke(value);
}

void Balanco::UpdateLine() {
  LineRenderer* l = line.Get();
  const Player* ball = player.Get();
  if (!l || !ball) return;
  l->SetPosition(0, transform().position());
  l->SetPosition(1, ball->transform().position());
}

void Balanco::Update() {
  if (!connected_) return;
  const Player* ball = player.Get();
  if (!ball) return;
  const Vec2 rope = ball->transform().position() - transform().position();
  const Vec2 up = transform().up();
  const float len = rope.Length();
  // Rounding can push the quotient just past 1 or -1, where acos returns NaN, hence the clamp. A
  // ball exactly at the pivot has no direction and counts as straight up, angle 0.
  const float cosine = len > 0 ? std::clamp(Vec2::Dot(rope, up) / len, -1.0f, 1.0f) : 1.0f;
  // Measured from the swing's up axis: a ball hanging straight below gives 180 degrees, one level
  // with the pivot 90.
  angle = std::acos(cosine) * kRad2Deg;
  GameEvents::Of(engine()).SwingPitch.Invoke(PitchForAngle(angle));
  UpdateLine();
}

void Balanco::FixedUpdate() {
  if (!connected_) return;
  // Applied on each physics step along the current velocity, so it adds to the motion whichever
  // way the ball swings; a ball at rest gets no push.
  if (Player* ball = player.Get())
    if (Rigidbody2D* body = ball->rb.Get()) body->AddForce(body->velocity().Normalized() * impulseForce);
}

void Balanco::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (!player) player = Ref<Player>(other.gameObject().GetComponentInParent<Player>());
  SetInRange(true);
  if (Player* ball = player.Get()) ball->SetLowestPoint(transform().position());
  // Drops any earlier subscription first, so a second entry without an exit does not make one
  // press act twice.
  Unsubscribe();
  if (!playerInput) playerInput = Ref<PlayerInput>(PlayerInput::InstanceOrNull());
  if (PlayerInput* input = playerInput.Get()) {
    // Remembers which input object issued the two listener ids, because Unsubscribe must return
    // them to that same object.
    inputSource_ = playerInput;
    pressListener_ = input->OnPlayerClickDown.Subscribe([this] { OnPress(); });
    releaseListener_ = input->OnPlayerClickUp.Subscribe([this] { OnRelease(); });
  }
}

void Balanco::OnTriggerExit2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  // In a speedrun, each exit from the range counts as one jump.
  if (FakeDB::SpeedrunActive(engine())) FakeDB::SetSpeedRunJumps(engine(), FakeDB::SpeedRunJumps(engine()) + 1);
  SetInRange(false);
  Unsubscribe();
}

void Balanco::OnPress() {
  Player* ball = player.Get();
  if (!ball) return;
  // The rope takes the ball's present distance as its length before the joint is connected, so
  // connecting does not pull the ball to an older length.
  if (DistanceJoint2D* rope = joint.Get())
    rope->SetDistance(Vec2::Distance(ball->transform().position(), transform().position()));
  SetConnected(true);
  PlayGameSound(engine(), GameSound::SwingEnter);
  GameEvents::Of(engine()).SwingVolume.Invoke(1, kSoundFadeSeconds);
  PlayGameSound(engine(), GameSound::SwingStart);
}

void Balanco::OnRelease() {
  SetConnected(false);
  PlayGameSound(engine(), GameSound::SwingExit);
  GameEvents::Of(engine()).SwingVolume.Invoke(0, kSoundFadeSeconds);
}

void Balanco::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  PlayGameSound(engine(), GameSound::PlatformCollision);
  if (SpriteRenderer* centre = centerSprite.Get())
    engine().tweens()
        .Scale(&centre->gameObject(), centre->transform().localScale() * kCenterWobbleScale, kCenterWobbleSeconds)
        .SetEase(Ease::Wobble);
}

void Balanco::Unsubscribe() {
  if (PlayerInput* input = inputSource_.Get()) {
    input->OnPlayerClickDown.Unsubscribe(pressListener_);
    input->OnPlayerClickUp.Unsubscribe(releaseListener_);
  }
  // Clearing the source and ids makes a repeated call harmless; entry, exit and destruction all
  // come through here.
  inputSource_ = nullptr;
  pressListener_ = releaseListener_ = 0;
}

// The subscribed lambdas capture `this`, so they must not outlive the component.
void Balanco::OnDestroy() { Unsubscribe(); }

}  // namespace gyre
