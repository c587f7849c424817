#pragma once
// A 2D rigid body. Colliders on its object and on its children move with it. Dynamic bodies are
// moved by the simulation and write their pose back to their Transform after every step;
// kinematic bodies follow MovePosition/MoveRotation (or their Transform, when it is moved);
// static bodies stay where their Transform puts them.
//
// Angles are in degrees counter-clockwise (as Transform), angular speeds in degrees per second.
// Every property may be set before the body exists (content sets fields before Awake); it is
// applied when the body enters the world.
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics/physics_material2d.h"

class b2Body;

namespace gyre {

class ComponentRegistry;
class PhysicsWorld;
class Collider2D;
class DistanceJoint2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D {
  Force,    ///< applied over the next physics step: Δv = F·dt/m
  Impulse,  ///< an instant change of momentum: Δv = J/m
};
enum class CollisionDetectionMode2D {
  Discrete,
  Continuous,  ///< swept against every other body, never passing through thin walls at speed
};

class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  /// true → Kinematic, false → Dynamic.
  void SetIsKinematic(bool value) { SetBodyType(value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

  /// Linear velocity in units/s.
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  /// Angular velocity in degrees/s, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// Mass in kg; setting it scales the density of every collider so that the body weighs this.
  /// A body without colliders of area weighs its set mass (default 1).
  float mass() const { return mass_; }
  void SetMass(float kg);
  /// Multiplier of the world gravity for this body (0 = weightless).
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  /// Linear damping per second (0 = none).
  float linearDrag() const { return linearDrag_; }
  void SetLinearDrag(float drag);
  /// Angular damping per second.
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool fixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool value);
  CollisionDetectionMode2D collisionDetection() const { return collisionDetection_; }
  void SetCollisionDetection(CollisionDetectionMode2D mode);

  /// Whether the body takes part in the simulation: out of it, it neither moves nor collides
  /// (its contacts and trigger overlaps end).
  bool simulated() const { return simulated_; }
  void SetSimulated(bool value);

  /// Material of every collider of this body that has none of its own (null = default). Swapping
  /// is cheap: the fixtures and their live contacts are updated in place.
  const PhysicsMaterialHandle& sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(PhysicsMaterialHandle material);

  /// World position of the body's origin, in units.
  Vec2 position() const;
  /// Teleports the body (and its Transform).
  void SetPosition(Vec2 p);
  /// World rotation in degrees.
  float rotation() const;
  void SetRotation(float degrees);
  /// Kinematic: moves to `p` during the next physics step, pushing what is in the way.
  void MovePosition(Vec2 p);
  /// Kinematic: turns to `degrees` during the next physics step.
  void MoveRotation(float degrees);

  /// Adds a force (N, applied over the next step) or an impulse (N·s, applied now) at the centre
  /// of mass. Does nothing for non-dynamic or unsimulated bodies.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  /// Torque in N·m (Force) or angular impulse in N·m·s (Impulse).
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool IsSleeping() const;
  void WakeUp();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class DistanceJoint2D;
  friend void RegisterPhysicsComponents(ComponentRegistry& registry);

  // Content-set values, kept while the body is out of the world.
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1;
  bool simulated_ = true;
  bool fixedRotation_ = false;
  CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;
  Vec2 velocity_;
  float angularVelocity_ = 0;
  PhysicsMaterialHandle sharedMaterial_;

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;  // attached colliders with fixtures, in attach order
  unsigned long long poseVersion_ = 0;  // Transform version last written to or read from the body
  bool hasMoveTarget_ = false;
  Vec2 movePosition_;
  float moveRotation_ = 0;
  bool moveRotationSet_ = false;
  bool restoreVelocity_ = false;  // a kinematic move borrowed the velocity for one step
  Vec2 savedVelocity_;
  float savedAngularVelocity_ = 0;  // radians/s
};

}  // namespace gyre
