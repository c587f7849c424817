#pragma once
// MainMenuCanvas: the main menu's screen layer over the level map: the play button naming the
// selected level, the speedrun entry with the best run time (shown only once every level below
// the last is unlocked), the exit button, the full-screen transition shape that covers the screen
// before a level loads and uncovers it when the menu opens, the notices of endless-mode
// mechanics unlocked since the last visit (each once per unlock), and the challenge progression
// bar.
//
// Saved: the six "unlocked at the last check" flags and the bar's last value (keys in
// core/store_keys.h).
#include <string>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/ref.h"

namespace gyre {

class Button;
class MainMenuLevelIcon;
class MainMenuLevelIcons;
class NoticeStrip;
class RectTransform;
class Slider;
class Text;

class MainMenuCanvas : public Component, public Singleton<MainMenuCanvas> {
 public:
  Ref<Slider> infinityModeProgressionSlider;
  Ref<Text> sliderText;
  /// Its size is animated between (0, 0) and (1800, 1800).
  Ref<RectTransform> transitionRect;
  bool transitionVisible = true;
  Ref<RectTransform> infinityModeBtnAttentionIcon;
  Ref<MainMenuLevelIcons> levelIcons;
  Ref<Button> playLevelBtn;
  /// Found in the play button's children on creation when not set.
  Ref<Text> playLevelTxt;
  Ref<Button> speedrunBtn;
  /// The speedrun entry's text.
  Ref<Text> speedrunTxt;
  /// May be absent; navigation then goes from play to what follows the speedrun entry.
  Ref<Button> optionsBtn;
  Ref<Button> exitBtn;
  int lastLevelSelected = 0;

  /// The transition shape's covering size.
  static constexpr float kCoverSize = 1800;
  /// How many endless unlocks are announced (endless mode itself and five mechanics).
  static constexpr int kNoticeCount = 6;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  void OnLevelSelected(MainMenuLevelIcon* icon);
  void OnLinguagemChangedEvent(const std::string& lang);
  /// Covers the screen and loads the map's selected level 0.5 s later.
  void PlayBtnClicked();
  /// Starts a speedrun: covers the screen and loads level 0 0.5 s later.
  void SpeedrunBtnClicked();
  void ExitBtnClicked();
  void ShowLevelTransitionEffect();
  void HideLevelTransitionEffect();
  /// Appends the best speedrun time to the entry (unchanged without one).
  void SpeedrunTextUpdated();
  /// Shows a notice for each endless mechanic unlocked since the last check; stores the states.
  void CheckForNewMechanicsUnlockedSinceLastTimeInMainMenu();
  void UpdateChallengeProgressionSlider();

  /// Whether the speedrun entry is offered: every level below the last is unlocked.
  static bool SpeedrunOffered(Engine& engine);

 private:
  void WritePlayLabel();
  Routine WaitFrameToHideTransitionEffect();
  Routine LoadAfter(float delay, int levelNumber);
  NoticeStrip* popup_ = nullptr;
  Ref<Component> popupComponent_;
};

}  // namespace gyre
