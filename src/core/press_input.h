#pragma once
// What other features see of the ball's input (the mechanics' PlayerInput is the one kind): the
// press and release events, already dropped while the game is paused.
#include "platform/component.h"
#include "platform/event.h"

namespace gyre {

class PressInput : public Component {
 public:
  /// A press (not raised while paused).
  Event<> OnPlayerClickDown;
  /// A release (not raised while paused).
  Event<> OnPlayerClickUp;
};

}  // namespace gyre
