#pragma once
// A surface material: friction and bounciness, shared by every body and collider that uses it.
//
// Combine rule (Box2D's own, which content authored for Box2D-based engines is tuned against):
// the friction of a touching pair is sqrt(a * b) and its bounciness max(a, b). A bounce happens
// for approach speeds above PhysicsWorld::kBounceThreshold.
#include <memory>
#include <string>

namespace gyre {

struct PhysicsMaterial2D {
  /// For logs and content look-ups only.
  std::string name;
  /// Coulomb friction coefficient, 0 or more (0 = ice).
  float friction = 0.4f;
  /// Restitution in [0, 1]: 0 = no bounce, 1 = the bounce keeps the approach speed.
  float bounciness = 0.0f;
};

/// Bodies and colliders hold materials by shared handle; null means the default material. A
/// material's values are read when it is assigned: after editing one in place, assign it again.
using PhysicsMaterialHandle = std::shared_ptr<PhysicsMaterial2D>;

/// A fresh material handle.
inline PhysicsMaterialHandle MakePhysicsMaterial(std::string name, float friction, float bounciness) {
  return std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{std::move(name), friction, bounciness});
}

}  // namespace gyre
