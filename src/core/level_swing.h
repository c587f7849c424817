#pragma once
// What other features see of a swing (the mechanics' Balanco is the one kind): when the ball
// comes into its grab range and leaves it. The swing's trails follow it through this face
// without knowing the mechanics.
#include "platform/component.h"
#include "platform/event.h"

namespace gyre {

class LevelSwing : public Component {
 public:
  /// Raised with the new value when the ball comes into the grab range or leaves it.
  Event<bool> OnInRangeChanged;
};

}  // namespace gyre
