#pragma once
// Registers the component types of core/ (the game manager and the start marker) so that content can name them.
#include "platform/registry.h"

namespace gyre {

/// Adds every component type of core/ to `registry`.
void RegisterCoreComponents(ComponentRegistry& registry);

}  // namespace gyre
