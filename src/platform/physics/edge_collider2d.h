#pragma once
// A thin line through points, solid from both sides. The chain is closed (a ring) when `closed`
// is set or its first and last points coincide.
#include <vector>

#include "platform/physics/collider2d.h"

namespace gyre {

class EdgeCollider2D : public Collider2D {
 public:
  /// Points in local units (offset added).
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  bool closed() const { return closed_; }
  void SetClosed(bool value);

 protected:
  void Describe(ShapeSink& sink, Vec2 scale) const override;

 private:
  friend void RegisterPhysicsComponents(ComponentRegistry& registry);
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
  bool closed_ = false;
};

}  // namespace gyre
