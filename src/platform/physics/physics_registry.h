#pragma once
// Content names of the physics components and their fields.
#include "platform/registry.h"

namespace gyre {

/// Registers Rigidbody2D, the colliders and DistanceJoint2D with their content fields.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace gyre
