#pragma once
// ContinuedPressedButton: an arrow that clicks once per tap and repeats while held, faster and
// faster: the click rate rises from nothing to `maxSpeed` clicks per second over
// `timeUntilFullSpeed` (ease-in, real time). A tap clicks on release; a press from code (no
// pointer event) clicks at once. Being a selectable, it also takes keyboard and controller
// navigation, where a submit is one click.
#include <optional>

#include "platform/event.h"
#include "platform/tween.h"
#include "core/hold_button.h"

namespace gyre {

class ContinuedPressedButton : public HoldButton, public SubmitHandler {
 public:
  /// Not used (the rate starts from nothing).
  float minSpeed = 0;
  /// Clicks per second at full speed.
  float maxSpeed = 10;
  /// Real seconds from the press to full speed.
  float timeUntilFullSpeed = 1;
  bool pressed = false;
  /// Acceleration in [0, 1].
  float currAcceleration = 0;
  float pendingClicks = 0;
  std::optional<PointerEventData> lastEventData;
  TweenId accelAnim = 0;

  /// `e` none: a press from code, which clicks at once.
  void PressBtn(const PointerEventData* e) override;
  /// `e` a pointer event: the tap's click.
  void ReleaseBtn(const PointerEventData* e) override;
  bool Pressed() const { return pressed; }
  void SetPressed(bool value);

  void Update() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnSubmit() override;

 private:
  const PointerEventData* Last() const { return lastEventData ? &*lastEventData : nullptr; }
};

}  // namespace gyre
