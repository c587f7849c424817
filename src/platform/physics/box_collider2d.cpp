/*
 * Describes the box to the sink as one polygon of four scaled corners.
 */
#include "platform/physics/box_collider2d.h"

#include <cmath>

#include "platform/physics/shape_sink.h"

namespace gyre {

void BoxCollider2D::SetSize(Vec2 s) {
  size_ = {std::fabs(s.x), std::fabs(s.y)};
  GeometryChanged();
}

void BoxCollider2D::Describe(ShapeSink& sink, Vec2 scale) const {
  const Vec2 c{offset().x * scale.x, offset().y * scale.y};
  // Absolute scale keeps the corner order under mirroring: width 2 at scale -3 gives hx = 3.
  const float hx = 0.5f * size_.x * std::fabs(scale.x), hy = 0.5f * size_.y * std::fabs(scale.y);
  const Vec2 corners[4] = {c + Vec2{-hx, -hy}, c + Vec2{hx, -hy}, c + Vec2{hx, hy}, c + Vec2{-hx, hy}};
  sink.Polygon(corners);
}

}  // namespace gyre
