#pragma once
// Registers the component types of ui/menu/ (the level map's icons, the level and quit buttons, the main menu's start-up) so that content can name them.
#include "platform/registry.h"

namespace gyre {

/// Adds every component type of ui/menu/ to `registry`.
void RegisterMenuComponents(ComponentRegistry& registry);

}  // namespace gyre
