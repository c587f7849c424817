/*
 * Ties a component's motion settings to a Box2D body that is added on enable and removed on
 * disable. Settings such as velocity, mass and drag are stored first and then passed to the body
 * if there is one, so they can be set without it; forces and torques are dropped in that case.
 * Velocity and pose are read from the body while it exists, otherwise from the stored velocity or
 * the Transform. Angles are degrees here and radians in Box2D.
 */
#include "platform/physics/rigidbody2d.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/physics_world_impl.h"

namespace gyre {

Rigidbody2D::~Rigidbody2D() {
  if (!world_ || !body_) return;
  // Only reached when the engine tears objects down without the lifecycle: report nothing.
  auto& w = world_->impl();
  // A count rather than a flag, so this hold can nest inside another one without ending it early.
  ++w.holdDeliveries;
  w.RemoveBody(*this);
  --w.holdDeliveries;
}

void Rigidbody2D::Awake() {
  world_ = PhysicsWorld::Of(engine());
  if (!world_) Log::Error("Rigidbody2D on " + gameObject().name() + ": the engine has no physics world");
}

void Rigidbody2D::OnEnable() {
  if (world_) world_->impl().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  // Velocities must be read before RemoveBody, since the body holds the current ones and the
  // fields only the last values set.
  if (!world_ || !body_) return;
  // Keep the motion for when the body comes back.
  velocity_ = FromB2(body_->GetLinearVelocity());
  angularVelocity_ = body_->GetAngularVelocity() * kRad2Deg;
  world_->impl().RemoveBody(*this);
}

void Rigidbody2D::OnDestroy() { OnDisable(); }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (body_) world_->impl().SetBodyType(*this);
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (!body_) return;
  body_->SetLinearVelocity(ToB2(v));
  // A zero velocity does not wake the body, so stopping one that sleeps leaves it asleep.
  if (v.x != 0 || v.y != 0) body_->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (!body_) return;
  body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
  if (degreesPerSecond != 0) body_->SetAwake(true);
}

void Rigidbody2D::SetMass(float kg) {
  // Written as a negation so that NaN is refused along with zero and negatives.
  if (!(kg > 0)) {
    Log::Warning("Rigidbody2D on " + gameObject().name() + ": mass must be positive; kept " + std::to_string(mass_));
    return;
  }
  mass_ = kg;
  if (body_) world_->impl().ApplyMass(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (!body_) return;
  body_->SetGravityScale(scale);
  body_->SetAwake(true);
}

void Rigidbody2D::SetLinearDrag(float drag) {
  // Negative drag becomes 0: -2 is stored as 0.
  linearDrag_ = std::max(0.0f, drag);
  if (body_) body_->SetLinearDamping(linearDrag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetFixedRotation(bool value) {
  fixedRotation_ = value;
  if (!body_) return;
  body_->SetFixedRotation(value);
  // Box2D recomputes the mass from fixture densities when fixed rotation changes, so the set mass
  // has to be applied again.
  world_->impl().ApplyMass(*this);
}

void Rigidbody2D::SetCollisionDetection(CollisionDetectionMode2D mode) {
  collisionDetection_ = mode;
  if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetSimulated(bool value) {
  simulated_ = value;
  if (body_) world_->impl().SetBodyEnabled(*this, value);
}

void Rigidbody2D::SetSharedMaterial(PhysicsMaterialHandle material) {
  sharedMaterial_ = std::move(material);
  if (!world_) return;
  for (Collider2D* c : colliders_) world_->impl().ApplyMaterial(*c);
}

Vec2 Rigidbody2D::position() const { return body_ ? FromB2(body_->GetPosition()) : transform().position(); }

void Rigidbody2D::SetPosition(Vec2 p) {
  transform().SetPosition(p);
  if (!body_) return;
  body_->SetTransform(ToB2(p), body_->GetAngle());
  body_->SetAwake(true);
  // Read after the Transform was written, so it records the version that this very move produced.
  poseVersion_ = transform().version();
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation(); }

void Rigidbody2D::SetRotation(float degrees) {
  transform().SetRotation(degrees);
  if (!body_) return;
  body_->SetTransform(body_->GetPosition(), degrees * kDeg2Rad);
  body_->SetAwake(true);
  poseVersion_ = transform().version();
}

void Rigidbody2D::MovePosition(Vec2 p) {
  if (bodyType_ != RigidbodyType2D::Kinematic) {
    SetPosition(p);
    return;
  }
  hasMoveTarget_ = true;
  movePosition_ = p;
  // Without a requested rotation the target takes the current one; after MoveRotation(90) the 90
  // is kept.
  if (!moveRotationSet_) moveRotation_ = rotation();
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (bodyType_ != RigidbodyType2D::Kinematic) {
    SetRotation(degrees);
    return;
  }
  // With no move pending the target is the current position, so the body turns in place; a pending
  // MovePosition target is kept.
  if (!hasMoveTarget_) movePosition_ = position();
  hasMoveTarget_ = true;
  moveRotationSet_ = true;
  moveRotation_ = degrees;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  // An impulse changes velocity at once (4 on mass 2 adds 2 units/s), while a force accumulates
  // until the next world step.
  if (!body_ || body_->GetType() != b2_dynamicBody || !body_->IsEnabled()) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_ || body_->GetType() != b2_dynamicBody || !body_->IsEnabled()) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyAngularImpulse(torque, true);
  else
    body_->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

}  // namespace gyre
