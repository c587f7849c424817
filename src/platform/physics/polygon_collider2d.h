#pragma once
// A solid simple polygon (convex or not, either winding); split into triangles for the solver.
#include <vector>

#include "platform/physics/collider2d.h"

namespace gyre {

class PolygonCollider2D : public Collider2D {
 public:
  /// Outline in local units (offset added).
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 protected:
  void Describe(ShapeSink& sink, Vec2 scale) const override;

 private:
  friend void RegisterPhysicsComponents(ComponentRegistry& registry);
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace gyre
