#pragma once
// What other features see of a swing (the mechanics' Balanco is the one kind): when the ball
// comes into its grab range and leaves it, and when it hangs from it or lets go. The swing's
// trails and the swing challenge follow it through this face without knowing the mechanics.
#include "platform/component.h"
#include "platform/event.h"

namespace gyre {

class LevelSwing : public Component {
 public:
  /// Raised with the new value when the ball comes into the grab range or leaves it.
  Event<bool> OnInRangeChanged;
  /// Raised with the new value whenever the ball hangs from the swing (true) or lets go (false).
  Event<bool> OnConnectChanged;
};

}  // namespace gyre
