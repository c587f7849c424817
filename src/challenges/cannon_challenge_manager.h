#pragma once
// CannonChallengeManager: the spiked wall waits until the ball first gets into the starting
// cannon, then advances for the rest of the level; later visits to the cannon change nothing.
#include "platform/component.h"
#include "platform/event.h"
#include "platform/ref.h"

namespace gyre {

class LevelCannon;
class SpikedWall;

class CannonChallengeManager : public Component {
 public:
  Ref<LevelCannon> startCannon;
  Ref<SpikedWall> spikedWall;

  /// Starts the wall (whatever `v` is) and stops listening: it runs once.
  void StartWall(bool v);

  void Awake() override;

 private:
  Connection startConnection_;
};

}  // namespace gyre
