/*
 * Shows how far the total score has come towards the next locked level. Awake finds that level,
 * OnEnable lays the panel out for it, and Start works out the score before the level and starts
 * the count. Each step of the count passes through TotalScoreTextAnimHandle, which updates the
 * number, the slider and the "v/target" text together. An unlock while the panel is enabled
 * replaces the target and redraws the progress without a new count.
 */
#include "ui/hud/unlock_next_level_panel.h"

#include <algorithm>
#include <cmath>

#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/play_signals.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/hud/game_canvas.h"

namespace gyre {

std::string UnlockNextLevelPanel::Indicator(int v, int target) {
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  // With a target of 4000, a score of 5200 gives "4000/4000".
  return std::to_string(std::clamp(v, 0, std::max(target, 0))) + "/" + std::to_string(target);
}

float UnlockNextLevelPanel::Progress(int v, int target) {
  // The target is tested first to avoid a division by zero, and the casts avoid integer division:
  // 1500 of 6000 gives 0.25, not 0.
  return target <= 0 ? 0.0f : std::clamp(static_cast<float>(v) / static_cast<float>(target), 0.0f, 1.0f);
}

void UnlockNextLevelPanel::Awake() {
  const GameManager* gm = GameManager::InstanceOrNull();
  // OnEnable and Start both branch on this value; without a game manager the panel behaves as if
  // every level were unlocked.
  nextLevelToUnlock = gm ? gm->GetLastLockedLevel() : kNoLockedLevel;
  if (!panelRectT) panelRectT = gameObject().GetComponent<RectTransform>();
}

void UnlockNextLevelPanel::OnEnable() {
  if (GameManager* gm = GameManager::InstanceOrNull())
    unlockConnection_ = Connection(gm->OnLevelUnlocked, [this](int level) { LevelUnlocked(level); });
  Text* title = titleTxt.Get();
  if (nextLevelToUnlock != kNoLockedLevel) {
    if (title) {
      title->SetText("Unlocker");
      title->SetFontSize(40);
    }
    if (CanvasGroup* g = unlockLevelAreaCanvasGroup.Get()) g->SetAlpha(1);
  } else {
    if (title) {
      title->SetText("All Levels Unlocked");
      title->SetFontSize(26);
    }
    if (RectTransform* r = panelRectT.Get()) r->SetOffsetMin({r->offsetMin().x, 120});
    if (CanvasGroup* g = unlockLevelAreaCanvasGroup.Get()) g->SetAlpha(0);
  }
}

// OnEnable connects anew each time, so a disabled panel does not react to unlocks.
void UnlockNextLevelPanel::OnDisable() { unlockConnection_.Reset(); }

void UnlockNextLevelPanel::Start() {
  const GameCanvas* hud = GameCanvas::InstanceOrNull();
  const LevelWinReport win = hud ? hud->lastWin : LevelWinReport{};
  // The count starts from the score before this level: a total of 5200 with 700 earned here starts
  // at 4500.
  lastTotalScore = win.totalScore - win.levelScore;
  if (nextLevelToUnlock == kNoLockedLevel) {
    if (Text* t = unlockLevelTxt.Get()) t->SetText("All Levels Unlocked");
  } else {
    UpdateUnlockLevelText(nextLevelToUnlock);
    if (const GameManager* gm = GameManager::InstanceOrNull())
      scoreAmountToUnlockLevel = gm->GetLevelCostToUnlock(nextLevelToUnlock);
  }
  // This comes last because the steps of the count measure progress against
  // scoreAmountToUnlockLevel, which has to be set by then.
  UpdateTotalScoreText(win.totalScore);
}

void UnlockNextLevelPanel::UpdateUnlockLevelText(int level) {
  if (Text* t = unlockLevelTxt.Get()) t->SetText("Unlock Level " + std::to_string(level));
}

void UnlockNextLevelPanel::UpdateTotalScoreText(int totalScore) {
  Ref<UnlockNextLevelPanel> self(this);
  engine()
      .tweens()
      .Value<float>(&gameObject(), static_cast<float>(lastTotalScore), static_cast<float>(totalScore), kCountSeconds,
                    [self](float v) {
                      // The handle covers a panel destroyed during the count. Rounding to the
                      // nearest whole number shows 4999.6 as 5000 instead of cutting it to 4999.
                      if (UnlockNextLevelPanel* p = self.Get()) p->TotalScoreTextAnimHandle(static_cast<int>(std::lround(v)));
                    })
      .SetEase(Ease::EaseOutQuint)
      .SetIgnoreTimeScale(true);
  // Stored only after the old value has been passed on as the start of the count. From here on it
  // holds the end value, which TotalScoreTextAnimHandle compares with.
  lastTotalScore = totalScore;
}

void UnlockNextLevelPanel::TotalScoreTextAnimHandle(int v) {
  // lastTotalScore is already the end value, so steps short of it make the counting sound and the
  // final one is silent.
  if (v != lastTotalScore) PlayGameSound(engine(), GameSound::CountingScore);
  if (Text* t = totalScoreTxt.Get()) t->SetText(std::to_string(v));
  ShowProgress(v);
}

void UnlockNextLevelPanel::ShowProgress(int v) {
  if (Slider* s = slider.Get()) s->SetValueWithoutNotify(Progress(v, scoreAmountToUnlockLevel));
  if (Text* t = sliderProgressIndicatorTxt.Get()) t->SetText(Indicator(v, scoreAmountToUnlockLevel));
}

void UnlockNextLevelPanel::LevelUnlocked(int levelNumber) {
  Log::Info("UnlockNextLevelPANEL - LevelUnlocked " + std::to_string(levelNumber));
  const GameManager* gm = GameManager::InstanceOrNull();
  if (gm) scoreAmountToUnlockLevel = gm->GetLevelCostToUnlock(gm->GetLastLockedLevel());
  UpdateUnlockLevelText(levelNumber + 1);
  const GameCanvas* hud = GameCanvas::InstanceOrNull();
  ShowProgress(hud ? hud->lastWin.totalScore : lastTotalScore);
}

}  // namespace gyre
