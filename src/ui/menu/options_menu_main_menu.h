#pragma once
// OptionsMenuMainMenu: the main menu's options overlay. Volumes, zen mode and the
// reduce-flashes-and-shake setting apply at once and are saved as they change; "delete all
// progress" asks first in a pop-up, then deletes every saved value and opens the main menu again
// as on a first launch, without a restart. Cancel (Escape, controller Back) or JoyB closes the
// pop-up when it is open, else the overlay.
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/tween.h"

namespace gyre {

class Button;
class CanvasGroup;
class CheckBox;
class GameObject;
class RectTransform;
class Slider;
class SoundSettings;

class OptionsMenuMainMenu : public Component {
 public:
  /// Seconds of the pop-up's fade and of its scale.
  static constexpr float kPopupFadeSeconds = 0.1f;
  static constexpr float kPopupScaleSeconds = 0.3f;

  Ref<Slider> volumeSlider;
  Ref<Slider> loopVolumeSlider;
  Ref<CheckBox> zenModeCheckbox;
  /// Flashes and camera shake left out (FakeDB::ReduceFlashes).
  Ref<CheckBox> reduceFlashesCheckbox;
  Ref<Button> returnBtn;
  /// The overlay's group: shown, interactable and blocking only while open.
  Ref<CanvasGroup> canvasGroup;
  Ref<Button> deleteAllProgress_firstBtn;
  Ref<RectTransform> confirmProgressDeletionPopupRect;
  Ref<CanvasGroup> confirmProgressDeletionPopupCG;
  Ref<Button> deleteAllProgress_confirmBtn;
  Ref<Button> deleteAllProgress_cancelBtn;
  Ref<GameObject> firstSelectedOnOpen;
  Ref<GameObject> firstSelectedOnClose;
  /// Found on creation.
  Ref<RectTransform> rect;
  bool isOpen = false;
  bool isConfirmDeletePopupOpen = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void ShowMenu();
  void HideMenu();
  void ReturnBtnClick() { HideMenu(); }
  void DeleteProgressFirstBtnClick() { ShowDeletionConfirmPopup(); }
  /// Deletes every saved value and loads the main menu record at once.
  void DeleteProgressSecondBtnClick();
  void DeleteProgressCancelBtnClick() { HideDeletionConfirmPopup(); }
  void ShowDeletionConfirmPopup();
  void HideDeletionConfirmPopup();
  void OnVolumeSliderChanged(float v);
  void OnLoopVolumeChanged(float v);
  void OnZenModeCheckboxChanged(bool on);
  void OnReduceFlashesCheckboxChanged(bool on);

 private:
  SoundSettings* Sound() const;
  void SetPopup(bool open);
  bool started_ = false;
  TweenId popupFadeId_ = 0, popupScaleId_ = 0;
};

}  // namespace gyre
