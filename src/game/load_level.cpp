/*
 * Hands levelToLoad to LEVEL::LoadLevel each time Go is called.
 */
#include "game/load_level.h"

#include "game/level_catalogue.h"

namespace gyre {

void LoadLevel::Go() { LEVEL::LoadLevel(levelToLoad); }

}  // namespace gyre
