/*
 * Flips a stored on/off state while active and interactable, showing a mark graphic to match.
 */
#include "platform/ui/toggle.h"

namespace gyre {

void Toggle::Awake() {
  Selectable::Awake();
  ShowMark();
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  ShowMark();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  // State and mark change first, so listeners see the new value.
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(isOn);
}

void Toggle::Flip() {
  if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

void Toggle::ShowMark() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

}  // namespace gyre
