#pragma once
// A disc. Under a non-uniform scale the radius follows the larger axis.
#include "platform/physics/collider2d.h"

namespace gyre {

class CircleCollider2D : public Collider2D {
 public:
  /// Radius in local units.
  float radius() const { return radius_; }
  void SetRadius(float r);

 protected:
  void Describe(ShapeSink& sink, Vec2 scale) const override;

 private:
  friend void RegisterPhysicsComponents(ComponentRegistry& registry);
  float radius_ = 0.5f;
};

}  // namespace gyre
