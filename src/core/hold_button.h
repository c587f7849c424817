#pragma once
// What other folders see of an arrow button that repeats its click while held (the HUD's
// ContinuedPressedButton is the one kind): a press and a release from code, and the click event.
// The level map's arrows are pressed through this face by the horizontal axis.
#include "platform/event.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/selectable.h"

namespace gyre {

class HoldButton : public Selectable {
 public:
  /// A click; the argument is the pointer event, or none for presses from code.
  Event<const PointerEventData*> OnClickEvent;
  /// `e` none: a press from code, which clicks at once.
  virtual void PressBtn(const PointerEventData* e) = 0;
  /// `e` a pointer event: the tap's click.
  virtual void ReleaseBtn(const PointerEventData* e) = 0;
};

}  // namespace gyre
