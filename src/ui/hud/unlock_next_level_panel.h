#pragma once
// UnlockNextLevelPanel: opened beside the end-of-level panel, it counts the total score up from
// its value before the level to its value now and shows the progress towards the score target of
// the lowest locked level ((level + 1) × 1000). It only shows progress; reaching the target
// unlocks nothing.
#include <string>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/ref.h"

namespace gyre {

class CanvasGroup;
class RectTransform;
class Slider;
class Text;

class UnlockNextLevelPanel : public Component {
 public:
  /// What GetLastLockedLevel answers when every level is unlocked.
  static constexpr int kNoLockedLevel = -99;
  static constexpr float kCountSeconds = 1.5f;

  Ref<RectTransform> panelRectT;
  Ref<Text> titleTxt;
  Ref<CanvasGroup> unlockLevelAreaCanvasGroup;
  Ref<Text> unlockLevelTxt;
  Ref<Text> sliderProgressIndicatorTxt;
  Ref<Text> totalScoreTxt;
  Ref<Slider> slider;
  int nextLevelToUnlock = kNoLockedLevel;
  int scoreAmountToUnlockLevel = 0;
  int lastTotalScore = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void LevelUnlocked(int levelNumber);
  /// Counts from lastTotalScore to `totalScore` over 1.5 s (real time).
  void UpdateTotalScoreText(int totalScore);
  void TotalScoreTextAnimHandle(int v);
  void UpdateUnlockLevelText(int level);

  /// "v/target" with v clamped to [0, target].
  static std::string Indicator(int v, int target);
  /// v / target clamped to [0, 1] (0 for no target).
  static float Progress(int v, int target);

 private:
  void ShowProgress(int v);
  Connection unlockConnection_;
};

}  // namespace gyre
