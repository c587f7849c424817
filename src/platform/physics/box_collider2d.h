#pragma once
// An axis-aligned (in the object's frame) rectangle centred on the offset.
#include "platform/physics/collider2d.h"

namespace gyre {

class BoxCollider2D : public Collider2D {
 public:
  /// Width and height in local units.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s);

 protected:
  void Describe(ShapeSink& sink, Vec2 scale) const override;

 private:
  friend void RegisterPhysicsComponents(ComponentRegistry& registry);
  Vec2 size_{1, 1};
};

}  // namespace gyre
