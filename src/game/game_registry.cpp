#include "game/game_registry.h"

#include "platform/field_codec.h"

namespace gyre {

void RegisterGameComponents(ComponentRegistry& registry) {
  // One line per game area as its components land: RegisterMechanicsComponents(registry); …
  (void)registry;
}

}  // namespace gyre
