/*
 * Turns primary-button presses and releases into events once the base Button has handled them;
 * other pointer buttons get the base handling alone.
 */
#include "ui/hud/my_pointer_down_button.h"

namespace gyre {

namespace {
constexpr int kPrimaryButton = 0;
}

void MyPointerDownButton::OnPointerDown(const PointerEventData& data) {
  Button::OnPointerDown(data);
  if (data.button == kPrimaryButton) OnPointerDownEvent.Invoke();
}

void MyPointerDownButton::OnPointerUp(const PointerEventData& data) {
  Button::OnPointerUp(data);
  if (data.button == kPrimaryButton) OnPointerUpEvent.Invoke();
}

}  // namespace gyre
