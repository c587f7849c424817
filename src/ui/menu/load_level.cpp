/*
 * Passes the level number set on the component straight to the catalogue's loader.
 */
#include "ui/menu/load_level.h"

#include "core/level_catalogue.h"

namespace gyre {

void LoadLevel::Go() { LEVEL::LoadLevel(engine(), levelToLoad); }

}  // namespace gyre
