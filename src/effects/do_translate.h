#pragma once
// A constant drift along the object's own axes, in game time.
#include "platform/component.h"
#include "platform/math.h"

namespace gyre {

class DoTranslate : public Component {
 public:
  Vec2 dir{1, 0};
  float speed = 1;
  void Update() override;
};

}  // namespace gyre
