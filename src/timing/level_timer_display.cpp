/*
 * Keeps a clock panel at a fixed offset from the level's last loop and feeds it the level timer's
 * reading. Start finds the loop, hides the panel and connects the events; these switch
 * clockActive, which decides whether Update rewrites the text. ShowClock and HideClock share the
 * tween ids, so each can cancel what an earlier call left running. The zen-mode connection stays
 * outside Subscribe and Unsubscribe, because it has to outlive them to bring the clock back.
 */
#include "timing/level_timer_display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/fake_db.h"
#include "core/game_services.h"
#include "core/level_catalogue.h"
#include "core/level_loop.h"
#include "core/level_session.h"
#include "platform/ease.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/transform.h"
#include "platform/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "timing/level_timer_manager.h"

namespace gyre {
namespace {
constexpr float kFadeInSeconds = 0.1f;
constexpr float kScaleInSeconds = 0.4f;
constexpr std::int64_t kTicksPerCentisecond = 100'000;
}  // namespace

std::string LevelTimerDisplay::FormatClock(std::int64_t ticks) {
  // 754'560'000 ticks (75.456 s) give 7545 hundredths, shown as 01:15.45. A negative time shows as
  // zero.
  const std::int64_t centis = std::max<std::int64_t>(ticks, 0) / kTicksPerCentisecond;
  const auto hundredths = static_cast<int>(centis % 100);
  const auto seconds = static_cast<int>(centis / 100 % 60);
  const auto minutes = static_cast<int>(centis / 6000 % 60);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d.%02d", minutes, seconds, hundredths);
  return buf;
}

void LevelTimerDisplay::Awake() { GameServices::Of(engine()).levelTimerDisplay = this; }

void LevelTimerDisplay::Start() {
  levelTimerMan = Ref<LevelTimerManager>(LevelTimerManager::Instance());
  LevelLoop* last = nullptr;
  for (LevelLoop* loop : engine().FindObjectsOfType<LevelLoop>())
    if (loop->isLastLoop) {
      last = loop;
      break;
    }
  if (!last) {
    Log::Error("NAO EXISTE UM ENDLOOP NESTE LEVEL!");
    return;
  }
  endLoop = Ref<LevelLoop>(last);
  const Vec2 loopPos = last->transform().position();
  transform().SetPosition(loopPos + Vec2{kRightOfLoop, kAboveLoop});
  // Taken before Update first moves the holder, since the bobbing is computed from this value.
  if (GameObject* holder = holderTransform.Get()) holderOriginalLocalPos = holder->transform().localPosition();
  tmp = holderOriginalLocalPos;
  // Separate offsets keep the two axes out of step. They are added to the time before speed is
  // applied.
  xOffset = SharedRandom::Range(0.0f, 1.0f);
  yOffset = SharedRandom::Range(0.0f, 1.0f);
  target = Ref<GameObject>(&last->gameObject());
  // Measured after the panel was placed, so it holds the offset Update must keep.
  targetOffset = transform().position() - loopPos;
  // Hidden before Subscribe, which may show the clock at once.
  HideClock();
  Subscribe();
  zenConnection_ = Connection(FakeDB::OnZenModeOnChanged, [this](bool on) { OnZenModeChanged(on); });
}

void LevelTimerDisplay::Subscribe() {
  Unsubscribe();
  if (FakeDB::ZenModeOn(engine())) return;
  if (LevelLoop* loop = endLoop.Get())
    endLoopConnection_ = Connection(loop->OnPlayerInLoopChanged, [this](bool inside) { OnPlayerInLoopChanged(inside); });
  LevelSession& session = LevelSession::Of(engine());
  entradaConnection_ = Connection(session.OnEntradaNecChanged, [this](int remaining) { OnEntradaNecChanged(remaining); });
  // The count may already be at zero, with no further change to announce it.
  if (session.entradasNec() <= 0) ShowClock();
}

void LevelTimerDisplay::Unsubscribe() {
  entradaConnection_.Reset();
  UnsubscribeEndLoop();
}

void LevelTimerDisplay::UnsubscribeEndLoop() { endLoopConnection_.Reset(); }

void LevelTimerDisplay::OnEntradaNecChanged(int remaining) {
  if (remaining <= 0) ShowClock();
}

void LevelTimerDisplay::OnPlayerInLoopChanged(bool inside) {
  if (!inside) return;
  // The win has just recorded the level's time: the clock stays on it.
  ts = LEVEL::GetCurrentLevelData(engine()).LastTime(engine());
  WriteText();
  // Later entries into the loop must not rewrite the frozen time.
  UnsubscribeEndLoop();
  // Only the text stops; the panel stays visible and goes on following the loop.
  clockActive = false;
}

void LevelTimerDisplay::OnZenModeChanged(bool on) {
  if (on) {
    HideClock();
    Unsubscribe();
  } else {
    // Subscribe asks FakeDB for the mode again, so the stored value must already be off when this
    // signal arrives.
    Subscribe();
  }
}

void LevelTimerDisplay::ShowClock() {
  clockActive = true;
  TweenManager& tweens = engine().tweens();
  if (CanvasGroup* group = canvasGroup.Get()) {
    // A fade still running would go on writing its own alpha over the new one.
    tweens.Cancel(fadeTween_);
    group->SetAlpha(0);
    fadeTween_ = tweens
                     .Value<float>(&group->gameObject(), 0.0f, 1.0f, kFadeInSeconds,
                                   [g = Ref<CanvasGroup>(group)](float a) {
                                     if (CanvasGroup* cg = g.Get()) cg->SetAlpha(a);
                                   })
                     .SetEase(Ease::EaseInOutQuad)
                     .Id();
  }
  if (Canvas* canvas = canv.Get()) {
    tweens.Cancel(scaleTween_);
    canvas->transform().SetLocalScale({0, 0});
    scaleTween_ = tweens.Scale(&canvas->gameObject(), {1, 1}, kScaleInSeconds).SetEase(Ease::Spring).Id();
  }
}

void LevelTimerDisplay::HideClock() {
  clockActive = false;
  TweenManager& tweens = engine().tweens();
  // Cancelled before the values are reset, or a running tween would bring the panel back. On the
  // call from Start both ids are still 0, which stands for no tween.
  tweens.Cancel(fadeTween_);
  tweens.Cancel(scaleTween_);
  fadeTween_ = scaleTween_ = 0;
  if (CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0);
  if (Canvas* canvas = canv.Get()) canvas->transform().SetLocalScale({0, 0});
}

void LevelTimerDisplay::WriteText() {
  if (Text* text = clockTxt.Get()) text->SetText(FormatClock(ts));
}

void LevelTimerDisplay::Update() {
  if (!endLoop) return;  // no last loop: the set-up was abandoned and the clock stays inert
  const auto now = static_cast<float>(engine().time().time);
  if (clockActive && now - timeLastUpdate > kTextRefreshSeconds) {
    timeLastUpdate = now;
    if (LevelTimerManager* timer = levelTimerMan.Get()) {
      // More than a read: the manager also banks the real time passed since its last reading.
      ts = timer->TimeAccumulatedPrecision();
      lastTimeAccumValue = ts;
    }
    WriteText();
  }
  if (GameObject* holder = holderTransform.Get())
    holder->transform().SetLocalPosition({holderOriginalLocalPos.x * std::sin((now + xOffset) * speed) * multi,
                              holderOriginalLocalPos.y * std::sin((now + yOffset) * speed) * multi});
  if (GameObject* followed = target.Get()) transform().SetPosition(followed->transform().position() + targetOffset);
}

void LevelTimerDisplay::OnDestroy() {
  // The callbacks capture this component, so none may stay connected after it is gone.
  Unsubscribe();
  zenConnection_.Reset();
}

}  // namespace gyre
