#pragma once
// Destroys its object a number of real-time seconds after its first frame (effects, puffs).
#include "platform/component.h"
#include "platform/routine.h"

namespace gyre {

class SelfDestroyIn : public Component {
 public:
  /// Seconds of real time from the first frame to the destroy.
  float secsToDestroy = 1;

  void Start() override;

 private:
  Routine DestroyLater();
};

}  // namespace gyre
