#pragma once
// Moves an object back and forth between where it stands and an end marker, each leg `time`
// seconds of game time, without end. The ball's fall check counts the end marker as part of the
// level, so a loop that moves below every other object still lies within the level.
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/tween.h"

namespace gyre {

class ObjectMover : public Component {
 public:
  /// Move this object itself; otherwise `obj`.
  bool scriptInObject = false;
  /// Linear legs; otherwise easing in and out.
  bool isLinearMovement = false;
  /// Seconds of game time per leg.
  float time = 2;
  /// The object moved when not `scriptInObject`.
  Ref<GameObject> obj;
  /// Marks the far end; this object on creation when not set.
  Ref<GameObject> endPos;

  /// The object this mover moves (none when `obj` is missing and not `scriptInObject`).
  GameObject* Moved() const;
  /// World position of the far end (this object's position when no marker is left).
  Vec2 EndPosition() const;

  void Awake() override;
  void Start() override;

 private:
  TweenId tween_ = 0;
};

}  // namespace gyre
