/*
 * Runs a countdown that the ball has to outlast while knives arrive in growing bursts. Update
 * lowers timeToWin, a knife hit raises it again, and BurstRoutine sizes its bursts from the same
 * value. Event handlers for pause, loop and taps mostly record state that Update and FixedUpdate
 * act on. Once the time drops below zero, TimeUp stops the bursts and WinRoutine puts the last
 * loop where the main one is.
 */
#include "challenges/challenge1_mechanic.h"

#include <algorithm>
#include <cmath>

#include "challenges/spike_knife.h"
#include "challenges/spike_knife_spawner.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/game_services.h"
#include "core/level_ball.h"
#include "core/level_loop.h"
#include "core/press_input.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/transform.h"
#include "platform/tween.h"
#include "platform/ui/slider.h"

namespace gyre {

namespace {
constexpr const char* kKnifeTag = "SpikeBall";
constexpr float kLoopPulseScale = 1.2f, kLoopPulseSeconds = 0.3f;
constexpr float kFlashSeconds = 0.1f;
constexpr float kSliderPulseScale = 1.1f, kSliderPulseSeconds = 0.3f;
}  // namespace

// Burst size grows with the share of time used up: 30 left of 40 gives 0.25, hence a quarter of
// kMaxBurst rounded up. With the full time left it is 0, and the clamp holds it at kMaxBurst when
// `left` goes below zero.
int Challenge1Mechanic::KnivesInBurst(float left, float initial) {
  if (initial <= 0) return kMaxBurst;
  const float done = 1.0f - left / initial;
  return std::clamp(static_cast<int>(std::ceil(done * kMaxBurst)), 0, kMaxBurst);
}

void Challenge1Mechanic::Awake() {
  SetInstance(this);
  timeToWinInitialValue = timeToWin;
  if (LevelLoop* loop = mainLoop.Get()) {
    if (!mainLoopSpriteRender) mainLoopSpriteRender = Ref<SpriteRenderer>(loop->Picture());
  } else {
    Log::Error("Challenge1Mechanic: no main loop");
  }
  if (SpriteRenderer* picture = mainLoopSpriteRender.Get())
    mainLoopSpriteOriginalScale = picture->transform().localScale();
  if (LevelLoop* last = lastLoop.Get())
    if (!lastLoopSpriteRender) lastLoopSpriteRender = Ref<SpriteRenderer>(last->Picture());
  // The last loop stays out of sight until the time is up.
  if (SpriteRenderer* picture = lastLoopSpriteRender.Get()) picture->SetEnabled(false);
  if (GameObject* flash = flashImage.Get()) flash->SetActive(false);
  if (GameManager* gm = GameManager::InstanceOrNull())
    Listen(gm->OnPauseChanged, [this](bool paused) { pauseState = paused; });
  if (Slider* slider = timeSlider.Get()) slider->SetValue(0);
}

void Challenge1Mechanic::Start() {
  if (LevelLoop* loop = mainLoop.Get())
    Listen(loop->OnPlayerInLoopChanged, [this](bool inside) {
      // The main loop answers no tap with its jump: the tap reverses the ball instead.
      if (inside)
        if (LevelLoop* l = mainLoop.Get()) l->ForceUnsubscribeFromInputCanvas();
      playerInsideLoop = inside;
    });
  PlayGameSound(engine(), GameSound::LoopStayStart);
  if (GameObject* ball = engine().FindWithTag("Player")) {
    player = Ref<LevelBall>(ball->GetComponent<LevelBall>());
    playerRB = Ref<Rigidbody2D>(ball->GetComponent<Rigidbody2D>());
  }
  if (!player) Log::Error("Challenge1Mechanic: no ball (an object tagged \"Player\") in the scene");
  if (Component* input = GameServices::Of(engine()).playerInput.Get())
    playerInput = Ref<PressInput>(dynamic_cast<PressInput*>(input));
  if (!playerInput) playerInput = Ref<PressInput>(engine().FindObjectOfType<PressInput>());
  if (PressInput* input = playerInput.Get()) Listen(input->OnPlayerClickDown, [this] { OnTap(); });
  SpikeKnifeEvents& knives = SpikeKnifeEvents::Of(engine());
  Listen(knives.OnAwakeEvent, [this](SpikeKnife* k) { AddKnife(k); });
  Listen(knives.OnDestroyEvent, [this](SpikeKnife* k) { RemoveKnife(k); });
  burstRoutine_ = StartCoroutine(BurstRoutine());
}

void Challenge1Mechanic::OnDestroy() {
  knifeConnections_.clear();
  knifesHashset.clear();
}

void Challenge1Mechanic::AddKnife(SpikeKnife* knife) {
  // The set insert doubles as the duplicate check: a knife reported twice keeps its one
  // connection.
  if (!knife || !knifesHashset.insert(knife).second) return;
  knifeConnections_[knife] = Connection(knife->OnPlayerCollision, [this] { OnKnifeHit(); });
}

void Challenge1Mechanic::RemoveKnife(SpikeKnife* knife) {
  knifeConnections_.erase(knife);
  knifesHashset.erase(knife);
}

Routine Challenge1Mechanic::BurstRoutine() {
  while (playing) {
    co_await WaitForSeconds(SharedRandom::Range(minBurstInterval, maxBurstInterval));
    // Read after the wait, so the size reflects time lost or refunded meanwhile; 0 just leads to
    // another wait.
    const int k = KnivesInBurst(timeToWin, timeToWinInitialValue);
    for (int i = 0; i < k; ++i) {
      if (SpikeKnifeSpawner* s = spawner.Get()) s->SpawnKnife();
      co_await WaitForSeconds(SharedRandom::Range(minSpawnInterval, maxSpawnInterval));
    }
  }
}

// Gives time back gradually, as a tween from the present value. The clamp caps it at the full
// time: with 40 initially, a tween value of 43 stores 40. It ignores the time scale, so it runs on
// while scaled time stands still.
void Challenge1Mechanic::OnKnifeHit() {
  const float initial = timeToWinInitialValue;
  Ref<Challenge1Mechanic> self = this;
  engine()
      .tweens()
      .Value<float>(&gameObject(), timeToWin, timeToWin + kHitRefund * initial, kHitRefundSeconds,
                    [self, initial](float v) {
                      if (Challenge1Mechanic* c = self.Get()) c->timeToWin = std::clamp(v, 0.0f, initial);
                    })
      .SetEase(Ease::EaseInQuad)
      .SetIgnoreTimeScale(true);
}

void Challenge1Mechanic::OnTap() {
  if (!playerInsideLoop) return;
  Rigidbody2D* body = playerRB.Get();
  if (!body) return;
  PlayGameSound(engine(), GameSound::EnterLoop);
  // A velocity of (3, 4) gives (−0.6, −0.8): only the direction is kept.
  invertedDir = -body->velocity().Normalized();
  invertOnce = true;
}

// A tap only sets a flag, and the launch happens here in the physics step; taps between two steps
// merge into one launch in the latest direction. The old velocity is cleared first so that the new
// speed doesn't depend on it. Without a LevelBall the force is 0 and the body just stops.
void Challenge1Mechanic::FixedUpdate() {
  if (!invertOnce) return;
  invertOnce = false;
  Rigidbody2D* body = playerRB.Get();
  if (!body) return;
  body->SetVelocity({});
  body->SetAngularVelocity(0);
  const float force = player ? player->LaunchForce() : 0;
  body->AddForce(invertedDir * force * forceMultiplier);
}

void Challenge1Mechanic::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag(kKnifeTag)) return;
  if (SpriteRenderer* picture = mainLoopSpriteRender.Get()) {
    GameObject& object = picture->gameObject();
    // A hit during a pulse would otherwise start the next one from a stretched size.
    engine().tweens().CancelAll(&object);
    object.transform().SetLocalScale(mainLoopSpriteOriginalScale);
    engine().tweens().Scale(&object, mainLoopSpriteOriginalScale * kLoopPulseScale, kLoopPulseSeconds).SetEase(Ease::Wobble);
  }
  if (GameObject* flash = flashImage.Get()) {
    flash->SetActive(true);
    Ref<GameObject> target = flash;
    Invoke([target] {
      if (GameObject* f = target.Get()) f->SetActive(false);
    }, kFlashSeconds);
  }
}

void Challenge1Mechanic::Update() {
  if (pauseState) return;
  timeToWin -= engine().time().deltaTime;
  // With 10 left of 40 this is 0.75; an initial time of 0 counts as finished and avoids a division
  // by zero.
  const float progress = timeToWinInitialValue > 0 ? 1.0f - timeToWin / timeToWinInitialValue : 1.0f;
  if (Slider* slider = timeSlider.Get()) slider->SetValue(progress);
  if (GameObject* mask = spriteMaskTransform.Get()) mask->transform().SetLocalPosition({0, progress * kMaskTravel});
  // The countdown goes on below zero afterwards, so `playing` is what keeps TimeUp to a single
  // run.
  if (playing && timeToWin < 0) TimeUp();
}

void Challenge1Mechanic::TimeUp() {
  playing = false;
  if (Slider* slider = timeSlider.Get()) {
    GameObject& object = slider->gameObject();
    engine().tweens().Scale(&object, object.transform().localScale() * kSliderPulseScale, kSliderPulseSeconds).SetEase(Ease::Wobble);
  }
  // Clearing `playing` alone would let a burst in progress finish, because BurstRoutine tests it
  // only between bursts.
  StopCoroutine(burstRoutine_);
  PlayGameSound(engine(), GameSound::BtnClick1);
  StartCoroutine(WinRoutine());
}

Routine Challenge1Mechanic::WinRoutine() {
  co_await WaitForSeconds(kLastLoopDelay);
  LevelLoop* last = lastLoop.Get();
  LevelLoop* main = mainLoop.Get();
  if (!last || !main) {
    Log::Error("Challenge1Mechanic: no last loop to show");
    co_return;
  }
  // Moved before its picture is enabled, so the loop isn't shown at its old place.
  last->transform().SetPosition(main->transform().position());
  if (SpriteRenderer* picture = lastLoopSpriteRender.Get()) picture->SetEnabled(true);
}

}  // namespace gyre
