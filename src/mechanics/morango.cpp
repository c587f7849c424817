/*
 * Runs a pickup that bobs in place until the ball touches it, then trails the ball, and counts as
 * picked only when the ball's inside state next changes, as on entering a loop. The touch sets
 * `subbed` and `follow` and subscribes to that change; Pick ends the subscription, saves the pick,
 * starts the shrink and runs the notice coroutine, which destroys the object at its end. Before
 * Pick nothing is saved.
 */
#include "mechanics/morango.h"

#include <cmath>
#include <string>

#include "core/fake_db.h"
#include "core/game_events.h"
#include "core/level_catalogue.h"
#include "mechanics/player.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/transform.h"
#include "platform/tween.h"

namespace gyre {
namespace {
constexpr float kPictureWobbleScale = 1.25f;
constexpr float kPictureWobbleSeconds = 0.4f;
constexpr float kGrowScale = 1.35f;
constexpr float kGrowSeconds = 0.3f;
constexpr float kShrinkSeconds = 0.2f;
// Matches the 0.3 s growth plus the 0.2 s shrink, so the number rises as the pickup vanishes.
constexpr float kCountUpDelay = 0.5f;
constexpr float kNoticeSeconds = 2;
}  // namespace

void Morango::Awake() {
  if (!enabled()) return;
  testMode = false;
  startPos = transform().position();
  coll = Ref<CircleCollider2D>(gameObject().GetComponent<CircleCollider2D>());
  if (!sRender) sRender = Ref<SpriteRenderer>(gameObject().GetComponentInChildren<SpriteRenderer>(true));
  // A pickup already saved for this level removes itself on creation.
  if (FakeDB::GetPickedStateMorangoInLevel(engine(), LEVEL::GetCurrentLevelNumber(engine()))) engine().Destroy(&gameObject());
}

void Morango::Start() {
  p = Ref<Player>(Player::InstanceOrNull());
  if (Player* ball = p.Get()) target = Ref<GameObject>(&ball->gameObject());
}

void Morango::Update() {
  if (follow) {
    // Covers the fraction `followLerp` of the remaining distance each frame, so the trailing slows
    // as the pickup closes in.
    if (const GameObject* ball = target.Get())
      transform().SetPosition(Vec2::Lerp(transform().position(), ball->transform().position(), followLerp));
    return;
  }
  if (subbed) return;  // touched and banked: it keeps its place while it shrinks
  const auto t = static_cast<float>(engine().time().time);
  // Measured from startPos and not from the current height, so the bobbing cannot drift: a start
  // of 2 and a multiplier of 0.5 keep y between 1.5 and 2.5.
  transform().SetPosition({transform().position().x, startPos.y + std::sin(t * sinYSpeed) * sinYMultiplier});
}

void Morango::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("Player") || subbed) return;
  Player* ball = p ? p.Get() : other.gameObject().GetComponentInParent<Player>();
  PlayGameSound(engine(), GameSound::MorangoPick);
  subbed = true;
  if (CircleCollider2D* trigger = coll.Get()) trigger->SetEnabled(false);
  follow = true;
  if (!ball) return;
  target = Ref<GameObject>(&ball->gameObject());
  listenedBall_ = Ref<Player>(ball);
  insideListener_ = ball->OnInsideSomethingChanged.Subscribe([this](bool) { Pick(); });
}

void Morango::Pick() {
  // Comes first so that a later change of the ball's inside state cannot bank this pickup twice.
  StopListening();
  PlayGameSound(engine(), GameSound::MorangoPickEnd);
  follow = false;
  TweenManager& tweens = engine().tweens();
  if (SpriteRenderer* picture = sRender.Get())
    tweens.Scale(&picture->gameObject(), picture->transform().localScale() * kPictureWobbleScale, kPictureWobbleSeconds)
        .SetEase(Ease::Wobble);
  const Vec2 scale = transform().localScale();
  tweens.Scale(&gameObject(), scale * kGrowScale, kGrowSeconds).SetEase(Ease::EaseInOutQuad);
  tweens.Scale(&gameObject(), {0, 0}, kShrinkSeconds).SetDelay(kGrowSeconds).SetEase(Ease::EaseInOutQuad);
  FakeDB::PickMorangoInLevel(engine(), LEVEL::GetCurrentLevelNumber(engine()));
  StartCoroutine(ShowNotice());
}

Routine Morango::ShowNotice() {
  GameEvents& events = GameEvents::Of(engine());
  events.ShowPickMorangoUI.Invoke();
  // The pick is already saved, so 1 is taken off to show the old count: with 3 now picked, the
  // text goes from 2/? to 3/?.
  events.SetPickMorangoUIText.Invoke(std::to_string(FakeDB::MorangosPicked(engine()) - 1) + "/?");
  co_await WaitForSeconds(kCountUpDelay);
  events.SetPickMorangoUIText.Invoke(std::to_string(FakeDB::MorangosPicked(engine())) + "/?");
  co_await WaitForSeconds(kNoticeSeconds);
  events.HidePickMorangoUI.Invoke();
  engine().Destroy(&gameObject());
}

void Morango::StopListening() {
  if (Player* ball = listenedBall_.Get()) ball->OnInsideSomethingChanged.Unsubscribe(insideListener_);
  listenedBall_ = nullptr;
  insideListener_ = 0;
}

void Morango::OnDestroy() { StopListening(); }

}  // namespace gyre
