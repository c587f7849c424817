/*
 * Sways the object's local rotation around its starting angle, easing towards a sine of game time
 * each frame.
 */
#include "mechanics/rotation_sin_movements.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/transform.h"

namespace gyre {

void RotationSinMovements::Start() {
  phase_ = SharedRandom::Range(0.0f, 50.0f);
  // The sway is about the authored orientation, starting from it.
  baseRotation_ = transform().localRotation();
  angle_ = 0;
}

void RotationSinMovements::Update() {
  const float t = static_cast<float>(engine().time().time);
  const float goal = std::sin((t + phase_) * speed) * range;
  // With learp 0.1 and a steady goal of 10, the angle goes 0, 1, 1.9, closing a tenth of the gap
  // per frame.
  angle_ = Lerp(angle_, goal, Clamp01(learp));
  transform().SetLocalRotation(baseRotation_ + angle_);
}

}  // namespace gyre
