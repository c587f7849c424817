#pragma once
// The press surface: a UI button that also raises press and release events for the primary
// pointer button (left mouse button or touch), after the button's own handling.
#include "platform/event.h"
#include "platform/ui/button.h"

namespace gyre {

class MyPointerDownButton : public Button {
 public:
  /// A primary-button press on the surface.
  Event<> OnPointerDownEvent;
  /// A primary-button release of a press that began on the surface.
  Event<> OnPointerUpEvent;

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
};

}  // namespace gyre
