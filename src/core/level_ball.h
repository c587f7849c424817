#pragma once
// What other features see of the ball (the mechanics' Player is the one kind): when it lives or
// dies and what holds it, its launch force and its death. The endless scorer, for one, scores
// each new holder through this face without knowing the mechanics; the challenge levels push
// and kill the ball through it.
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

  /// Magnitude of the loop drive (newtons): the scale of every push the game gives the ball.
  virtual float LaunchForce() const { return 0; }
  /// Death: once only; the level reloads after `delay` seconds.
  virtual void PlayerDie(float /*delay*/) {}
};

}  // namespace gyre
