#pragma once
// Makes the audio components nameable from content.
#include "platform/registry.h"

namespace gyre {

/// Adds AudioSource (fields clip, loop, volume, pitch, playOnAwake; methods Play, Stop).
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace gyre
