#pragma once
// What a contact event tells its receiver. Everything is seen from the receiving side: the
// normal points from the other collider towards the receiver (a ball landing on a floor sees
// (0, 1); the floor sees (0, -1)). The pointers are valid for the duration of the handler.
#include <vector>

#include "platform/math.h"

namespace gyre {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
  /// World position of the contact, in units.
  Vec2 point;
  /// Unit normal, pointing from the other collider towards the receiver.
  Vec2 normal;
  /// Impulse the solver applied along the normal during the step, in N·s (0 for a contact that
  /// was not solved, e.g. one that began during the step and ended at once).
  float normalImpulse = 0;
  /// Friction impulse along the tangent during the step, in N·s.
  float tangentImpulse = 0;
  /// Signed distance between the surfaces (negative = overlap), in units.
  float separation = 0;
};

struct Collision2D {
  /// The other side's collider.
  Collider2D* collider = nullptr;
  /// The receiver's own collider of the pair.
  Collider2D* otherCollider = nullptr;
  /// The other collider's body, or nullptr when it has none.
  Rigidbody2D* rigidbody = nullptr;
  /// The receiver's collider's body, or nullptr when it has none.
  Rigidbody2D* otherRigidbody = nullptr;
  /// The other collider's object.
  GameObject* gameObject = nullptr;
  /// Velocity of the other side relative to the receiver at the contact, in units/s.
  Vec2 relativeVelocity;
  /// At most two points; empty on exit.
  std::vector<ContactPoint2D> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  /// The i-th contact point; i must be below contactCount().
  const ContactPoint2D& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace gyre
