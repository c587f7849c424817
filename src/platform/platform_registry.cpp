#include "platform/platform_registry.h"

#include "platform/field_codec.h"

namespace gyre {

void RegisterPlatformComponents(ComponentRegistry& registry) {
  // One line per subsystem: RegisterPhysicsComponents(registry); …
  (void)registry;
}

}  // namespace gyre
