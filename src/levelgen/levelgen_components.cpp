#include "levelgen/levelgen_components.h"

#include "levelgen/chunk.h"
#include "levelgen/proc_level_manager.h"
#include "platform/field_codec.h"

namespace gyre {

void RegisterLevelgenComponents(ComponentRegistry& registry) {
  registry.Add<Chunk>("Chunk").Field("playerWasHere", &Chunk::playerWasHere);
  registry.Add<ProcLevelManager>("ProcLevelManager");
}

}  // namespace gyre
