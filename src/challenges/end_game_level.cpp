/*
 * Runs the closing sequence as one coroutine, started by the cannon's report that the ball is
 * inside. Start only collects references and subscribes; OnCannonPlayerInside then locks the
 * player's controls and starts EndingRoutine. The routine sets the timing, while tweens change the
 * camera and the texts, and Update moves the ball once playerUpConstantly is set. The ball must
 * leave the physics simulation before that flag goes up, and the speedrun figures must be read
 * before the run is ended. The tween callbacks hold Refs and check them, because their targets may
 * go away first.
 */
#include "challenges/end_game_level.h"

#include "challenges/speedrun_result.h"
#include "core/camera_framing.h"
#include "core/fake_db.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/game_services.h"
#include "core/level_cannon.h"
#include "core/level_catalogue.h"
#include "core/pause_menu.h"
#include "core/speedrun_clock.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/transform.h"
#include "platform/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace gyre {

namespace {

// A missing ball or a ball without a body is passed over, so the sequence goes on without it.
void SetBallSimulated(GameObject* ball, bool simulated) {
  if (!ball) return;
  if (Rigidbody2D* body = ball->GetComponent<Rigidbody2D>()) body->SetSimulated(simulated);
}

// Alpha only changes the look; the other two flags keep the invisible buttons from taking presses.
void HideButtons(CanvasGroup* group) {
  if (!group) return;
  group->alpha = 0;
  group->interactable = false;
  group->blocksRaycasts = false;
}

}  // namespace

void EndGameLevel::Start() {
  GameServices& services = GameServices::Of(engine());
  if (!p) p = engine().FindWithTag("Player");
  if (!p) Log::Error("EndGameLevel: no ball (an object tagged \"Player\") in the scene");
  pInput = services.playerInput;
  if (!inputCanvas)
    if (Component* overlay = services.inputCanvas.Get()) inputCanvas = &overlay->gameObject();
  if (!ct) ct = engine().FindObjectOfType<CameraFraming>();
  if (!speedrunTimer) speedrunTimer = engine().FindObjectOfType<SpeedrunClock>(true);
  if (!gameMenu) gameMenu = engine().FindObjectOfType<PauseMenu>(true);
  // The texts start transparent, because FadeGroup fades from whatever alpha a group has when it
  // is called.
  for (CanvasGroup* group : {titleCanvasCGroup.Get(), thanksTxtCGroup.Get(), byTxtCGroup.Get(), runStatusTxtCGroup.Get()})
    if (group) group->alpha = 0;
  if (LevelCannon* cannon = canhao.Get())
    Listen(cannon->OnPlayerInside, [this](bool inside) { OnCannonPlayerInside(inside); });
  else
    Log::Error("EndGameLevel: no launch cannon");
}

void EndGameLevel::OnCannonPlayerInside(bool inside) {
  // The event also reports false, and true may come again; started_ lets the ending begin only
  // once per component.
  if (!inside || started_) return;
  started_ = true;
  if (GameObject* overlay = inputCanvas.Get()) overlay->SetActive(false);
  if (Component* input = pInput.Get()) input->SetEnabled(false);
  if (PauseMenu* menu = gameMenu.Get()) {
    menu->allowEnterMenu = false;
    if (menu->Visible()) menu->SetVisible(false);
  }
  // The corner buttons belong to the HUD the game manager puts up: found by name when the scene
  // names none.
  auto byName = [this](const char* name) {
    GameObject* o = engine().Find(name);
    return Ref<CanvasGroup>(o ? o->GetComponent<CanvasGroup>() : nullptr);
  };
  // A group set in the scene wins over the lookup by name. If neither gives one, HideButtons skips
  // the null.
  if (!restartBtnCanvasGroup) restartBtnCanvasGroup = byName("ResetBtn");
  if (!openMenuBtnCanvasGroup) openMenuBtnCanvasGroup = byName("MenuBtn");
  HideButtons(restartBtnCanvasGroup.Get());
  HideButtons(openMenuBtnCanvasGroup.Get());
  // The scene's own pause button goes too: the menu cannot open for the rest of the level.
  if (Component* toggle = GameServices::Of(engine()).menuToggle.Get()) toggle->gameObject().SetActive(false);
  StartCoroutine(EndingRoutine());
}

Routine EndGameLevel::EndingRoutine() {
  TweenManager& tweens = engine().tweens();
  Ref<CameraFraming> tracker = ct;
  // The lambda captures locals by reference, which holds across the waits because they live in the
  // coroutine's frame. The tween callbacks copy the Ref instead, as a tween can outlast the
  // routine.
  auto animateOrtho = [&](float to, float seconds, Ease ease) {
    if (CameraFraming* t = tracker.Get())
      tweens
          .Custom<float>(
              &t->gameObject(), [tracker] { return tracker ? tracker->minimumOrthographicSize : 0.0f; },
              [tracker](float v) {
                if (CameraFraming* c = tracker.Get()) c->minimumOrthographicSize = v;
              },
              to, seconds)
          .SetEase(ease);
  };

  if (AudioSource* music = endMusicAS.Get()) music->Play();
  // The target is relative to the present size: 10 would shrink to 7. The zoom takes 7.9 s and so
  // ends 2.14 s before the shot, well before the next tween on the same value.
  if (CameraFraming* t = tracker.Get()) animateOrtho(t->minimumOrthographicSize - kZoomIn, kZoomSeconds, Ease::EaseInQuad);
  co_await WaitForSeconds(kMusicToFire);

  if (LevelCannon* cannon = canhao.Get()) cannon->Fire();
  // The shake lasts 16 s and so runs on beneath the rise; the texts begin 13.68 s after the shot,
  // while it is still going.
  GameEvents::Of(engine()).CameraShake.Invoke(kShakeIntensity, kShakeSeconds);
  co_await WaitForSeconds(kAfterFire);

  animateOrtho(kRiseOrthoSize, kRiseZoomSeconds, Ease::Linear);
  // For 0.3 s the ball flies by the cannon's shot. Then its body leaves the simulation, so that
  // physics does not compete with the positions Update sets.
  SetBallSimulated(p.Get(), false);
  playerUpConstantly = true;
  if (CameraFraming* t = tracker.Get()) {
    // The old targets are dropped first, so that the camera follows the ball alone.
    t->ClearCameraTargets();
    if (GameObject* ball = p.Get()) t->AddCameraTarget(&ball->transform());
    tweens
        .Custom<float>(
            &t->gameObject(), [tracker] { return tracker ? tracker->camPosLerpSpeed : 0.0f; },
            [tracker](float v) {
              if (CameraFraming* c = tracker.Get()) c->camPosLerpSpeed = v;
            },
            kCamLerpTo, kCamLerpSeconds)
        .SetEase(Ease::EaseInOutQuad);
  }
  co_await WaitForSeconds(kBeforeParticles);

  if (GameObject* particles = downParticles.Get()) particles->SetActive(true);
  if (GameObject* rain = rainSpawner.Get()) rain->SetActive(true);
  co_await WaitForSeconds(kRainToTexts);

  // Read once, before ShowSpeedrunResult completes the run, so that the fades and the result go by
  // the same answer.
  const bool speedrun = FakeDB::SpeedrunActive(engine());
  FadeTexts(speedrun);
  if (speedrun) ShowSpeedrunResult();
  co_await WaitForSeconds(kTextsToMenu);

  // By now 33.72 s have passed since the ball got in: 10.04 + 0.3 + 1 + 12.38 + 10.
  if (GameObject* rain = rainSpawner.Get()) rain->SetActive(false);
  if (GameManager* gm = GameManager::InstanceOrNull()) {
    // Seeing the ending through completes the campaign's last level, as any level's win would.
    gm->WinCurrentLevel();
    gm->LoadNewLevel(LEVEL::kMainMenuLevel, 0);
  } else
    Log::Error("EndGameLevel: no GameManager to return to the main menu");
}

// The starting alpha is taken at the call, not when the delay ends.
void EndGameLevel::FadeGroup(CanvasGroup* group, float seconds, float delay) {
  if (!group) return;
  Ref<CanvasGroup> target = group;
  engine()
      .tweens()
      .Value<float>(&group->gameObject(), group->alpha, 1, seconds,
                    [target](float a) {
                      if (CanvasGroup* g = target.Get()) g->SetAlpha(a);
                    })
      .SetDelay(delay)
      .SetEase(Ease::EaseInQuad);
}

// The background picture fades out as the texts come in one after another. The credits wait until
// 4.5 s in a speedrun, after the result's fade from 3 to 3.8 s, and otherwise start at 4 s. The
// last fade ends at 5.5 s, within the 10 s before the menu loads.
void EndGameLevel::FadeTexts(bool speedrun) {
  if (SpriteRenderer* image = backgroundImage.Get()) {
    Ref<SpriteRenderer> target = image;
    engine()
        .tweens()
        .Custom<Color>(
            &image->gameObject(), [target] { return target ? target->color : Color{}; },
            [target](Color c) {
              if (SpriteRenderer* r = target.Get()) r->color = c;
            },
            Color{1, 1, 1, 0}, 1.5f)
        .SetEase(Ease::EaseInQuad);
  }
  FadeGroup(titleCanvasCGroup.Get(), 0.5f, 2);
  FadeGroup(thanksTxtCGroup.Get(), 0.8f, 2.5f);
  if (speedrun) FadeGroup(runStatusTxtCGroup.Get(), 0.8f, 3);
  FadeGroup(byTxtCGroup.Get(), 1, speedrun ? 4.5f : 4);
}

void EndGameLevel::ShowSpeedrunResult() {
  Engine& e = engine();
  // Read before the run ends: ending it clears the deaths and jumps.
  SpeedrunResult result{.deaths = FakeDB::SpeedRunDeaths(e), .jumps = FakeDB::SpeedRunJumps(e),
                        .reloads = FakeDB::SpeedRunReloads(e)};
  // Taken before CompleteSpeedRun, so that the new time is compared with earlier runs and not with
  // itself.
  const std::int64_t bestBefore = FakeDB::SpeedrunBestTime(e);
  if (SpeedrunClock* clock = speedrunTimer.Get())
    clock->CompleteSpeedRun();
  else
    Log::Error("EndGameLevel: no speedrun clock to end the run");
  // Read after the clock has completed the run, so that it is this run's time.
  result.lastTicks = FakeDB::SpeedrunLastTime(e);
  // Only a run faster than the best stored before it is a record (a tie is not).
  result.newRecord = result.lastTicks < bestBefore;
  if (Text* text = runStatusTxt.Get()) text->SetText(SpeedrunResultText(e, result));
}

void EndGameLevel::Update() {
  if (!playerUpConstantly) return;
  GameObject* ball = p.Get();
  if (!ball) return;
  Transform& ballT = ball->transform();
  const Time& time = engine().time();
  ballT.SetPosition(ballT.position() + Vec2{0, upSpeed * time.deltaTime * time.timeScale});
  ballT.SetRotation(ballT.rotation() + kRiseSpin * time.deltaTime);
  if (GameObject* bg = backgroundSprite.Get()) {
    // With the ball at y 200 and the picture at 0, the gap of 200 exceeds 192 and the picture
    // jumps level with the ball. It then rests until the ball is more than 192 above it again.
    const float gap = ballT.position().y - bg->transform().position().y;
    if (gap > kBackgroundFollowDistance) bg->transform().SetPosition(bg->transform().position() + Vec2{0, gap});
  }
  // At the default 20 units/s a rise from y 0 would take 100 s to get here, longer than the ending
  // lasts.
  if (ballT.position().y > kRiseEndY) playerUpConstantly = false;
}

}  // namespace gyre
