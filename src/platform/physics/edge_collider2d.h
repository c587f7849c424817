#pragma once
// A thin line through points. The chain is closed (a ring) when `closed` is set or its first and
// last points coincide. An open chain is solid from both sides; a ring from the sides named by
// `sides` ("Both" by default; "Inside" for a wall only ever met from within, as a loop's).
#include <vector>

#include "platform/physics/collider2d.h"
#include "platform/physics/shape_sink.h"

namespace gyre {

class EdgeCollider2D : public Collider2D {
 public:
  /// Points in local units (offset added).
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  bool closed() const { return closed_; }
  void SetClosed(bool value);
  /// The sides of a ring that collide.
  ChainSides sides() const { return sides_; }
  void SetSides(ChainSides value);

 protected:
  void Describe(ShapeSink& sink, Vec2 scale) const override;

 private:
  friend void RegisterPhysicsComponents(ComponentRegistry& registry);
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
  bool closed_ = false;
  ChainSides sides_ = ChainSides::Both;
};

}  // namespace gyre
