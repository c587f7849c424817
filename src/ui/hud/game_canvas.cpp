/*
 * Keeps a level's display current by reacting to signals, with no per-frame update. Awake fills in
 * references the scene left unset, writes the level banner and hides the timer and the warning by
 * alpha; Start then subscribes to the play signals. The subscription to unlocks is separate: it is
 * made on enable, dropped on disable and tried again in Start. The unlock notice and the panels
 * after a win run as coroutines that wait in real time, so a paused game does not hold them back.
 */
#include "ui/hud/game_canvas.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/level_catalogue.h"
#include "core/level_data.h"
#include "core/text_binding.h"
#include "core/strings.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tweens.h"

namespace gyre {
namespace {

// UpdateTimerUI multiplies by this and FormatMinutesSeconds divides by it, so the two must keep
// using the same unit.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr float kSlideInSeconds = 0.4f;
constexpr float kSlideOutSeconds = 0.5f;
// Both out delays count from the start of the slide in, not from its end. The banner arrives at
// 0.4 s, rests until 1.3 s and is gone at 1.8 s.
constexpr float kBannerOutDelay = 1.3f;
constexpr float kNoticeOutDelay = 2.1f;
constexpr float kShownY = -10;
constexpr float kHiddenY = 100;
constexpr float kStripSeconds = 0.3f;
constexpr float kStripShownX = -10;
constexpr float kStripHiddenX = -200;

// Writes a text through its binder when it has one (so it follows language changes), else directly.
void WriteLocalised(Text& text, const std::string& id, const std::vector<std::string>& values) {
  if (TextBinding* binding = text.gameObject().GetComponent<TextBinding>()) {
    binding->Bind(id, values);
    return;
  }
  text.SetText(values.empty() ? STRINGS::GetString(text.engine(), id) : STRINGS::GetString(text.engine(), id, values));
}

// The slide in to y = −10 and, created at the same moment, the slide out to (−x, 100) later.
void SlideInThenOut(TweenManager& tweens, RectTransform& rect, float outDelay, bool ignoreTimeScale) {
  // Read once, before either tween moves the rect, so both targets come from the starting
  // position: from x = 40 the rect goes to (40, −10) and later to (−40, 100). Both slides take the
  // same time-scale setting, or a pause would hold one while the other ran on.
  const float x = rect.anchoredPosition.x;
  SlideAnchored(tweens, rect, {x, kShownY}, kSlideInSeconds).SetEase(Ease::EaseInOutQuad).SetIgnoreTimeScale(ignoreTimeScale);
  SlideAnchored(tweens, rect, {-x, kHiddenY}, kSlideOutSeconds)
      .SetEase(Ease::EaseInOutQuad)
      .SetDelay(outDelay)
      .SetIgnoreTimeScale(ignoreTimeScale);
}

// Alpha alone would make the group visible but not usable, so the two input flags are set with it.
// An unset reference is skipped.
void ShowGroup(const Ref<CanvasGroup>& ref) {
  if (CanvasGroup* g = ref.Get()) {
    g->SetAlpha(1);
    g->interactable = true;
    g->blocksRaycasts = true;
  }
}

}  // namespace

std::string GameCanvas::FormatMinutesSeconds(std::int64_t ticks) {
  // The minutes of the hour: hours are not shown (3,725 s reads 2:05).
  const long long totalSeconds = std::llabs(static_cast<long long>(ticks / kTicksPerSecond));
  // Both parts are below 60, so the longest text is "59:59" and fits easily. The division above
  // drops fractions, so 59.9 s reads 0:59, and the sign is dropped too.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%lld:%02lld", (totalSeconds / 60) % 60, totalSeconds % 60);
  return buf;
}

bool GameCanvas::WarningShown(const LoopEntryReport& report) {
  // With no entries outstanding, or no player to measure from, there is nothing to warn about.
  if (report.entradasNec <= 0 || !report.hasPlayer) return false;
  // The comparison is strict and one-sided. With the ball at x = 12, a loop at 7 is exactly 5
  // behind and raises nothing, while one at 6.5 does; a loop ahead of the ball gives a negative
  // distance. One match is enough.
  for (const LoopState& loop : report.loops)
    if (loop.entradasNecessarias >= 1 && report.playerX - loop.x > kWarningDistance) return true;
  return false;
}

void GameCanvas::Awake() {
  SetInstance(this);
  for (const Ref<GameObject>* panel : {&endLevelPanel, &unlockNextLevelPanel})
    if (GameObject* p = panel->Get(); p && p->activeSelf()) p->SetActive(false);

  // This lookup and the ones below run only for references that are still empty, so a text or
  // group set by the scene wins.
  if (RectTransform* notice = levelUnlockedNotifyPanel.Get(); notice && !levelUnlockedNotifyTxt)
    levelUnlockedNotifyTxt = notice->gameObject().GetComponentInChildren<Text>(true);
  if (Text* timer = levelTimerTxt.Get(); timer && !levelTimerCanvasGroup)
    levelTimerCanvasGroup = timer->gameObject().GetComponent<CanvasGroup>();
  // The score text is the scene's object named "ScoreTxt" unless the HUD names one.
  if (!scoreTxt)
    if (GameObject* score = engine().Find("ScoreTxt")) scoreTxt = score->GetComponent<Text>();
  if (RectTransform* strip = pickMorangoUI.Get(); strip && !pickMorangoUItext)
    pickMorangoUItext = strip->gameObject().GetComponentInChildren<Text>(true);

  if (Text* banner = currentLevelTxt.Get()) {
    // The catalogue is asked here, not the game manager, because the manager may not exist yet at
    // this point. The level number below falls back to the catalogue for the same reason.
    if (LEVEL::GetCurrentLevelData(engine()).buildName == "InfinityMode") {
      WriteLocalised(*banner, "G_MENU_ENDLESS_TITLE", {});
    } else {
      const GameManager* gm = GameManager::InstanceOrNull();
      const int n = gm ? gm->GetCurrentLevelNumber() : LEVEL::GetCurrentLevelData(engine()).levelNumber;
      WriteLocalised(*banner, "IN_GAME_POPUP_LEVEL", {std::to_string(n)});
    }
  }
  ShowGroup(gameMenuBtnCanvasGroup);
  ShowGroup(resetLevelBtnCanvasGroup);
  // The group must have been resolved above by now. Only the alpha changes, so the objects stay
  // active and the signal handlers can reveal them later.
  if (CanvasGroup* timer = levelTimerCanvasGroup.Get()) timer->SetAlpha(0);
  if (CanvasGroup* warning = warningIconCanvasGroup.Get()) warning->SetAlpha(0);
  if (RectTransform* banner = currentLevelPanel.Get()) SlideInThenOut(engine().tweens(), *banner, kBannerOutDelay, false);
  SetupMenuForPCOrMobile();
}

void GameCanvas::OnEnable() { ListenToUnlocks(); }

void GameCanvas::OnDisable() { unlockConnection_.Reset(); }

// Called from both OnEnable and Start, so it does nothing once connected. Without a manager it
// leaves the connection empty for a later call to fill.
void GameCanvas::ListenToUnlocks() {
  if (unlockConnection_.Connected()) return;
  if (GameManager* gm = GameManager::InstanceOrNull())
    unlockConnection_ = Connection(gm->OnLevelUnlocked, [this](int level) { ShowLevelUnlockedPanel(level); });
}

void GameCanvas::Start() {
  // The scene's game manager may come after the HUD in the scene file.
  ListenToUnlocks();
  // Where the end-of-level panel opens after a win, it is the panel that leaves the level.
  if (endLevelPanelDelay >= 0)
    if (GameManager* gm = GameManager::InstanceOrNull()) gm->leaveAfterWin = false;
  Listen(PlaySignals::Of(engine()).OnLevelTimerChanged, [this](float secs) { UpdateTimerUI(secs); });
  Listen(PlaySignals::Of(engine()).OnEnterSomeLoop, [this](const LoopEntryReport& r) { OnSomeLoopEnterEvent(r); });
  // The win is stored before the panel is scheduled, so the panel finds it when it opens. A
  // negative delay still records the win but opens nothing.
  Listen(PlaySignals::Of(engine()).OnLevelWon, [this](const LevelWinReport& win) {
    lastWin = win;
    if (endLevelPanelDelay >= 0) ActivateEndLevelPanel(endLevelPanelDelay);
  });
}

void GameCanvas::OnDestroy() {
  // Cleared only while it still points here, so a canvas that has since taken over the instance is
  // not unregistered.
  if (InstanceOrNull() == this) SetInstance(nullptr);
}

void GameCanvas::UpdateTimerUI(float secs) {
  CanvasGroup* group = levelTimerCanvasGroup.Get();
  // Written as a negated comparison so that a NaN also hides the timer. At exactly 1.0 s it stays
  // hidden; levelTimerTimeSpan then keeps the last value shown.
  if (!(secs > kTimerHiddenUpTo)) {
    if (group) group->SetAlpha(0);
    return;
  }
  if (group) group->SetAlpha(1);
  // The product is taken in double because a float cannot hold every tick count of this size. 2.5
  // s gives 25,000,000 ticks and reads 0:02.
  levelTimerTimeSpan = static_cast<std::int64_t>(std::trunc(static_cast<double>(secs) * kTicksPerSecond));
  if (Text* t = levelTimerTxt.Get()) t->SetText(FormatMinutesSeconds(levelTimerTimeSpan));
}

void GameCanvas::OnSomeLoopEnterEvent(const LoopEntryReport& report) {
  // Evaluated only when an entry is reported, so the icon keeps its state while the ball moves
  // between entries.
  if (CanvasGroup* icon = warningIconCanvasGroup.Get()) icon->SetAlpha(WarningShown(report) ? 1 : 0);
}

void GameCanvas::ShowLevelUnlockedPanel(int levelNumber) {
  StartCoroutine(ShowLevelUnlockedPanelWithDelay(levelNumber, 1.0f));
}

// Both the wait and the slides ignore the time scale, so the notice also plays over a paused game.
// It starts 1 s after the unlock, begins to leave 2.1 s later and is gone after 3.6 s in all.
Routine GameCanvas::ShowLevelUnlockedPanelWithDelay(int levelNumber, float delay) {
  co_await WaitForSecondsRealtime(delay);
  PlayGameSound(engine(), GameSound::Notify1);
  if (Text* t = levelUnlockedNotifyTxt.Get()) WriteLocalised(*t, "IN_GAME_POPUP_LEVEL_UNLOCKED", {std::to_string(levelNumber)});
  if (RectTransform* notice = levelUnlockedNotifyPanel.Get()) SlideInThenOut(engine().tweens(), *notice, kNoticeOutDelay, true);
}

void GameCanvas::ActivateEndLevelPanel(float delay) { StartCoroutine(ActivateEndLevelPanelWithDelay(delay)); }

Routine GameCanvas::ActivateEndLevelPanelWithDelay(float delay) {
  co_await WaitForSecondsRealtime(delay);
  // The references are read after the wait, not before it, and each panel is optional: a level may
  // have either one alone.
  if (GameObject* p = endLevelPanel.Get()) p->SetActive(true);
  if (GameObject* p = unlockNextLevelPanel.Get()) p->SetActive(true);
}

void GameCanvas::SetPickMorangoUIText(const std::string& text) {
  Text* t = pickMorangoUItext.Get();
  if (!t) return;
  t->SetText(text);
  WobbleScale(engine().tweens(), t->gameObject(), 1, 1.1f, 0.3f);
}

void GameCanvas::ShowPickMorangoUI() {
  // The current y is passed back as the target, so only x moves and the strip keeps the height the
  // scene gave it.
  if (RectTransform* strip = pickMorangoUI.Get())
    SlideAnchored(engine().tweens(), *strip, {kStripShownX, strip->anchoredPosition.y}, kStripSeconds).SetEase(Ease::EaseInOutQuad);
}

void GameCanvas::HidePickMorangoUI() {
  if (RectTransform* strip = pickMorangoUI.Get())
    SlideAnchored(engine().tweens(), *strip, {kStripHiddenX, strip->anchoredPosition.y}, kStripSeconds).SetEase(Ease::EaseInOutQuad);
}

void GameCanvas::ShowPickMorangoUINoAnimation() {
  if (RectTransform* strip = pickMorangoUI.Get()) strip->SetAnchoredPosition({kStripShownX, strip->anchoredPosition.y});
}

void GameCanvas::HidePickMorangoUINoAnimation() {
  if (RectTransform* strip = pickMorangoUI.Get()) strip->SetAnchoredPosition({kStripHiddenX, strip->anchoredPosition.y});
}

// The move is relative and no hidden state is kept, so Hide and Show must alternate. With a screen
// height of 720, two Hides in a row put the button 1440 up and need two Shows to undo. Without a
// UI system the height is 0 and the button stays put.
void GameCanvas::MoveCorner(const Ref<RectTransform>& button, float direction) {
  RectTransform* rect = button.Get();
  if (!rect) return;
  const UiSystem* ui = UiSystem::Of(engine());
  const float height = ui ? ui->screenSize().y : 0;
  rect->SetAnchoredPosition(rect->anchoredPosition + Vec2{0, direction * height});
}

void GameCanvas::HideGameMenu() { MoveCorner(gameMenuBtnRectT, 1); }
void GameCanvas::ShowGameMenu() { MoveCorner(gameMenuBtnRectT, -1); }
void GameCanvas::HideResetLevel() { MoveCorner(resetLevelBtnRectT, 1); }
void GameCanvas::ShowResetLevel() { MoveCorner(resetLevelBtnRectT, -1); }
void GameCanvas::HideInfinityMenu() { MoveCorner(infinityMenuBtnRectT, 1); }
void GameCanvas::ShowInfinityMenu() { MoveCorner(infinityMenuBtnRectT, -1); }

void GameCanvas::HideScoreUI() {
  if (Text* t = scoreTxt.Get()) t->gameObject().SetActive(false);
}

void GameCanvas::ShowScoreUI() {
  if (Text* t = scoreTxt.Get()) t->gameObject().SetActive(true);
}

// No platform is checked: the wrapper gets a scale of 1 everywhere.
void GameCanvas::SetupMenuForPCOrMobile() {
  if (GameObject* wrapper = wraperScale.Get()) wrapper->transform().SetLocalScale({1, 1});
}

}  // namespace gyre
