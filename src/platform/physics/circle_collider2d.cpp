/*
 * Passes the sink one disc; radius 0.5 at scale (2, -3) becomes 0.5 * 3 = 1.5, and negative radii
 * are stored as 0.
 */
#include "platform/physics/circle_collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/shape_sink.h"

namespace gyre {

void CircleCollider2D::SetRadius(float r) {
  radius_ = std::max(0.0f, r);
  GeometryChanged();
}

void CircleCollider2D::Describe(ShapeSink& sink, Vec2 scale) const {
  sink.Circle({offset().x * scale.x, offset().y * scale.y},
              radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y)));
}

}  // namespace gyre
