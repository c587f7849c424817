#pragma once
// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or its
// parents; without one it is part of the static scenery of its object, which follows the object's
// Transform every physics step (movers, rotators and tweens may move it).
//
// Enabling and disabling (the component's own flag or its object's activation) adds and removes
// the collider's shapes; removing them ends its contacts and trigger overlaps at once, so the
// exit handlers run inside SetEnabled / SetActive. The object's tag is what handlers compare.
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics/physics_material2d.h"

class b2Fixture;

namespace gyre {

class ComponentRegistry;
class PhysicsWorld;
class Rigidbody2D;
class ShapeSink;

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  /// A trigger reports enter/exit and never pushes.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);
  /// Shift of the shape from the object's origin, in local units (scaled with the object).
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 value);
  /// This collider's material (null = its body's material, else the default).
  const PhysicsMaterialHandle& sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(PhysicsMaterialHandle material);
  /// The body this collider moves with, or nullptr when it is scenery.
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  /// Whether the collider has shapes in the world now (enabled, active, non-degenerate).
  bool inWorld() const { return !fixtures_.empty(); }

  /// Order of creation among colliders; handlers run in this order when events tie.
  unsigned long long creationId() const { return creationId_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Collider2D();
  /// Describes the geometry for the object's current scale `scale`.
  virtual void Describe(ShapeSink& sink, Vec2 scale) const = 0;
  /// Rebuilds the shapes after a geometry field changed (subclass setters call this).
  void GeometryChanged();

 private:
  friend class PhysicsWorld;
  friend void RegisterPhysicsComponents(ComponentRegistry& registry);

  bool isTrigger_ = false;
  Vec2 offset_;
  PhysicsMaterialHandle sharedMaterial_;

  unsigned long long creationId_ = 0;
  PhysicsWorld* world_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  bool registered_ = false;  // enabled in an active object with a world: wants shapes
  bool onHolder_ = false;    // its shapes sit on its object's scenery body
  unsigned long long builtVersion_ = 0;  // Transform version last checked for geometry changes
  Vec2 builtScale_;        // lossy scale the fixtures were built for
  Vec2 builtLocalPos_;     // pose relative to the body the fixtures were built for
  float builtLocalRot_ = 0;
};

}  // namespace gyre
