/*
 * Ties a collider's life cycle to the physics world, which does the actual shape work. Awake must
 * come first, as it finds the world and draws the creation number; later calls add, remove or
 * rebuild shapes through it. Without a world the setters still store their values.
 */
#include "platform/physics/collider2d.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/physics_world_impl.h"

namespace gyre {

Collider2D::Collider2D() = default;

Collider2D::~Collider2D() {
  // OnDestroy makes the same call and leaves world_ set, so Forget must accept a collider it has
  // already forgotten.
  if (world_) world_->impl().Forget(*this);
}

void Collider2D::Awake() {
  world_ = PhysicsWorld::Of(engine());
  if (!world_) {
    Log::Error(typeName().empty() ? "Collider2D on " + gameObject().name() + ": the engine has no physics world"
                                  : typeName() + " on " + gameObject().name() + ": the engine has no physics world");
    return;
  }
  creationId_ = world_->impl().nextColliderId++;
}

void Collider2D::OnEnable() {
  if (world_) world_->impl().AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (world_) world_->impl().RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
  if (world_) world_->impl().Forget(*this);
}

void Collider2D::SetIsTrigger(bool value) {
  if (value == isTrigger_) return;
  isTrigger_ = value;
  // A trigger and a solid shape report different events: end the old ones.
  if (world_ && registered_) {
    world_->impl().RemoveCollider(*this);
    // Removal can run exit handlers that disable this collider, so its state is checked again
    // before adding.
    if (isActiveAndEnabled()) world_->impl().AddCollider(*this);
  }
}

void Collider2D::SetOffset(Vec2 value) {
  offset_ = value;
  GeometryChanged();
}

void Collider2D::SetSharedMaterial(PhysicsMaterialHandle material) {
  sharedMaterial_ = std::move(material);
  if (world_) world_->impl().ApplyMaterial(*this);
}

void Collider2D::GeometryChanged() {
  if (world_) world_->impl().RebuildCollider(*this);
}

}  // namespace gyre
