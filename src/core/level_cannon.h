#pragma once
// What other features see of a cannon (the mechanics' Canhao is the one kind): when the ball gets
// in or is fired out, and the firing itself, which scripted levels trigger.
#include "platform/component.h"
#include "platform/event.h"

namespace gyre {

class LevelCannon : public Component {
 public:
  /// Raised with the new value whenever the ball is taken in (true) or let go (false).
  Event<bool> OnPlayerInside;
  /// Fires the ball held inside (nothing when empty).
  virtual void Fire() {}
};

}  // namespace gyre
