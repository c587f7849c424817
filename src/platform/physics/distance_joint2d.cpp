/*
 * Keeps one Box2D distance joint in step with the component's settings. Rebuild drops the current
 * joint and makes a new one when the component is enabled and both ends have bodies; otherwise
 * joint_ stays null and the settings wait. PhysicsWorld::Impl::AddBody calls Rebuild once a
 * missing body appears, and SayGoodbye clears joint_ when Box2D destroys the joint along with a
 * body.
 */
#include "platform/physics/distance_joint2d.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody2d.h"

namespace gyre {
namespace {

b2DistanceJoint* AsDistance(b2Joint* j) { return static_cast<b2DistanceJoint*>(j); }

}  // namespace

// Does nothing when the world went first, since its Impl destructor clears world_; otherwise
// RemoveJoint keeps a dangling pointer out of the world's list.
DistanceJoint2D::~DistanceJoint2D() {
  if (!world_) return;
  if (joint_) world_->impl().world.DestroyJoint(joint_);
  joint_ = nullptr;
  if (onHolder_) world_->impl().ReleaseHolder(gameObject());
  world_->impl().RemoveJoint(*this);
}

void DistanceJoint2D::OnEnable() {
  if (!world_) {
    world_ = PhysicsWorld::Of(engine());
    if (!world_) {
      Log::Error("DistanceJoint2D on " + gameObject().name() + ": the engine has no physics world");
      return;
    }
    world_->impl().AddJoint(*this);
  }
  Rebuild();
}

void DistanceJoint2D::OnDisable() {
  if (!world_) return;
  if (joint_) world_->impl().world.DestroyJoint(joint_);
  joint_ = nullptr;
  if (onHolder_) world_->impl().ReleaseHolder(gameObject());
  onHolder_ = false;
}

void DistanceJoint2D::OnDestroy() { OnDisable(); }

void DistanceJoint2D::Rebuild() {
  OnDisable();
  if (!world_ || !isActiveAndEnabled()) return;
  Rigidbody2D* other = connectedBody_.Get();
  if (!other || !other->body_) return;
  b2Body* mine = nullptr;
  if (Rigidbody2D* own = gameObject().GetComponent<Rigidbody2D>(); own && own->body_) {
    mine = own->body_;
  } else {
    mine = world_->impl().AcquireHolder(gameObject());
    onHolder_ = true;
  }
  // A Box2D joint needs two different bodies; this catches a connected body that sits on the
  // joint's own object.
  if (mine == other->body_) return;
  b2DistanceJointDef def;
  def.bodyA = mine;
  def.bodyB = other->body_;
  def.localAnchorA = ToB2(anchor_);
  def.localAnchorB = ToB2(connectedAnchor_);
  def.collideConnected = enableCollision_;
  if (autoConfigureDistance_)
    distance_ = b2Distance(mine->GetWorldPoint(def.localAnchorA), other->body_->GetWorldPoint(def.localAnchorB));
  def.length = std::max(distance_, b2_linearSlop);
  def.maxLength = def.length;
  // With distance 3, a rope may range from the slop up to 3, while a rod has both limits at 3.
  def.minLength = maxDistanceOnly_ ? b2_linearSlop : def.length;
  def.stiffness = 0;  // a rigid constraint, not a spring
  def.damping = 0;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  joint_ = world_->impl().world.CreateJoint(&def);
  mine->SetAwake(true);
  other->body_->SetAwake(true);
}

void DistanceJoint2D::SetConnectedBody(Rigidbody2D* body) {
  connectedBody_ = Ref<Rigidbody2D>(body);
  Rebuild();
}

void DistanceJoint2D::SetDistance(float units) {
  distance_ = std::max(0.0f, units);
  if (!joint_) return;
  b2DistanceJoint* j = AsDistance(joint_);
  // Min first: each setter clamps against the other bound.
  j->SetMinLength(b2_linearSlop);
  // Shortening a rod from 5 to 2 relies on the lowered minimum: with it still at 5, the maximum
  // could not drop below 5.
  j->SetMaxLength(std::max(distance_, b2_linearSlop));
  j->SetLength(distance_);
  j->SetMinLength(maxDistanceOnly_ ? b2_linearSlop : std::max(distance_, b2_linearSlop));
  j->GetBodyA()->SetAwake(true);
  j->GetBodyB()->SetAwake(true);
}

// Goes through SetDistance rather than Rebuild, so autoConfigureDistance_ does not measure the
// distance anew.
void DistanceJoint2D::SetMaxDistanceOnly(bool value) {
  maxDistanceOnly_ = value;
  SetDistance(distance_);
}

void DistanceJoint2D::SetEnableCollision(bool value) {
  if (value == enableCollision_) return;
  enableCollision_ = value;
  if (joint_) Rebuild();
}

// A rebuild also measures distance_ again when autoConfigureDistance_ is set; without a joint the
// anchor is only stored for the next Rebuild.
void DistanceJoint2D::SetAnchor(Vec2 local) {
  anchor_ = local;
  if (joint_) Rebuild();
}

void DistanceJoint2D::SetConnectedAnchor(Vec2 local) {
  connectedAnchor_ = local;
  if (joint_) Rebuild();
}

}  // namespace gyre
