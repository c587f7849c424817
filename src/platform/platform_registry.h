#pragma once
// Registers the engine's own component types (physics, drawing, UI, audio, …) with the registry
// so that content can name them.
#include "platform/registry.h"

namespace gyre {

/// Adds every platform component type to `registry`. Each subsystem adds one call here.
void RegisterPlatformComponents(ComponentRegistry& registry);

}  // namespace gyre
