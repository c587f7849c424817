#pragma once
// The press surface of the HUD: raises the press and release events of its face (PressSurface)
// for the primary pointer button (left mouse button or touch), after the button's own handling.
#include "core/press_surface.h"

namespace gyre {

class MyPointerDownButton : public PressSurface {
 public:
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
};

}  // namespace gyre
