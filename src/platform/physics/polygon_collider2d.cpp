/*
 * Holds a polygon outline and hands it to the shape sink, adding the offset before scaling: x 0.5,
 * offset 1, scale 2 gives 3.
 */
#include "platform/physics/polygon_collider2d.h"

#include "platform/physics/shape_sink.h"

namespace gyre {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  GeometryChanged();
}

void PolygonCollider2D::Describe(ShapeSink& sink, Vec2 scale) const {
  std::vector<Vec2> p;
  p.reserve(points_.size());
  for (Vec2 v : points_) p.push_back({(v.x + offset().x) * scale.x, (v.y + offset().y) * scale.y});
  sink.Polygon(p);
}

}  // namespace gyre
