#pragma once
// Holds an ObjectMover still until the ball first enters its loop, then starts it and removes
// itself: a moving loop that waits for the ball. The loop is the one on the mover's `obj`, else
// on the mover's own object; without one the level is broken ("Mover não possui um LOOP
// object"), which `gyre validate` reports.
#include "platform/component.h"
#include "platform/event.h"
#include "platform/ref.h"

namespace gyre {

class Loop;
class ObjectMover;

class ObjectMoverAtivator : public Component {
 public:
  /// The error logged (and reported by the level checks) when there is no loop to wait for.
  static constexpr const char* kNoLoopError = "Mover não possui um LOOP object";

  /// The mover on this object and its loop, both taken on creation.
  Ref<ObjectMover> mover;
  Ref<Loop> loop;

  /// Whether creation found the loop it waits for.
  bool HasLoop() const { return static_cast<bool>(loop); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void StopListening();

  ListenerId inLoopListener_ = 0;
};

}  // namespace gyre
