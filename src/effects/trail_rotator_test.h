#pragma once
// Two trails that circle a swing while the ball is in its grab range: the trails hang from two
// rotators; both turn, and both trails emit, exactly while the ball is in range.
//
// Scene content: on a child of the swing (found among this object's parents), `t0` and `t1` set
// to the two rotators; the first two trail renderers among this object's children are the trails.
// The content starts both rotators off and both trails not emitting: the ball starts out of range.
#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class LevelRotator;
class LevelSwing;
class TrailRenderer;

class TrailRotatorTest : public Component {
 public:
  Ref<LevelSwing> balanco;
  Ref<LevelRotator> t0, t1;
  Ref<TrailRenderer> r0, r1;
  /// Seconds; kept for the scene descriptions, nothing reads it.
  float timeToTurnOff = 0;

  void Awake() override;

 private:
  void OnInRangeChanged(bool inRange);
};

}  // namespace gyre
