/*
 * Converts the direction to the target into a rotation each frame; a target straight above gives
 * 90 degrees plus angleOffet.
 */
#include "mechanics/aim_at_target_angle.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/transform.h"

namespace gyre {

void AimAtTargetAngle::Update() {
  const GameObject* aim = target.Get();
  if (!aim) return;
  const Vec2 d = (aim->transform().position() - transform().position()).Normalized();
  transform().SetRotation(std::atan2(d.y, d.x) * kRad2Deg + angleOffet);
}

}  // namespace gyre
