#pragma once
// Moves a loop back and forth between where the loop stands on creation and this object's
// position at `speed` units per second, turning round within 0.1 units of each end; with
// `onlyIfPlayerInside` only while the loop holds the ball.
#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace gyre {

class Loop;

class ObjectMover2 : public Component {
 public:
  /// Distance (units) from an end at which the loop turns round.
  static constexpr float kArriveDistance = 0.1f;

  /// Move only while the loop holds the ball (follows the loop's OnPlayerInLoopChanged).
  bool onlyIfPlayerInside = false;
  /// The loop moves this frame.
  bool shouldMove = true;
  /// Heading for `endPos`; for `startPos` otherwise. False at start, so the first frame turns
  /// the loop (which stands at `startPos`) towards `endPos`.
  bool goinForward = false;
  /// Units per second of game time.
  float speed = 1;
  /// The loop that is moved.
  Ref<Loop> obj;
  /// The loop's position and this object's position on creation (world units).
  Vec2 startPos;
  Vec2 endPos;

  bool ShouldMove() const { return shouldMove; }
  void SetShouldMove(bool value) { shouldMove = value; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The loop may go first: its event is left alone once it has.
  Ref<Loop> inLoopSource_;
  ListenerId inLoopListener_ = 0;
};

}  // namespace gyre
