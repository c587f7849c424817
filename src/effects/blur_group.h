#pragma once
// A group of pictures that drift slowly about their places, each starting a little after the
// one before, so the group never moves in step.
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace gyre {

class SpriteRenderer;

class BlurGroup : public Component {
 public:
  /// The pictures of this object and its children, in hierarchy order.
  std::vector<Ref<SpriteRenderer>> sprites;
  /// Their world positions on creation.
  std::vector<Vec2> originalPositions;

  void Awake() override;

 private:
  Routine DriftAll();
};

}  // namespace gyre
