/*
 * Funnels selection and pointer events into SetSelected, after the base class has handled them.
 * Both kinds of event write the same flag, so the latest one decides how the button looks.
 */
#include "ui/menu/my_main_menu_button.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/tween.h"
#include "platform/ui/image.h"

namespace gyre {

void MyMainMenuButton::Awake() {
  Button::Awake();
  buttonImg = gameObject().GetComponent<Image>();
}

void MyMainMenuButton::SetSelected(bool value) {
  selected = value;
  if (Image* img = buttonImg.Get()) img->color.a = value ? 0.6f : 0;
  const float from = value ? 1 : 1.15f, to = value ? 1.15f : 1;
  // Jumps to the starting scale first, so the tween covers the same range wherever an earlier one
  // had got to.
  transform().SetLocalScale({from, from});
  engine().tweens().Scale(&gameObject(), {to, to}, 0.15f).SetEase(Ease::EaseOutQuad).SetIgnoreTimeScale(true);
}

void MyMainMenuButton::OnSelect() {
  Button::OnSelect();
  SetSelected(true);
}

void MyMainMenuButton::OnDeselect() {
  Button::OnDeselect();
  SetSelected(false);
}

void MyMainMenuButton::OnPointerEnter(const PointerEventData& e) {
  Button::OnPointerEnter(e);
  SetSelected(true);
}

void MyMainMenuButton::OnPointerExit(const PointerEventData& e) {
  Button::OnPointerExit(e);
  SetSelected(false);
}

}  // namespace gyre
