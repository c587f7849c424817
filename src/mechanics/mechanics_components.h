#pragma once
// Registers the component types of mechanics/ (the ball, its input and start positions, the loop and its companions) so that content can name them.
#include "platform/registry.h"

namespace gyre {

/// Adds every component type of mechanics/ to `registry`.
void RegisterMechanicsComponents(ComponentRegistry& registry);

}  // namespace gyre
