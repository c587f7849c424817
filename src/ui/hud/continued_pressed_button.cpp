/*
 * Turns a held press into a stream of clicks. PressBtn starts a tween that raises
 * currAcceleration, Update adds that rate to pendingClicks and raises a click for each whole one,
 * and ReleaseBtn clears both. Whether an event pointer is present decides which end of the press
 * clicks.
 */
#include "ui/hud/continued_pressed_button.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace gyre {

void ContinuedPressedButton::PressBtn(const PointerEventData* e) {
  TweenManager& tweens = engine().tweens();
  if (accelAnim != 0) tweens.Cancel(accelAnim);
  // The tween callback goes through a Ref, so it does nothing once the button is gone.
  Ref<ContinuedPressedButton> self(this);
  accelAnim = tweens
                  .Value<float>(&gameObject(), 0, 1, timeUntilFullSpeed,
                                [self](float v) {
                                  if (ContinuedPressedButton* b = self.Get()) b->currAcceleration = v;
                                })
                  .SetEase(Ease::EaseInQuad)
                  .SetIgnoreTimeScale(true)
                  .Id();
  if (e) lastEventData = *e;
  else lastEventData.reset();
  if (!e) OnClickEvent.Invoke(nullptr);
  SetPressed(true);
}

void ContinuedPressedButton::ReleaseBtn(const PointerEventData* e) {
  if (accelAnim != 0) engine().tweens().Cancel(accelAnim);
  accelAnim = 0;
  currAcceleration = 0;
  pendingClicks = 0;
  if (e) lastEventData = *e;
  else lastEventData.reset();
  if (e) OnClickEvent.Invoke(e);
  SetPressed(false);
}

void ContinuedPressedButton::SetPressed(bool value) {
  pressed = value;
  const float to = value ? 0.8f : 1.0f;
  engine().tweens().Scale(&gameObject(), {to, to}, value ? 0.04f : 0.03f).SetEase(Ease::EaseOutQuad).SetIgnoreTimeScale(true);
}

void ContinuedPressedButton::Update() {
  if (!pressed) return;
  // Halfway through the ramp the eased value is 0.25, so a maxSpeed of 10 gives 2.5 clicks per
  // second. The remainder after a click carries over to the next frame.
  pendingClicks += currAcceleration * engine().time().unscaledDeltaTime * maxSpeed;
  if (pendingClicks > 1) {
    pendingClicks -= 1;
    OnClickEvent.Invoke(Last());
  }
}

void ContinuedPressedButton::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (e.button != 0 || !IsInteractable()) return;
  PressBtn(&e);
}

void ContinuedPressedButton::OnPointerUp(const PointerEventData& e) {
  Selectable::OnPointerUp(e);
  // A press that OnPointerDown refused must not click on release.
  if (!pressed) return;
  ReleaseBtn(&e);
}

void ContinuedPressedButton::OnSubmit() {
  if (!IsInteractable()) return;
  // The press clicks and the release does not, as both get null.
  PressBtn(nullptr);
  ReleaseBtn(nullptr);
}

}  // namespace gyre
