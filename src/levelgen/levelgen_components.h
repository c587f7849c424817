#pragma once
// Registers the component types of levelgen/ (the level pieces and the generated-level builder) so that content can name them.
#include "platform/registry.h"

namespace gyre {

/// Adds every component type of levelgen/ to `registry`.
void RegisterLevelgenComponents(ComponentRegistry& registry);

}  // namespace gyre
