#pragma once
// Where a collider describes its geometry: primitive shapes in the collider object's local frame,
// already scaled by the object's scale (rotation and position are applied by the world).
// Degenerate shapes (zero radius, zero area, fewer than two distinct points) are dropped.
#include <span>

#include "platform/math.h"

namespace gyre {

/// Which sides of a closed chain collide: a ring the ball only ever meets from within (a loop's
/// wall) needs only its inside, half the edges of both. An open chain always collides on both.
enum class ChainSides { Both, Inside, Outside };

class ShapeSink {
 public:
  virtual ~ShapeSink() = default;
  /// A solid disc; `radius` in units.
  virtual void Circle(Vec2 center, float radius) = 0;
  /// A solid simple polygon of any vertex count, convex or not, in either winding.
  virtual void Polygon(std::span<const Vec2> points) = 0;
  /// A thin line through `points`; `closed` joins the last to the first. `sides` (closed chains
  /// only) picks the sides that collide: the enclosed area's (Inside), the rest's, or both.
  virtual void Chain(std::span<const Vec2> points, bool closed, ChainSides sides = ChainSides::Both) = 0;
};

}  // namespace gyre
