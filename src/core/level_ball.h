#pragma once
// What other features see of the ball (the mechanics' Player is the one kind): when it lives or
// dies and what holds it. The endless scorer, for one, scores each new holder through this face
// without knowing the mechanics.
#include "platform/component.h"
#include "platform/event.h"

namespace gyre {

class GameObject;

class LevelBall : public Component {
 public:
  /// Raised with the new value whenever the ball's life changes (false: it died).
  Event<bool> OnPlayerAliveChanged;
  /// Raised with the new holder (a loop, cannon or swing; or nullptr) whenever it changes.
  Event<GameObject*> OnInsideWhatGOChanged;
};

}  // namespace gyre
