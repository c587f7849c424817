#pragma once
// Registers the component types of effects/ (level backgrounds, the loop outline ripple and the
// decorative effects) so that content can name them.
#include "platform/registry.h"

namespace gyre {

/// Adds every component type of effects/ to `registry`.
void RegisterEffectsComponents(ComponentRegistry& registry);

}  // namespace gyre
