/*
 * Connects content data to the physics components: field names are bound to member pointers, with
 * limits for the numeric ones, and enum names to their values. Materials have their own reader,
 * which builds one from a JSON object or leaves the handle null. The stored members take effect
 * later, when AddBody creates a body from them or DistanceJoint2D::Rebuild creates a joint.
 */
#include "platform/physics/physics_registry.h"

#include <nlohmann/json.hpp>

#include "platform/field_codec.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/capsule_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/distance_joint2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace gyre {

/// A material written in place: {"name": "Bouncy", "friction": 0.4, "bounciness": 0.8}, or null.
template <>
struct FieldCodec<PhysicsMaterialHandle> {
  // On failure this fills error, returns false and leaves out untouched, because the values
  // collect in a local material first. Keys are optional: {"bounciness": 0.8} keeps the default
  // friction of 0.4.
  static bool Read(const nlohmann::json& v, PhysicsMaterialHandle& out, FieldContext&, std::string& error) {
    // For a collider, a null handle makes ApplyMaterial fall back to the body's material, then to
    // the defaults.
    if (v.is_null()) {
      out = nullptr;
      return true;
    }
    if (!v.is_object()) {
      error = "a material must be an object with friction and bounciness";
      return false;
    }
    PhysicsMaterial2D m;
    for (auto& [key, value] : v.items()) {
      if (key == "name" && value.is_string()) {
        m.name = value.get<std::string>();
      } else if ((key == "friction" || key == "bounciness") && value.is_number()) {
        const double d = value.get<double>();
        // Written as !(d >= 0) so that NaN fails too. A value of 1.2 passes as friction but not as
        // bounciness, whose upper limit is 1.
        if (!(d >= 0) || d > 1e6 || (key == "bounciness" && d > 1)) {
          error = key + " out of range";
          return false;
        }
        (key == "friction" ? m.friction : m.bounciness) = static_cast<float>(d);
      } else {
        // A misspelt key, or a number written as a string, is an error rather than silently
        // leaving the default in place.
        error = "unknown or mistyped material key \"" + key + "\"";
        return false;
      }
    }
    // Each read makes its own material, so two colliders with identical text do not share a
    // handle.
    out = std::make_shared<PhysicsMaterial2D>(std::move(m));
    return true;
  }
};

// What the simulation can take: lengths and places in world units, speeds in units (or degrees)
// per second. Larger values overflow the solver's float sums (an area, a mass, one step's travel).
constexpr Within kPlace{-1e6, 1e6};
constexpr Within kLength{0, 1e4};
// Box and capsule sizes may be negative, unlike the circle radius and joint distance, which use
// kLength.
constexpr Within kSignedLength{-1e4, 1e4};
constexpr Within kFactor{0, 1e6};
// Negative scales are accepted and make a body accelerate against gravity.
constexpr Within kGravityScale{-1e3, 1e3};
constexpr Within kSpeed{-1e5, 1e5};

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  // Fields every collider has (the base's members, seen through each concrete type).
  auto AddColliderFields = [](auto type) {
    // The template keyword is required because the type of the parameter is only known when the
    // lambda is instantiated.
    type.template Field<bool>("isTrigger", &Collider2D::isTrigger_)
        .template Field<Vec2>("offset", &Collider2D::offset_, kPlace)
        .template Field<PhysicsMaterialHandle>("sharedMaterial", &Collider2D::sharedMaterial_);
  };
  RegisterEnum<RigidbodyType2D>(
      {{"Dynamic", RigidbodyType2D::Dynamic}, {"Kinematic", RigidbodyType2D::Kinematic}, {"Static", RigidbodyType2D::Static}});
  RegisterEnum<CollisionDetectionMode2D>(
      {{"Discrete", CollisionDetectionMode2D::Discrete}, {"Continuous", CollisionDetectionMode2D::Continuous}});
  RegisterEnum<ChainSides>({{"Both", ChainSides::Both}, {"Inside", ChainSides::Inside}, {"Outside", ChainSides::Outside}});
  RegisterEnum<CapsuleDirection2D>({{"Vertical", CapsuleDirection2D::Vertical}, {"Horizontal", CapsuleDirection2D::Horizontal}});

  // A mass of 0 is accepted here; for a dynamic body ApplyMass raises it to 1e-6.
  registry.Add<Rigidbody2D>("Rigidbody2D")
      .Field("bodyType", &Rigidbody2D::bodyType_)
      .Field("mass", &Rigidbody2D::mass_, kFactor)
      .Field("linearDrag", &Rigidbody2D::linearDrag_, kFactor)
      .Field("angularDrag", &Rigidbody2D::angularDrag_, kFactor)
      .Field("gravityScale", &Rigidbody2D::gravityScale_, kGravityScale)
      .Field("simulated", &Rigidbody2D::simulated_)
      .Field("fixedRotation", &Rigidbody2D::fixedRotation_)
      .Field("collisionDetection", &Rigidbody2D::collisionDetection_)
      .Field("velocity", &Rigidbody2D::velocity_, kSpeed)
      .Field("angularVelocity", &Rigidbody2D::angularVelocity_, kSpeed)
      .Field("sharedMaterial", &Rigidbody2D::sharedMaterial_);

  auto circle = registry.Add<CircleCollider2D>("CircleCollider2D");
  circle.Field("radius", &CircleCollider2D::radius_, kLength);
  AddColliderFields(circle);
  auto box = registry.Add<BoxCollider2D>("BoxCollider2D");
  box.Field("size", &BoxCollider2D::size_, kSignedLength);
  AddColliderFields(box);
  auto capsule = registry.Add<CapsuleCollider2D>("CapsuleCollider2D");
  capsule.Field("size", &CapsuleCollider2D::size_, kSignedLength).Field("direction", &CapsuleCollider2D::direction_);
  AddColliderFields(capsule);
  auto edge = registry.Add<EdgeCollider2D>("EdgeCollider2D");
  edge.Field("points", &EdgeCollider2D::points_, kPlace)
      .Field("closed", &EdgeCollider2D::closed_)
      .Field("sides", &EdgeCollider2D::sides_);
  AddColliderFields(edge);
  auto polygon = registry.Add<PolygonCollider2D>("PolygonCollider2D");
  polygon.Field("points", &PolygonCollider2D::points_, kPlace);
  AddColliderFields(polygon);

  // With autoConfigureDistance set, a distance given in content is replaced by the measured one
  // when the joint is built.
  registry.Add<DistanceJoint2D>("DistanceJoint2D")
      .Field("connectedBody", &DistanceJoint2D::connectedBody_)
      .Field("distance", &DistanceJoint2D::distance_, kLength)
      .Field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly_)
      .Field("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance_)
      .Field("enableCollision", &DistanceJoint2D::enableCollision_)
      .Field("anchor", &DistanceJoint2D::anchor_, kPlace)
      .Field("connectedAnchor", &DistanceJoint2D::connectedAnchor_, kPlace);
}

}  // namespace gyre
