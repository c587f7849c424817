#pragma once
// A rope or rod between this object's body and a connected body. This object's body is the
// Rigidbody2D on it, or its static scenery when it has none. Without a connected body the joint
// holds nothing.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

class b2Joint;

namespace gyre {

class ComponentRegistry;
class PhysicsWorld;
class Rigidbody2D;

class DistanceJoint2D : public Component {
 public:
  ~DistanceJoint2D() override;

  /// The other end, or nullptr. Setting it (or nullptr) takes effect at once.
  Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody2D* body);
  /// Rope length in units, 0 or more.
  float distance() const { return distance_; }
  void SetDistance(float units);
  /// Only the maximum is enforced (a slack rope) rather than the exact length (a rod).
  bool maxDistanceOnly() const { return maxDistanceOnly_; }
  void SetMaxDistanceOnly(bool value);
  /// On connecting, the distance becomes the anchors' current distance.
  bool autoConfigureDistance() const { return autoConfigureDistance_; }
  void SetAutoConfigureDistance(bool value) { autoConfigureDistance_ = value; }
  /// Whether the two connected bodies collide with each other.
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool value);
  /// Attachment point on this object, in its local units.
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 local);
  /// Attachment point on the connected body, in its local units.
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 local);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend void RegisterPhysicsComponents(ComponentRegistry& registry);
  void Rebuild();

  Ref<Rigidbody2D> connectedBody_;
  float distance_ = 1;
  bool maxDistanceOnly_ = false;
  bool autoConfigureDistance_ = false;
  bool enableCollision_ = false;
  Vec2 anchor_;
  Vec2 connectedAnchor_;

  PhysicsWorld* world_ = nullptr;
  b2Joint* joint_ = nullptr;
  bool onHolder_ = false;  // this end is its object's scenery body
};

}  // namespace gyre
