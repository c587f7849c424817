#pragma once
// Registers the game's component types with the registry so that content can name them.
#include "platform/registry.h"

namespace gyre {

/// Adds every game component type to `registry`.
void RegisterGameComponents(ComponentRegistry& registry);

}  // namespace gyre
