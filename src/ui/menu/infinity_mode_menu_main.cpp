/*
 * Opens and closes the endless-mode panel, with ShowMenu and HideMenu each setting isMenuOpen,
 * moving the focus and starting a slide. Slider changes go to InfinityModeProgression, whose event
 * returns to OnMapSizeEvent to keep the size and rewrite the label. Start settles the locked
 * state, the slider's range and the hidden position. Starting endless mode signals the transition
 * first and loads after a delay.
 */
#include "ui/menu/infinity_mode_menu_main.h"

#include <cmath>

#include "core/fake_db.h"
#include "core/game_events.h"
#include "core/infinity_mode_progression.h"
#include "core/level_catalogue.h"
#include "core/main_menu_signals.h"
#include "core/text_binding.h"
#include "platform/game_object.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tweens.h"
#include "ui/menu/map_size_label.h"
#include "ui/menu/menu_focus.h"

namespace gyre {

void InfinityModeMenuMain::Awake() {
  SetInstance(this);
  if (Slider* s = mapSizeSlider.Get()) Listen(s->onValueChanged, [this](float v) { OnMapSizeSliderChanged(v); });
  Listen(InfinityModeProgression::OnMapSizeChanged, [this](int size) { OnMapSizeEvent(size); });
  if (Button* b = openMenuBtn.Get()) Listen(b->onClick, [this] { OnOpenMenuClick(); });
  if (Button* b = generateLevelButton.Get()) Listen(b->onClick, [this] { GenerateLevelClick(); });
}

void InfinityModeMenuMain::OnEnable() {
  Listen(FakeDB::OnLinguagemChanged, [this](const std::string& lang) { OnLinguagemChangedEvent(lang); });
}

void InfinityModeMenuMain::Start() {
  if (!InfinityModeProgression::infinityModeUnlocked(engine())) {
    // While endless mode is locked, the open button is unlinked before it is switched off, so that
    // moving up from the play button does not lead to a hidden control. A link from play to some
    // other control is kept.
    Button* open = openMenuBtn.Get();
    Button* play = playLevelBtn.Get();
    if (open) open->SetSelectOnDown(nullptr);
    if (play && play->selectOnUp.Get() == open) play->SetSelectOnUp(nullptr);
    if (open) open->gameObject().SetActive(false);
  }
  if (Slider* s = mapSizeSlider.Get()) {
    s->wholeNumbers = true;
    s->minValue = 0;
    s->maxValue = 2;
    s->SetValueWithoutNotify(static_cast<float>(InfinityModeProgression::mapSize(engine())));
    // Writes back what the slider now holds, so that the stored size and the handle agree.
    InfinityModeProgression::SetmapSize(engine(), static_cast<int>(std::lround(s->Value())));
  } else {
    // Without a slider nothing is written here, so the handler is called directly to fill in the
    // label.
    OnMapSizeEvent(InfinityModeProgression::mapSize(engine()));
  }
  isMenuOpen = false;
  // The panel starts hidden at once; only later closes slide.
  if (RectTransform* panel = menuRectT.Get()) panel->SetAnchoredPosition(HiddenAt());
}

void InfinityModeMenuMain::OnDestroy() {
  if (InstanceOrNull() == this) SetInstance(nullptr);
}

void InfinityModeMenuMain::OnOpenMenuClick() {
  // ShowMenu and HideMenu set the flag again themselves, which keeps it right when they are called
  // directly, as Update does.
  isMenuOpen = !isMenuOpen;
  if (isMenuOpen) ShowMenu();
  else HideMenu();
}

void InfinityModeMenuMain::ShowMenu() {
  PlayGameSound(engine(), GameSound::Select0);
  isMenuOpen = true;
  FocusOn(firstSelectedOnOpen.Get());
  Slide(true);
}

void InfinityModeMenuMain::HideMenu() {
  PlayGameSound(engine(), GameSound::Select0);
  isMenuOpen = false;
  FocusOn(firstSelectedOnClose.Get());
  Slide(false);
}

Vec2 InfinityModeMenuMain::HiddenAt() const {
  const UiSystem* ui = UiSystem::Of(engine());
  // One screen width to the right, or 1280 units when there is no UI system.
  return {ui ? ui->screenSize().x : 1280.0f, 0};
}

void InfinityModeMenuMain::Slide(bool shown) {
  RectTransform* panel = menuRectT.Get();
  if (!panel) return;
  // A slide still running the other way would end after this one and win.
  if (slideTweenId_ != 0) engine().tweens().Cancel(slideTweenId_);
  slideTweenId_ = SlideAnchored(engine().tweens(), *panel, shown ? Vec2{0, 0} : HiddenAt(), shown ? kShowSeconds : kHideSeconds)
                      .SetEase(Ease::EaseOutQuad)
                      .SetIgnoreTimeScale(true)
                      .Id();
}

void InfinityModeMenuMain::Update() {
  // Without this check, Cancel on a closed panel would play the sound and move the focus away from
  // the rest of the menu.
  if (!isMenuOpen) return;
  const InputSystem* input = InputSystem::Of(engine());
  if (input && (input->GetButtonDown("Cancel") || input->GetButtonDown("JoyB"))) HideMenu();
}

void InfinityModeMenuMain::OnMapSizeSliderChanged(float v) {
  // Rounding comes before the cast, which alone would cut 1.9999 down to 1 instead of giving 2.
  InfinityModeProgression::SetmapSize(engine(), static_cast<int>(std::lround(v)));
}

void InfinityModeMenuMain::OnMapSizeEvent(int size) {
  lastMapSizeSelected = size;
  // The sound belongs to the handler, so the direct call from Start plays it too.
  PlayGameSound(engine(), GameSound::Select0);
  if (Text* label = mapSizeLabel.Get()) ShowMapSizeLabel(engine(), *label, size);
}

void InfinityModeMenuMain::OnLinguagemChangedEvent(const std::string& lang) {
  Text* label = mapSizeLabel.Get();
  if (!label) return;
  // The caption is composed here from the last size, so the binder is used only to switch the font
  // for the new language before the text is rebuilt.
  if (TextBinding* binding = label->gameObject().GetComponent<TextBinding>()) binding->UpdateFont(lang);
  label->SetText(MapSizeLabelText(engine(), lastMapSizeSelected));
}

void InfinityModeMenuMain::GenerateLevelClick() {
  PlayGameSound(engine(), GameSound::Select0);
  FakeDB::SetSpeedrunActive(engine(), false);
  MainMenuSignals::Of(engine()).ShowLevelTransitionEffect.Invoke();
  // The load waits 0.5 s after the signal, which leaves the transition time to be seen.
  Invoke([this] { LEVEL::LoadInfinityMode(engine()); }, kLoadDelay);
}

}  // namespace gyre
