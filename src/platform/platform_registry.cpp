/*
 * Passes one registry through the physics, render, audio and UI registration functions in that
 * order, so a single call makes all their component types available by name.
 */
#include "platform/platform_registry.h"

#include "platform/audio/audio_registry.h"
#include "platform/field_codec.h"
#include "platform/physics/physics_registry.h"
#include "platform/render/render_registry.h"
#include "platform/ui/ui_registry.h"

namespace gyre {

void RegisterPlatformComponents(ComponentRegistry& registry) {
  // One line per subsystem: RegisterPhysicsComponents(registry); …
  RegisterPhysicsComponents(registry);
  RegisterRenderComponents(registry);
  RegisterAudioComponents(registry);
  RegisterUiComponents(registry);
}

}  // namespace gyre
