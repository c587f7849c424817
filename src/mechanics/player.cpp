#include "mechanics/player.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "audio/sound_man.h"
#include "core/extended_prefs.h"
#include "core/fake_db.h"
#include "core/game_manager.h"
#include "core/string_encryption.h"
#include "mechanics/loop.h"
#include "platform/analytics_service.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/store.h"
#include "platform/ui/text.h"

namespace gyre {

std::unique_ptr<StringEncryption> Player::SE;

namespace {

/// Which analytics event and field report an unreadable counter.
struct CounterErrorEvent {
  const char* eventName;
  const char* fieldName;
};

// The level-score event name is spelled as the analytics dashboards already receive it.
constexpr CounterErrorEvent kLevelScoreError{"DecrypError", "DecriptLevelScore"};
constexpr CounterErrorEvent kTotalScoreError{"DecryptError", "DecryptTotalScore"};
constexpr CounterErrorEvent kDiamondsError{"DecryptError", "DecryptDiamonds"};

StringEncryption& Encryptor() {
  if (!Player::SE) Player::SE = std::make_unique<StringEncryption>();
  return *Player::SE;
}

/// A decimal int with optional blanks around and an optional sign; throws on anything else.
int ParseDecimalInt(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) throw std::out_of_range("stored value is outside the int range");
  if (ec != std::errc() || end != text.data() + text.size() || text.empty())
    throw std::invalid_argument("stored text is not a decimal int");
  return value;
}

int ReadCounter(std::string_view key, const CounterErrorEvent& onError) {
  StringEncryption& se = Encryptor();
  KeyValueStore& store = ExtendedPrefs::Store();
  // Absent, the encryption of "0" stands in, which always reads 0: skip encrypting it.
  if (!store.HasKey(key)) return 0;
  try {
    // A value of another type reads as the default, as for any typed read of the store.
    const std::string stored = store.GetString(key, se.Encrypt("0"));
    return ParseDecimalInt(se.Decrypt(stored));
  } catch (const std::exception& e) {
    Log::Error(std::string("DecryptError: ") + e.what());
    AnalyticsService::CustomEvent(onError.eventName, {{onError.fieldName, std::string(e.what())}});
    return 0;
  }
}

void WriteCounter(std::string_view key, int value) {
  ExtendedPrefs::Store().SetString(key, Encryptor().Encrypt(std::to_string(value)));
}

}  // namespace

// --- Counters -------------------------------------------------------------------------------

int Player::CurrentLevelScore() const { return ReadCounter(kLevelScoreKey, kLevelScoreError); }

void Player::SetCurrentLevelScore(int v) {
  const int shown = CurrentLevelScore();
  engine().tweens().Cancel(scoreTween_);
  scoreTween_ = engine()
                    .tweens()
                    .Value<float>(&gameObject(), static_cast<float>(shown), static_cast<float>(v),
                                  kScoreCountSeconds,
                                  [this](float x) { ScoreTxtHandle(static_cast<int>(std::lround(x))); })
                    .SetEase(Ease::EaseInOutQuad)
                    .SetIgnoreTimeScale(true)
                    .Id();
  WriteCounter(kLevelScoreKey, v);
  OnLevelScoreChanged.Invoke(v);
}

int Player::TotalScore() { return ReadCounter(kTotalScoreKey, kTotalScoreError); }

void Player::SetTotalScore(int v) {
  WriteCounter(kTotalScoreKey, v);
  OnTotalScoreChanged.Invoke(v);
}

int Player::Diamonds() { return ReadCounter(kDiamondsKey, kDiamondsError); }

void Player::SetDiamonds(int v) {
  WriteCounter(kDiamondsKey, v);
  OnDiamondsChanged.Invoke(v);
}

// --- Properties -----------------------------------------------------------------------------

void Player::SetAlive(bool value) {
  alive_ = value;
  OnPlayerAliveChanged.Invoke(value);
}

void Player::SetInsideSomething(bool value) {
  insideSomething_ = value;
  if (SoundMan* sound = soundMan.Get()) {
    if (value) sound->StopWind();
    else sound->PlayWind();
  }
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
  static const PhysicsMaterialHandle kNone;
  return rb ? rb->sharedMaterial() : kNone;
}

void Player::SetMaterial(PhysicsMaterialHandle material) {
  if (Rigidbody2D* body = rb.Get()) body->SetSharedMaterial(std::move(material));
}

void Player::InsideLoopPhysicMat() {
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
    const float bounciness = current ? current->bounciness : PhysicsMaterial2D{}.bounciness;
    noFrictionPhysicsMaterial_ = MakePhysicsMaterial("BallNoFriction", 0, bounciness);
  }
  SetMaterial(noFrictionPhysicsMaterial_);
}

void Player::ZeroBounciness() {
  const PhysicsMaterialHandle& current = CurrentMaterial();
  const float friction = current ? current->friction : PhysicsMaterial2D{}.friction;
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
  float lowest = std::numeric_limits<float>::infinity();
  for (GameObject* object : engine().AllObjects())
    if (object->activeInHierarchy() && !object->destroyRequested())
      lowest = std::min(lowest, object->transform().position().y);
  return lowest - kLowestPointMargin;
}

void Player::PlayerDie(float delay) {
  if (!alive_) return;
  SetAlive(false);
  if (FakeDB::SpeedrunActive()) FakeDB::SetSpeedRunDeaths(FakeDB::SpeedRunDeaths() + 1);
  if (SoundMan* sound = soundMan.Get() ? soundMan.Get() : SoundMan::InstanceOrNull()) sound->PlayLose();
  FakeDB::IncrementDeaths();
  if (GameManager* gm = GameManager::Instance()) gm->ReloadCurrentLevel(delay);
}

// --- Lifecycle ------------------------------------------------------------------------------

void Player::Awake() {
  SetInstance(this);
  SetAlive(true);
  SE = std::make_unique<StringEncryption>();
  rb = Ref<Rigidbody2D>(gameObject().GetComponent<Rigidbody2D>());
  if (GameObject* scoreObject = engine().Find("ScoreTxt"))
    scoreTxt = Ref<Text>(scoreObject->GetComponentInChildren<Text>());
  if (SpriteRenderer* picture = gameObject().GetComponentInChildren<SpriteRenderer>()) {
    sprite = Ref<SpriteRenderer>(picture);
    spriteFullScale = picture->transform().localScale();
  }
  trail = Ref<TrailRenderer>(gameObject().GetComponentInChildren<TrailRenderer>());
}

void Player::Start() {
  SetCurrentLevelScore(0);
  lowestPoint = ComputeLowestPoint();
  soundMan = Ref<SoundMan>(SoundMan::Instance());
  if (SoundMan* sound = soundMan.Get()) sound->PlayStartLevel();
}

void Player::Update() {
  if (alive_ && transform().position().y < lowestPoint - kFallMargin) PlayerDie(0);
}

void Player::FixedUpdate() {
  if (!CurrentLoop()) return;
  Rigidbody2D* body = rb.Get();
  if (!body) return;
  const Vec2 direction = body->velocity().Normalized();
  if (direction.SqrLength() == 0) return;  // at rest: no direction to push along
  body->AddForce(direction * force);
}

void Player::OnDestroy() {
  if (InstanceOrNull() == this) SetInstance(nullptr);
}

}  // namespace gyre
