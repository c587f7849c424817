#pragma once
// Starts the ball at one of several places, drawn by the engine's random generator on the first
// frame.
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace gyre {

class PlayerStartPositionRandomizer : public Component {
 public:
  /// Candidate world positions of the ball (set in the scene description).
  std::vector<Vec2> pos;

  void Start() override;
};

}  // namespace gyre
