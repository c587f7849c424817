#pragma once
// Registers the component types of audio/ (the sound manager) so that content can name them.
#include "platform/registry.h"

namespace gyre {

/// Adds every component type of audio/ to `registry` (the engine's own audio types are
/// RegisterAudioComponents of platform/).
void RegisterGameAudioComponents(ComponentRegistry& registry);

}  // namespace gyre
