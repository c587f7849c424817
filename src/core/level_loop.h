#pragma once
// What other features see of a loop (the mechanics' Loop is the one kind): whether it is the
// level's last loop, and when the ball is held inside it. The floating level clock, for one,
// follows the last loop through this face without knowing the mechanics.
#include "platform/component.h"
#include "platform/event.h"

namespace gyre {

class LevelLoop : public Component {
 public:
  /// The loop that wins the level (also set at run time by level scripts).
  bool isLastLoop = false;
  /// Raised with the new value whenever the ball becomes held inside the loop or is let go.
  Event<bool> OnPlayerInLoopChanged;
};

}  // namespace gyre
