#pragma once
// Registers the component types of challenges/ (the challenge levels, the intro and the ending) so that content can name them.
#include "platform/registry.h"

namespace gyre {

/// Adds every component type of challenges/ to `registry`.
void RegisterChallengesComponents(ComponentRegistry& registry);

}  // namespace gyre
