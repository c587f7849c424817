#pragma once
// Challenge2Mechanic: keeps the spiked wall level with the ball. Once a second the wall jumps up
// or down by whole steps of 6 units towards the ball's height (the nearest whole number of
// steps, halves to even), so a climb or a drop never leaves the wall behind.
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace gyre {

class LevelBall;

class Challenge2Mechanic : public Component {
 public:
  /// Height of one step (units) and seconds between two checks.
  static constexpr float kStep = 6, kCheckSeconds = 1;

  /// The ball, taken on the first frame.
  Ref<LevelBall> p;
  /// The wall's object.
  Ref<GameObject> spikedWall;

  /// Steps of 6 units from the wall's height to the ball's: nearest, halves to even.
  static int StepsTowards(float ballY, float wallY);
  /// Moves the wall by those steps.
  void FollowOnce();
  Routine FollowRoutine();

  void Start() override;
};

}  // namespace gyre
