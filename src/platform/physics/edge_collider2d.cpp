/*
 * Passes a chain of points to the shape sink; each setter stores its value before calling
 * GeometryChanged.
 */
#include "platform/physics/edge_collider2d.h"

#include "platform/physics/shape_sink.h"

namespace gyre {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  GeometryChanged();
}

void EdgeCollider2D::SetClosed(bool value) {
  closed_ = value;
  GeometryChanged();
}

void EdgeCollider2D::SetSides(ChainSides value) {
  sides_ = value;
  GeometryChanged();
}

void EdgeCollider2D::Describe(ShapeSink& sink, Vec2 scale) const {
  std::vector<Vec2> p;
  p.reserve(points_.size());
  // The offset is scaled too: x = 1 with offset 0.5 and scale 2 becomes 3.
  for (Vec2 v : points_) p.push_back({(v.x + offset().x) * scale.x, (v.y + offset().y) * scale.y});
  const bool ring = closed_ || (points_.size() > 2 && points_.front() == points_.back());
  sink.Chain(p, ring, sides_);
}

}  // namespace gyre
