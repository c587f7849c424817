/*
 * Plays the opening without player control: Start prepares the scene and starts IntroRoutine,
 * which sets off the shake and the tweens, takes the ball out of physics and waits. Meanwhile
 * Update moves the ball at the downSpeed that a tween keeps changing, and brings the background
 * along. When the wait is over, Win records the result and loads the main menu.
 * playerDownConstantly links the two sides: the routine sets it, and Update or
 * ActivatePlayerPhysics clears it.
 */
#include "challenges/intro_level.h"

#include "core/camera_framing.h"
#include "core/fake_db.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/game_services.h"
#include "core/level_catalogue.h"
#include "core/level_data.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/transform.h"
#include "platform/tween.h"

namespace gyre {

namespace {

void SetBallSimulated(GameObject* ball, bool simulated) {
  if (!ball) return;
  if (Rigidbody2D* body = ball->GetComponent<Rigidbody2D>()) body->SetSimulated(simulated);
}

}  // namespace

void IntroLevel::Start() {
  GameServices& services = GameServices::Of(engine());
  p = engine().FindWithTag("Player");
  if (!p) Log::Error("IntroLevel: no ball (an object tagged \"Player\") in the scene");
  pInput = services.playerInput;
  gameMan = GameManager::Instance();
  if (!ct) ct = engine().FindObjectOfType<CameraFraming>();
  if (!inputCanvas)
    if (Component* overlay = services.inputCanvas.Get()) inputCanvas = &overlay->gameObject();

  GameObject* ball = p.Get();
  // Starting level with the ball gives the picture the full 192 units before it has to follow.
  if (GameObject* bg = backgroundSprite.Get(); bg && ball)
    bg->transform().SetPosition({bg->transform().position().x, ball->transform().position().y});

  if (CameraFraming* tracker = ct.Get()) mainCamera = tracker->gameObject().GetComponent<Camera>();
  if (Camera* cam = mainCamera.Get()) cam->backgroundColor = Color{1, 1, 1, 1};

  if (CameraFraming* tracker = ct.Get()) tracker->minimumOrthographicSize = kMinOrthoSize;

  if (GameObject* overlay = inputCanvas.Get()) overlay->SetActive(false);
  if (Component* input = pInput.Get()) input->SetEnabled(false);

  // White with zero alpha, so that the later fade changes only the opacity.
  if (SpriteRenderer* image = backgroundImage.Get()) image->color = Color{1, 1, 1, 0};

  StartCoroutine(IntroRoutine());
}

Routine IntroLevel::IntroRoutine() {
  co_await EndOfFrame();
  TweenManager& tweens = engine().tweens();

  GameEvents::Of(engine()).CameraShake.Invoke(kShakeIntensity, kShakeSeconds);

  // The speed reaches 100 after 5 s and stays there for the last 2 s of the fall. Seven seconds at
  // no more than 100 units/s is at most 700 units at normal time scale, so a fall from near y 0
  // stays far above kFallEndY.
  tweens.Value<float>(&gameObject(), kDownSpeedFrom, kDownSpeedTo, kDownSpeedSeconds,
                      [this](float v) { downSpeed = v; });

  if (SpriteRenderer* image = backgroundImage.Get()) {
    Ref<SpriteRenderer> target = image;
    tweens
        .Custom<Color>(
            &image->gameObject(), [target] { return target ? target->color : Color{}; },
            [target](Color c) {
              if (SpriteRenderer* r = target.Get()) r->color = c;
            },
            Color{1, 1, 1, 1}, kBackgroundFadeSeconds)
        .SetEase(Ease::EaseInQuad);
  }

  if (CameraFraming* tracker = ct.Get()) {
    tracker->ClearCameraTargets();
    if (GameObject* ball = p.Get()) tracker->AddCameraTarget(&ball->transform());
    Ref<CameraFraming> target = tracker;
    tweens
        .Custom<float>(
            &tracker->gameObject(), [target] { return target ? target->camPosLerpSpeed : 0.0f; },
            [target](float v) {
              if (CameraFraming* t = target.Get()) t->camPosLerpSpeed = v;
            },
            kCamLerpTo, kCamLerpSeconds)
        .SetEase(Ease::EaseInOutQuad);
  }

  // The body leaves the simulation before the flag is set, so that gravity and collisions do not
  // disturb the scripted fall.
  SetBallSimulated(p.Get(), false);
  playerDownConstantly = true;

  co_await WaitForSeconds(kFallSeconds);
  Win();
}

void IntroLevel::Win() {
  GameManager* gm = gameMan.Get();
  if (!gm) {
    Log::Error("IntroLevel: no GameManager, the intro cannot be won");
    return;
  }
  // The win is recorded while the intro is still the current level. The transition to the next
  // number, 1 after level 0, is stored before the menu load is requested, so that the menu can
  // find it.
  gm->WinCurrentLevel();
  gm->ShowLevelTransitionEffect(0.7f);
  const int current = gm->GetCurrentLevelNumber();
  gm->UnlockLevelsFromLevelNumber(gm->GetLevelData(current));
  FakeDB::MakeLevelTransitionTo(engine(), current + 1);
  gm->LoadNewLevel(LEVEL::kMainMenuLevel, 0.8f);
}

void IntroLevel::ActivatePlayerPhysics() {
  SetBallSimulated(p.Get(), true);
  playerDownConstantly = false;
  RestoreTrailTime();
}

// The -1 marks that nothing is saved, so a second call does nothing and a later fall can save the
// time afresh.
void IntroLevel::RestoreTrailTime() {
  if (trailTime < 0) return;
  if (GameObject* ball = p.Get())
    if (auto* trail = ball->GetComponent<TrailRenderer>()) trail->time = trailTime;
  trailTime = -1;
}

void IntroLevel::Update() {
  GameObject* ball = p.Get();
  if (!ball) return;
  Transform& ballT = ball->transform();

  if (GameObject* bg = backgroundSprite.Get()) {
    const float gap = ballT.position().y - bg->transform().position().y;
    // The gap is negative here, so adding it moves the picture down: with the ball at -200 and the
    // picture at 0, it goes to -200.
    if (gap < -kBackgroundFollowDistance) bg->transform().SetPosition(bg->transform().position() + Vec2{0, gap});
  }

  const Time& time = engine().time();
  // The spin does not depend on the fall and goes on after it has stopped.
  ballT.SetRotation(ballT.rotation() + rotationSpeed * time.deltaTime);

  if (playerDownConstantly) {
    ballT.SetPosition(ballT.position() - Vec2{0, downSpeed * time.deltaTime * time.timeScale});
    // The trail keeps one length whatever the speed, so it fades out within the view.
    if (auto* trail = ball->GetComponent<TrailRenderer>(); trail && downSpeed > 0) {
      // Saved only on the first falling frame, because the next line overwrites the trail's time
      // and later frames would save the shortened value.
      if (trailTime < 0) trailTime = trail->time;
      // Length divided by speed gives the time: 4 / 50 = 0.08 s at the start and 4 / 100 = 0.04 s
      // at full speed. The check for a positive speed above keeps out a division by zero.
      trail->time = kFallTrailLength / downSpeed;
    }
    // This ends only the movement and the trail's shortening; the body stays out of the simulation
    // until ActivatePlayerPhysics.
    if (ballT.position().y < kFallEndY) {
      playerDownConstantly = false;
      RestoreTrailTime();
    }
  }
}

}  // namespace gyre
