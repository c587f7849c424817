#pragma once
// GameMenu: the pause menu of a level scene. Opening it pauses the game (the level timer stops
// with it), silences the mechanics' hums and lowers the press surface behind the menu (order
// −10); it offers continue, a level selector (arrows that repeat while held, a play button), the
// general and loop volumes, a mute toggle, main menu ("Exit Speedrun" during a speedrun), a new
// generated level in endless mode, and quit. Closing resumes the game and the hum of whatever
// holds the ball. The menu slides in from above and out upwards; while open, its decoration
// floats and rocks. Every item is reachable with keyboard and controller; Escape (Cancel) closes.
#include <cstdint>
#include <string>

#include "core/pause_menu.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/tween.h"

namespace gyre {

class Button;
class CanvasGroup;
class ContinuedPressedButton;
class GameManager;
class GameObject;
class Image;
class RectTransform;
class Slider;
class SoundSettings;
class Text;
class Transform;
struct PointerEventData;

class GameMenu : public PauseMenu, public Singleton<GameMenu> {
 public:
  /// Seconds of the opening and closing slides.
  static constexpr float kSlideSeconds = 0.2f;

  bool visible = false;
  /// Taken on the first frame.
  Ref<GameManager> gm;
  // allowEnterMenu (the menu may be opened) is the menu's face (PauseMenu).
  Ref<RectTransform> menuWrapperRectT;
  Ref<RectTransform> centralMenuRectT;
  int levelNumberSelected = 0;
  Ref<GameObject> backgroundInside;
  Ref<GameObject> levelSelectArea;
  Ref<Text> levelSelectTxt;
  Ref<Text> levelTxt;
  Ref<ContinuedPressedButton> prevLevelBtn, nextLevelBtn;
  Ref<Button> playLevelBtn;
  Ref<Slider> volumeSlider, loopVolumeSlider;
  Ref<Button> mainMenuBtn, generateNewLevelBtn, continueBtn, quitBtn;
  /// Found in the main-menu button's children on creation.
  Ref<Text> mainMenuBtnText;
  /// Picture paths of the mute toggle.
  std::string muteIconSprite, unmuteIconSprite;
  Ref<Image> muteButtonImg;
  Ref<Button> muteToggleBtn;
  bool firstHide = true;
  /// The play button's selected tint, saved on creation.
  Color selectableColorOriginal{1, 1, 1, 1};
  Ref<CanvasGroup> wraperScaleCanvasGroup;
  float tmpAnimTime = 0;
  TweenId menuFloatingLoopTweenId = 0, menuRotatingLoopTweenId = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

  bool Visible() const override { return visible; }
  /// Opens (refused while !allowEnterMenu) or closes the menu.
  void SetVisible(bool value) override;
  int LevelNumberSelected() const { return levelNumberSelected; }
  /// Clamps to 0 .. lastLevelNumber − 1 and shows the number (with the locked caption when locked).
  void SetLevelNumberSelected(int value);

  void PrevLevelBtn(const PointerEventData* e);
  void NextLevelBtn(const PointerEventData* e);
  void PlayLevelBtn();
  void MainMenuBtn();
  void GenerateNewLevelBtn();
  void ContinueBtn();
  void QuitAppBtn();
  void SliderVolumeChanged(float v);
  void SliderLoopVolumeChanged(float v);
  void OnMuteButtonClick();
  void OnMuteUserPrefsEvent(bool muted);
  void ShowMenu(float animTime);
  void HideMenu(float animTime);
  void ShowMenuEndCallback();

 private:
  Routine EndOfFrameSetVisible(bool value);
  bool IsInfinityMode() const;
  bool SelectedLevelUnlocked() const;
  /// Lowers the press overlay behind the menu, or gives it back its own order.
  void MoveSurface(bool behindMenu);
  void ListenToSound();
  void ShowVolumes();
  SoundSettings* Sound() const;
  // The sound manager listened to (compared only, never used through this pointer).
  const SoundSettings* soundListened_ = nullptr;
  Connection soundConnection_;
};

}  // namespace gyre
