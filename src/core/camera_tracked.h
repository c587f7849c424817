#pragma once
// What other features see of a camera-tracked object (the camera folder's CameraTrackedObj is the
// one kind): its place in the level's tracking sequence. The level generators number the tracked
// objects of each placed chunk on from the chunks before it.
#include "platform/component.h"

namespace gyre {

class CameraTracked : public Component {
 public:
  /// Position in the tracking sequence, from 0.
  int ordem = 0;
};

}  // namespace gyre
