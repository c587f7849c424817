#pragma once
// GameCanvas: the heads-up display of a level scene. It shows the level banner as the level
// starts, the level timer once a second has passed, a warning icon while the ball has left a
// loop more than 5 units behind that still needs entries, a notice for each level unlocked, and
// the collectible strip; it holds the corner buttons (pause menu, reset level, endless menu) and
// opens the end-of-level and unlock panels after a win where the scene asks for them.
//
// It hears play through PlaySignals (timer, loop entries, the win) and the game manager's
// OnLevelUnlocked; its sounds are requests through the game events.
#include <cstdint>
#include <string>

#include "core/play_signals.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/event.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace gyre {

class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class Transform;

class GameCanvas : public Component, public Singleton<GameCanvas> {
 public:
  /// Seconds below which (inclusive) the timer stays hidden.
  static constexpr float kTimerHiddenUpTo = 1.0f;
  /// How far (world x) a loop needing entries must lie behind the ball to raise the warning.
  static constexpr float kWarningDistance = 5.0f;

  Ref<RectTransform> gameMenuBtnRectT;
  Ref<CanvasGroup> gameMenuBtnCanvasGroup;
  Ref<RectTransform> resetLevelBtnRectT;
  Ref<CanvasGroup> resetLevelBtnCanvasGroup;
  Ref<RectTransform> infinityMenuBtnRectT;
  /// The in-level score text (only shown and hidden here).
  Ref<Text> scoreTxt;
  Ref<Text> levelTimerTxt;
  /// The timer's group (taken from the timer text's object on creation).
  Ref<CanvasGroup> levelTimerCanvasGroup;
  /// The objects of the end-of-level panel and the unlock panel (inactive until a win opens them).
  Ref<GameObject> endLevelPanel;
  Ref<GameObject> unlockNextLevelPanel;
  Ref<RectTransform> currentLevelPanel;
  Ref<Text> currentLevelTxt;
  Ref<RectTransform> levelUnlockedNotifyPanel;
  /// Found in the notice's children on creation.
  Ref<Text> levelUnlockedNotifyTxt;
  Ref<RectTransform> pickMorangoUI;
  /// Found in the strip's children on creation.
  Ref<Text> pickMorangoUItext;
  Ref<CanvasGroup> warningIconCanvasGroup;
  /// The wrapper of the corner buttons.
  Ref<GameObject> wraperScale;
  /// The last time shown, 100-ns ticks.
  std::int64_t levelTimerTimeSpan = 0;
  /// Real seconds from the win to the end-of-level panel; negative: this level does not open it.
  float endLevelPanelDelay = -1;
  /// The last win heard (the panels read it when they open).
  LevelWinReport lastWin;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

  /// Shows (after more than a second) or hides the timer and writes "m:ss".
  void UpdateTimerUI(float secs);
  /// Re-evaluates the warning icon after an entry.
  void OnSomeLoopEnterEvent(const LoopEntryReport& report);
  /// Announces an unlocked level after a second of real time.
  void ShowLevelUnlockedPanel(int levelNumber);
  /// Opens the end-of-level and unlock panels after `delay` real seconds.
  void ActivateEndLevelPanel(float delay);
  void SetPickMorangoUIText(const std::string& text);
  void ShowPickMorangoUI();
  void HidePickMorangoUI();
  void ShowPickMorangoUINoAnimation();
  void HidePickMorangoUINoAnimation();
  /// Corner buttons: each Hide moves its button up by one screen height, each Show down by one.
  void HideGameMenu();
  void ShowGameMenu();
  void HideResetLevel();
  void ShowResetLevel();
  void HideInfinityMenu();
  void ShowInfinityMenu();
  void HideScoreUI();
  void ShowScoreUI();
  void SetupMenuForPCOrMobile();

  /// "m:ss" of a time in ticks: minutes of the hour without a leading zero, two-digit seconds.
  static std::string FormatMinutesSeconds(std::int64_t ticks);
  /// Whether a loop needing entries lies more than kWarningDistance behind the ball.
  static bool WarningShown(const LoopEntryReport& report);

 private:
  Routine ShowLevelUnlockedPanelWithDelay(int levelNumber, float delay);
  Routine ActivateEndLevelPanelWithDelay(float delay);
  void MoveCorner(const Ref<RectTransform>& button, float dy);
  void ListenToUnlocks();
  Connection unlockConnection_;
};

}  // namespace gyre
