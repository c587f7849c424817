#pragma once
// Registers the component types of ui/hud/ (the press surface and its overlay, the pause menu and its toggle, the level buttons, the interface manager) so that content can name them.
#include "platform/registry.h"

namespace gyre {

/// Adds every component type of ui/hud/ to `registry`.
void RegisterHudComponents(ComponentRegistry& registry);

}  // namespace gyre
