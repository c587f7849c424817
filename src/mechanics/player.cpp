/*
 * Keeps the ball's counters, hold, physics material, picture and life. Setters that raise an event
 * store the value first, so a listener reading it back sees the new one. Awake finds the ball's
 * parts and subscribes to the win, Start zeroes the level score and measures the fall limit, and
 * Update compares the ball's height with that limit. While a current loop is set, FixedUpdate
 * pushes the ball along its own velocity. Death goes through PlayerDie, which clears the alive
 * flag, counts the death and asks for the reload.
 */
#include "mechanics/player.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/encrypted_prefs.h"
#include "core/fake_db.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/string_encryption.h"
#include "mechanics/loop.h"
#include "mechanics/object_mover.h"
#include "platform/analytics_service.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/store.h"
#include "platform/ui/text.h"

namespace gyre {

namespace {

// The level-score event name is spelled as the analytics dashboards already receive it.
constexpr DecryptErrorEvent kLevelScoreError{"DecrypError", "DecriptLevelScore"};
constexpr DecryptErrorEvent kTotalScoreError{"DecryptError", "DecryptTotalScore"};
constexpr DecryptErrorEvent kDiamondsError{"DecryptError", "DecryptDiamonds"};

}  // namespace

// --- Counters -------------------------------------------------------------------------------

int Player::CurrentLevelScore() const { return EncryptedPrefs::GetInt(engine(), kLevelScoreKey, kLevelScoreError); }

void Player::SetCurrentLevelScore(int v) {
  // Must be read before the store is written below, or the count would start at its own end. With
  // 0 stored and `v` 12, the text runs from 0 to 12.
  const int shown = CurrentLevelScore();
  // Two counts running together would both write the score text.
  engine().tweens().Cancel(scoreTween_);
  scoreTween_ = engine()
                    .tweens()
                    .Value<float>(&gameObject(), static_cast<float>(shown), static_cast<float>(v),
                                  kScoreCountSeconds,
                                  [this](float x) { ScoreTxtHandle(static_cast<int>(std::lround(x))); })
                    .SetEase(Ease::EaseInOutQuad)
                    .SetIgnoreTimeScale(true)
                    .Id();
  // Written at once, not when the count ends: the tween only drives the text, and
  // CurrentLevelScore returns `v` from here on.
  EncryptedPrefs::SetInt(engine(), kLevelScoreKey, v);
  OnLevelScoreChanged.Invoke(v);
}

int Player::TotalScore(Engine& engine) { return EncryptedPrefs::GetInt(engine, kTotalScoreKey, kTotalScoreError); }

// Static, with the engine passed in, so the total can change without a ball at hand.
void Player::SetTotalScore(Engine& engine, int v) {
  EncryptedPrefs::SetInt(engine, kTotalScoreKey, v);
  OnTotalScoreChanged.Invoke(v);
}

int Player::Diamonds(Engine& engine) { return EncryptedPrefs::GetInt(engine, kDiamondsKey, kDiamondsError); }

void Player::SetDiamonds(Engine& engine, int v) {
  EncryptedPrefs::SetInt(engine, kDiamondsKey, v);
  OnDiamondsChanged.Invoke(v);
}

// --- Properties -----------------------------------------------------------------------------

void Player::SetAlive(bool value) {
  alive_ = value;
  OnPlayerAliveChanged.Invoke(value);
}

void Player::SetInsideSomething(bool value) {
  insideSomething_ = value;
  PlayGameSound(engine(), value ? GameSound::WindStop : GameSound::WindStart);
  OnInsideSomethingChanged.Invoke(value);
}

void Player::SetInsideWhatGO(GameObject* value) {
  insideWhatGO_ = Ref<GameObject>(value);
  OnInsideWhatGOChanged.Invoke(value);
}

Loop* Player::CurrentLoop() const { return currentLoop_.Get(); }
void Player::SetCurrentLoop(Loop* value) { currentLoop_ = Ref<Loop>(value); }

// --- Physics --------------------------------------------------------------------------------

const PhysicsMaterialHandle& Player::CurrentMaterial() const {
  // The method returns a reference, so the "no body" answer needs a handle that outlives the call.
  static const PhysicsMaterialHandle kNone;
  return rb ? rb->sharedMaterial() : kNone;
}

void Player::SetMaterial(PhysicsMaterialHandle material) {
  // `material` is this function's own copy of the handle, so moving from it leaves the cached
  // handles filled.
  if (Rigidbody2D* body = rb.Get()) body->SetSharedMaterial(std::move(material));
}

void Player::InsideLoopPhysicMat() {
  // Built from `minFriction` on the first call and then reused, so later changes to that field do
  // not reach this material.
  if (!insidePhysicsMaterial_) insidePhysicsMaterial_ = MakePhysicsMaterial("BallInside", minFriction, 0);
  SetMaterial(insidePhysicsMaterial_);
}

void Player::OutsideLoopPhysicMat() {
  if (!outsidePhysicsMaterial_)
    outsidePhysicsMaterial_ = MakePhysicsMaterial("BallOutside", minFriction, fullBounciness);
  SetMaterial(outsidePhysicsMaterial_);
}

void Player::ZeroFriction() {
  if (!noFrictionPhysicsMaterial_) {
    const PhysicsMaterialHandle& current = CurrentMaterial();
    // A body without a material counts as having the default one, whose bounciness comes from a
    // default-constructed PhysicsMaterial2D.
    const float bounciness = current ? current->bounciness : PhysicsMaterial2D{}.bounciness;
    noFrictionPhysicsMaterial_ = MakePhysicsMaterial("BallNoFriction", 0, bounciness);
  }
  SetMaterial(noFrictionPhysicsMaterial_);
}

void Player::ZeroBounciness() {
  const PhysicsMaterialHandle& current = CurrentMaterial();
  const float friction = current ? current->friction : PhysicsMaterial2D{}.friction;
  // A new material is made on each call instead of editing the current one, which may be the
  // cached inside or outside material.
  SetMaterial(MakePhysicsMaterial("BallZeroBounciness", friction, 0));
}

void Player::FullBounciness() {
  const PhysicsMaterialHandle& current = CurrentMaterial();
  const float friction = current ? current->friction : PhysicsMaterial2D{}.friction;
  SetMaterial(MakePhysicsMaterial("BallFullBounciness", friction, fullBounciness));
}

void Player::SetPlayerGravityScale(float v) {
  if (Rigidbody2D* body = rb.Get()) body->SetGravityScale(v);
}

void Player::SetRbSimulated(bool val) {
  if (Rigidbody2D* body = rb.Get()) body->SetSimulated(val);
}

void Player::SetVelocity(Vec2 newVel) {
  if (Rigidbody2D* body = rb.Get()) body->SetVelocity(newVel);
}

// --- Picture, trail, score text ---------------------------------------------------------------

void Player::ShowPlayerSprite(bool val, float time) {
  SpriteRenderer* picture = sprite.Get();
  if (!picture) return;
  // A new request replaces one still running, so the picture always ends at the last one asked.
  engine().tweens().Cancel(spriteTween_);
  // Grows to the scale saved in Awake, not the present one, so a picture caught half shrunk still
  // returns to full size.
  spriteTween_ = engine()
                     .tweens()
                     .Scale(&picture->gameObject(), val ? spriteFullScale : Vec2{0, 0}, time)
                     .SetEase(Ease::EaseInOutQuad)
                     .Id();
}

void Player::SetTrailEmmiting(bool val) {
  if (TrailRenderer* t = trail.Get()) t->emitting = val;
}

void Player::TrailForXSecs(float delay) {
  SetTrailEmmiting(true);
  StartCoroutine(SetTrailEmmitingDelay(false, delay));
}

Routine Player::SetTrailEmmitingDelay(bool val, float delay) {
  co_await WaitForSeconds(delay);
  SetTrailEmmiting(val);
}

void Player::ScoreTxtHandle(int v) {
  if (Text* text = scoreTxt.Get()) text->SetText(std::to_string(v));
}

// --- Life -----------------------------------------------------------------------------------

void Player::SetLowestPoint(Vec2 pos) { lowestPoint = pos.y; }

float Player::ComputeLowestPoint() const {
  // Starts at infinity so that the first height found replaces it.
  float lowest = std::numeric_limits<float>::infinity();
  for (GameObject* object : engine().AllObjects())
    if (object->activeInHierarchy() && !object->destroyRequested())
      lowest = std::min(lowest, object->transform().position().y);
  // A mover may carry its object below everything that stands still.
  for (const ObjectMover* mover : engine().FindObjectsOfType<ObjectMover>(true))
    lowest = std::min(lowest, mover->EndPosition().y);
  return lowest - kLowestPointMargin;
}

void Player::PlayerDie(float delay) {
  // The ball stays below the fall limit while a delayed reload is pending, and other mechanics may
  // call this too; the guard makes one death count once.
  if (!alive_) return;
  // Cleared before the sound, the counters and the reload, so a listener that calls PlayerDie
  // again is stopped by the guard above.
  SetAlive(false);
  if (FakeDB::SpeedrunActive(engine())) FakeDB::SetSpeedRunDeaths(engine(), FakeDB::SpeedRunDeaths(engine()) + 1);
  PlayGameSound(engine(), GameSound::Lose);
  FakeDB::IncrementDeaths(engine());
  // Without a game manager the ball is still dead and counted, but no reload is requested.
  if (GameManager* gm = GameManager::Instance()) gm->ReloadCurrentLevel(delay);
}

// --- Lifecycle ------------------------------------------------------------------------------

void Player::Awake() {
  SetInstance(this);
  SetAlive(true);
  rb = Ref<Rigidbody2D>(gameObject().GetComponent<Rigidbody2D>());
  if (GameObject* scoreObject = engine().Find("ScoreTxt"))
    scoreTxt = Ref<Text>(scoreObject->GetComponentInChildren<Text>());
  if (SpriteRenderer* picture = gameObject().GetComponentInChildren<SpriteRenderer>()) {
    sprite = Ref<SpriteRenderer>(picture);
    // Taken before ShowPlayerSprite can shrink the picture; a later reading could save a reduced
    // scale as the full one.
    spriteFullScale = picture->transform().localScale();
  }
  trail = Ref<TrailRenderer>(gameObject().GetComponentInChildren<TrailRenderer>());
  // A win: the ball takes its score and adds it to the total.
  Listen(GameEvents::Of(engine()).LevelWon, [this](LevelWin& win) {
    // The level score goes first because the next line reads it back from the store: a total of
    // 100 and a score of 12 give 112. The results are written into `win`, which is passed by
    // reference, so whoever raised the event can read them.
    SetCurrentLevelScore(win.score);
    SetTotalScore(engine(), TotalScore(engine()) + CurrentLevelScore());
    win.levelScore = CurrentLevelScore();
    win.totalScore = TotalScore(engine());
  });
}

void Player::Start() {
  // The store still holds the score of the last win here, so the text counts from that value to 0.
  SetCurrentLevelScore(0);
  // Measured once; it then stays until SetLowestPoint replaces it.
  lowestPoint = ComputeLowestPoint();
  PlayGameSound(engine(), GameSound::StartLevel);
}

void Player::Update() {
  // The two margins add up: a lowest object at y = -4 gives a `lowestPoint` of -14, and the ball
  // dies below -44.
  if (alive_ && transform().position().y < lowestPoint - kFallMargin) PlayerDie(0);
}

void Player::FixedUpdate() {
  if (!CurrentLoop()) return;
  Rigidbody2D* body = rb.Get();
  if (!body) return;
  // Normalised so that the push does not grow with speed: velocity (3, 4) and force 10 give a push
  // of (6, 8).
  const Vec2 direction = body->velocity().Normalized();
  if (direction.SqrLength() == 0) return;  // at rest: no direction to push along
  body->AddForce(direction * force);
}

void Player::OnDestroy() {
  // Another ball may have registered itself already; only the one still registered clears the
  // entry.
  if (InstanceOrNull() == this) SetInstance(nullptr);
}

}  // namespace gyre
