/*
 * Runs the options overlay and its deletion pop-up. Awake closes both and wires the pop-up's
 * buttons; Start fills the controls from the saved settings and then listens to them, after which
 * each change goes straight to SoundSettings or FakeDB. The two open flags decide what a cancel
 * press closes. The overlay switches at once, while the pop-up is animated through SetPopup.
 */
#include "ui/menu/options_menu_main_menu.h"

#include "core/fake_db.h"
#include "core/game_events.h"
#include "core/level_catalogue.h"
#include "core/sound_settings.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_tweens.h"
#include "ui/menu/check_box.h"
#include "ui/menu/menu_focus.h"

namespace gyre {
namespace {

// Hides by alpha and leaves the object active, so both input flags have to go off as well: an
// invisible group that still blocked raycasts would swallow clicks meant for what lies below.
void SetGroup(CanvasGroup* group, bool shown) {
  if (!group) return;
  group->SetAlpha(shown ? 1 : 0);
  group->interactable = shown;
  group->blocksRaycasts = shown;
}

// An unset reference gives null, which FocusOn takes as "select nothing".
template <typename T>
GameObject* ObjectOf(const Ref<T>& ref) {
  T* c = ref.Get();
  return c ? &c->gameObject() : nullptr;
}

}  // namespace

void OptionsMenuMainMenu::Awake() {
  rect = gameObject().GetComponent<RectTransform>();
  HideMenu();
  if (Button* b = deleteAllProgress_firstBtn.Get()) Listen(b->onClick, [this] { DeleteProgressFirstBtnClick(); });
  if (Button* b = deleteAllProgress_confirmBtn.Get()) Listen(b->onClick, [this] { DeleteProgressSecondBtnClick(); });
  if (Button* b = deleteAllProgress_cancelBtn.Get()) Listen(b->onClick, [this] { DeleteProgressCancelBtnClick(); });
  // SetPopup only tweens towards a target, so the closed pop-up has to begin at scale 0 for its
  // first opening to grow.
  if (RectTransform* popup = confirmProgressDeletionPopupRect.Get()) popup->transform().SetLocalScale({0, 0});
  SetGroup(confirmProgressDeletionPopupCG.Get(), false);
}

// Searched for on each call and not kept; callers must expect null when the scene has no
// SoundSettings.
SoundSettings* OptionsMenuMainMenu::Sound() const { return engine().FindObjectOfType<SoundSettings>(); }

void OptionsMenuMainMenu::Start() {
  started_ = true;
  if (const SoundSettings* sound = Sound()) {
    if (Slider* s = volumeSlider.Get()) s->SetValueWithoutNotify(sound->GeneralVolume());
    if (Slider* s = loopVolumeSlider.Get()) s->SetValueWithoutNotify(sound->LoopVolume());
  }
  // The controls are filled before the listeners below are attached, so showing the saved state
  // does not count as a change by the player.
  if (CheckBox* c = zenModeCheckbox.Get()) c->SetState(FakeDB::ZenModeOn(engine()));
  if (CheckBox* c = reduceFlashesCheckbox.Get()) c->SetState(FakeDB::ReduceFlashes(engine()));
  if (Button* b = returnBtn.Get()) Listen(b->onClick, [this] { ReturnBtnClick(); });
  if (Slider* s = volumeSlider.Get()) Listen(s->onValueChanged, [this](float v) { OnVolumeSliderChanged(v); });
  if (Slider* s = loopVolumeSlider.Get()) Listen(s->onValueChanged, [this](float v) { OnLoopVolumeChanged(v); });
  if (CheckBox* c = zenModeCheckbox.Get()) Listen(c->OnStateChanged, [this](bool on) { OnZenModeCheckboxChanged(on); });
  if (CheckBox* c = reduceFlashesCheckbox.Get())
    Listen(c->OnStateChanged, [this](bool on) { OnReduceFlashesCheckboxChanged(on); });
}

void OptionsMenuMainMenu::ShowMenu() {
  isOpen = true;
  PlayGameSound(engine(), GameSound::Select0);
  FocusOn(firstSelectedOnOpen.Get());
  SetGroup(canvasGroup.Get(), true);
}

void OptionsMenuMainMenu::HideMenu() {
  isOpen = false;
  // The closed state on creation makes no sound: there is nothing to answer yet.
  if (started_) {
    PlayGameSound(engine(), GameSound::Select0);
    FocusOn(firstSelectedOnClose.Get());
  }
  SetGroup(canvasGroup.Get(), false);
}

void OptionsMenuMainMenu::Update() {
  if (!isOpen) return;
  const InputSystem* input = InputSystem::Of(engine());
  if (!input || !(input->GetButtonDown("Cancel") || input->GetButtonDown("JoyB"))) return;
  // One press closes one layer: the pop-up goes first, and the overlay needs a second press.
  if (isConfirmDeletePopupOpen) HideDeletionConfirmPopup();
  else HideMenu();
}

void OptionsMenuMainMenu::SetPopup(bool open) {
  // Flips before the animation starts, so a cancel press or a confirm click during the fade
  // already meets the new state.
  isConfirmDeletePopupOpen = open;
  CanvasGroup* group = confirmProgressDeletionPopupCG.Get();
  RectTransform* popup = confirmProgressDeletionPopupRect.Get();
  TweenManager& tweens = engine().tweens();
  const float target = open ? 1.0f : 0.0f;
  // An answer given before the last animation ended: that one stops where it is.
  for (TweenId* id : {&popupFadeId_, &popupScaleId_}) {
    // An id of 0 means no tween was started. Cancelling the old pair keeps an opening and a
    // closing animation from pulling at the same values.
    if (*id != 0) tweens.Cancel(*id);
    *id = 0;
  }
  if (group) {
    popupFadeId_ = FadeGroup(tweens, *group, target, kPopupFadeSeconds).SetEase(Ease::EaseInOutQuad).SetIgnoreTimeScale(true).Id();
    // Input follows the target state and not the fade, so a closing pop-up stops taking clicks
    // while it is still visible.
    group->interactable = open;
    group->blocksRaycasts = open;
  }
  if (popup)
    popupScaleId_ = tweens.Scale(&popup->gameObject(), {target, target}, kPopupScaleSeconds)
                        .SetEase(Ease::EaseInOutQuad)
                        .SetIgnoreTimeScale(true)
                        .Id();
}

void OptionsMenuMainMenu::ShowDeletionConfirmPopup() {
  // Focus lands on the cancel button, so pressing submit again backs out and does not delete.
  FocusOn(ObjectOf(deleteAllProgress_cancelBtn));
  SetPopup(true);
}

void OptionsMenuMainMenu::HideDeletionConfirmPopup() {
  SetPopup(false);
  // Focus returns to the button that opened the pop-up, so keyboard and controller users carry on
  // from there.
  FocusOn(ObjectOf(deleteAllProgress_firstBtn));
}

void OptionsMenuMainMenu::DeleteProgressSecondBtnClick() {
  // Clicks count only while the pop-up is open. Clearing the flag next makes a second click do
  // nothing, so the deletion and the load are not run twice.
  if (!isConfirmDeletePopupOpen) return;
  isConfirmDeletePopupOpen = false;
  // Must come before the load, so that the main menu starts from the emptied data.
  FakeDB::DeleteAllSavedData(engine());
  LEVEL::LoadLevel(engine(), LEVEL::kMainMenuLevel);
}

void OptionsMenuMainMenu::OnVolumeSliderChanged(float v) {
  if (SoundSettings* sound = Sound()) sound->SetGeneralVolume(v);
}

void OptionsMenuMainMenu::OnLoopVolumeChanged(float v) {
  if (SoundSettings* sound = Sound()) sound->SetLoopVolume(v);
}

void OptionsMenuMainMenu::OnZenModeCheckboxChanged(bool on) { FakeDB::SetZenModeOn(engine(), on); }

void OptionsMenuMainMenu::OnReduceFlashesCheckboxChanged(bool on) { FakeDB::SetReduceFlashes(engine(), on); }

}  // namespace gyre
