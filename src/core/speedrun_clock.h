#pragma once
// What other features see of the speedrun clock (the timing folder's SpeedrunTimer is the one
// kind): ending a run at the campaign's end.
#include "platform/component.h"

namespace gyre {

class SpeedrunClock : public Component {
 public:
  /// Ends an active run in the last level: saves its time (the best follows when faster) and
  /// deactivates the run. Anywhere else nothing happens.
  virtual void CompleteSpeedRun() {}
};

}  // namespace gyre
