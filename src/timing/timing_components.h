#pragma once
// Registers the component types of timing/ (the level timer, the floating level clock and the speedrun clock) so that content can name them.
#include "platform/registry.h"

namespace gyre {

/// Adds every component type of timing/ to `registry`.
void RegisterTimingComponents(ComponentRegistry& registry);

}  // namespace gyre
