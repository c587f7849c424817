#pragma once
// The press surface: a UI button that also raises press and release events for the primary
// pointer button (left mouse button or touch). The HUD's MyPointerDownButton is the one kind;
// the ball's input listens to it through this face.
#include "platform/event.h"
#include "platform/ui/button.h"

namespace gyre {

class PressSurface : public Button {
 public:
  /// A primary-button press on the surface.
  Event<> OnPointerDownEvent;
  /// A primary-button release of a press that began on the surface.
  Event<> OnPointerUpEvent;
};

}  // namespace gyre
