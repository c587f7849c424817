/*
 * Places the object from absolute game time, not by adding steps, so frame rate does not alter the
 * path and rounding does not accumulate.
 */
#include "platform/render/orbit_motion.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/transform.h"

namespace gyre {

Vec2 OrbitMotion::PositionAt(double t) const {
  double a = (phase + degreesPerSecond * t) * kDeg2Rad;
  return center + Vec2{radius.x * static_cast<float>(std::cos(a)), radius.y * static_cast<float>(std::sin(a))};
}

void OrbitMotion::Update() { transform().SetPosition(PositionAt(engine().time().time)); }

}  // namespace gyre
