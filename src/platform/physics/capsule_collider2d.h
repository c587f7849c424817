#pragma once
// A rectangle with round ends (a stadium), built from two discs and a box. `size` is the whole
// extent; the ends are round along `direction`, with radius half the other extent.
#include "platform/physics/collider2d.h"

namespace gyre {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
 public:
  /// Whole width and height in local units.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s);
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D d);

 protected:
  void Describe(ShapeSink& sink, Vec2 scale) const override;

 private:
  friend void RegisterPhysicsComponents(ComponentRegistry& registry);
  Vec2 size_{0.5f, 1};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace gyre
