/*
 * Splits the capsule into two end discs and a joining box, all in scaled units, and passes them to
 * the sink. Setters store the new value before asking for the rebuild, which needs it.
 */
#include "platform/physics/capsule_collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/shape_sink.h"

namespace gyre {

void CapsuleCollider2D::SetSize(Vec2 s) {
  size_ = {std::fabs(s.x), std::fabs(s.y)};
  GeometryChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D d) {
  direction_ = d;
  GeometryChanged();
}

void CapsuleCollider2D::Describe(ShapeSink& sink, Vec2 scale) const {
  const Vec2 c{offset().x * scale.x, offset().y * scale.y};
  const float w = size_.x * std::fabs(scale.x), h = size_.y * std::fabs(scale.y);
  const bool vertical = direction_ == CapsuleDirection2D::Vertical;
  // Ends are round along the capsule's direction; a capsule shorter than wide is a disc.
  const float across = vertical ? w : h, along = vertical ? h : w;
  const float r = 0.5f * across;
  // Distance from the centre to each disc's centre: a vertical 1 by 3 capsule has r = 0.5 and half
  // = 1.5 - 0.5 = 1. The clamp turns a negative distance into a single disc.
  const float half = std::max(0.0f, 0.5f * along - r);
  const Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
  const Vec2 side = vertical ? Vec2{1, 0} : Vec2{0, 1};
  sink.Circle(c + axis * half, r);
  if (half > 0) {
    sink.Circle(c - axis * half, r);
    const Vec2 box[4] = {c - axis * half - side * r, c - axis * half + side * r, c + axis * half + side * r,
                         c + axis * half - side * r};
    sink.Polygon(box);
  }
}

}  // namespace gyre
