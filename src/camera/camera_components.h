#pragma once
// Registers the component types of camera/ (the tracker, the tracked objects, the holder and the simple follower) so that content can name them.
#include "platform/registry.h"

namespace gyre {

/// Adds every component type of camera/ to `registry`.
void RegisterCameraComponents(ComponentRegistry& registry);

}  // namespace gyre
