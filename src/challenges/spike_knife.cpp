/*
 * Drives one knife from its warning line through its flight to its removal. The caller places the
 * object, then calls Setup, then Fire, because both read the current position and Fire uses the
 * destination and speed Setup stored. Fire queues the flight and line tweens, which run on their
 * own afterwards. Touching the ball takes the trigger path instead: the blade goes dead, the
 * hit-stop coroutine starts and OnPlayerCollision is raised. The hit-stop changes the engine-wide
 * time scale and the pause menu, so EndHitStop must run even when the knife is destroyed early.
 */
#include "challenges/spike_knife.h"

#include <cmath>

#include "core/game_events.h"
#include "core/pause_menu.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/transform.h"
#include "platform/tween.h"

namespace gyre {

namespace {
constexpr const char* kBallTag = "Player";
constexpr const char* kMainLoopTag = "Challenge1Mec";
constexpr float kRadToDeg = 57.29578f;
// The warning line: grows to full width, its far end sweeps out to the destination, then it thins.
constexpr float kLineWidth = 3, kLineGrowSeconds = 0.4f, kLineGrowDelay = 0.5f;
constexpr float kLineThinSeconds = 0.25f, kLineThinDelay = 0.75f;
}  // namespace

void SpikeKnife::Awake() {
  if (LineRenderer* l = line.Get()) l->SetEnabled(false);
  SpikeKnifeEvents::Of(engine()).OnAwakeEvent.Invoke(this);
}

void SpikeKnife::OnDestroy() {
  // A knife that goes while the game stands still must not leave it frozen.
  if (hitStopRunning_) EndHitStop();
  // Raised after the hit-stop has ended, so listeners find the time scale restored.
  SpikeKnifeEvents::Of(engine()).OnDestroyEvent.Invoke(this);
}

void SpikeKnife::Setup(Vec2 destinationPoint, float warningTime, float flightSpeed) {
  // Looked up once here for the hit-stop to use later; DamageAnim and EndHitStop both cope with
  // having no menu.
  gameMenu_ = Ref<PauseMenu>(engine().FindObjectOfType<PauseMenu>());
  destination = destinationPoint;
  speed = flightSpeed;
  timeAviso = warningTime;
  // Measured from where the knife stands now. Straight up is (0, 1), whose angle of 90 degrees
  // less 90 leaves the picture unrotated.
  const Vec2 dir = (destination - transform().position()).Normalized();
  // The picture points along its local y axis.
  transform().SetRotation(std::atan2(dir.y, dir.x) * kRadToDeg - 90);
}

void SpikeKnife::Fire() {
  const Vec2 from = transform().position();
  const float distance = Vec2::Distance(destination, from);
  // Both points start on the knife with no width, so nothing shows until LineAnimation moves point
  // 1 and widens the line. The points must be set before that call, which reads its origin from
  // point 0.
  if (LineRenderer* l = line.Get()) {
    l->useWorldSpace = true;
    l->SetPositionCount(2);
    l->SetPosition(0, from);
    l->SetPosition(1, from);
    l->startWidth = 0;
    l->SetEnabled(true);
  }
  PlayGameSound(engine(), GameSound::KnifeLine);
  // A speed of zero or less gives a flight of zero seconds and avoids the division. At 65 units/s
  // a path of 110 units takes about 1.7 s.
  const float flight = speed > 0 ? distance / speed : 0;
  // The callback holds a Ref and checks it, since the knife may be gone by the time the flight
  // completes.
  Ref<SpikeKnife> self = this;
  engine()
      .tweens()
      .Move(&gameObject(), destination, flight)
      .SetDelay(kFlightDelay)
      .SetEase(Ease::EaseInQuad)
      .OnComplete([self] {
        if (SpikeKnife* k = self.Get()) k->engine().Destroy(&k->gameObject(), kLingerSeconds);
      });
  LineAnimation();
}

void SpikeKnife::LineAnimation() {
  LineRenderer* l = line.Get();
  if (!l) return;
  Ref<LineRenderer> target = l;
  TweenManager& tweens = engine().tweens();
  const Vec2 from = l->GetPosition(0);
  // The three delays all count from this call, not from the end of the tween before. Each callback
  // checks the line again, as it can disappear while a tween runs.
  tweens.Value<float>(&gameObject(), 0, kLineWidth, kLineGrowSeconds, [target](float w) {
    if (LineRenderer* r = target.Get()) r->startWidth = w;
  }).SetDelay(kLineGrowDelay).SetEase(Ease::EaseInOutQuad);
  tweens.Value<Vec2>(&gameObject(), from, destination, kLineGrowSeconds, [target](Vec2 p) {
    if (LineRenderer* r = target.Get()) r->SetPosition(1, p);
  }).SetDelay(kLineGrowDelay).SetEase(Ease::EaseInOutQuad);
  tweens.Value<float>(&gameObject(), kLineWidth, 0, kLineThinSeconds, [target](float w) {
    if (LineRenderer* r = target.Get()) r->startWidth = w;
  }).SetDelay(kLineThinDelay).SetEase(Ease::EaseInOutQuad);
}

void SpikeKnife::OnTriggerEnter2D(Collider2D& other) {
  // The main loop only makes the knife sound; the blade stays live and can still hit the ball
  // afterwards.
  if (other.gameObject().CompareTag(kMainLoopTag)) {
    PlayGameSound(engine(), GameSound::KnifePass);
    return;
  }
  if (!other.gameObject().CompareTag(kBallTag)) return;
  // Switched off first, so one knife cannot hit the ball a second time.
  if (Collider2D* blade = edgeColl.Get()) blade->SetEnabled(false);
  PlayGameSound(engine(), GameSound::Lose);
  StartCoroutine(DamageAnim());
  OnPlayerCollision.Invoke();
}

Routine SpikeKnife::DamageAnim() {
  // Set before the freeze so that OnDestroy knows there is something to undo if the coroutine
  // never reaches its end.
  hitStopRunning_ = true;
  if (PauseMenu* menu = gameMenu_.Get()) menu->allowEnterMenu = false;
  engine().SetTimeScale(0);
  // The wait must run on real time: with the time scale at 0, a wait in game time would not
  // finish.
  co_await WaitForSecondsRealtime(kHitStopSeconds);
  EndHitStop();
}

// Shared by the normal end of the hit-stop and by OnDestroy. It sets the scale to 1 rather than to
// a remembered value.
void SpikeKnife::EndHitStop() {
  hitStopRunning_ = false;
  engine().SetTimeScale(1);
  if (PauseMenu* menu = gameMenu_.Get()) menu->allowEnterMenu = true;
}

}  // namespace gyre
