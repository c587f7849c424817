#include "levelgen/levelgen_components.h"

#include "levelgen/chunk.h"
#include "levelgen/player_was_here_teller.h"
#include "levelgen/proc_level_manager.h"
#include "platform/field_codec.h"
#include "platform/physics/box_collider2d.h"
#include "platform/registry.h"

namespace gyre {

void RegisterLevelgenComponents(ComponentRegistry& registry) {
  Chunk::RegisterEnums();
  registry.Add<Chunk>("Chunk")
      .Field("playerWasHere", &Chunk::playerWasHere)
      .Field("dir", &Chunk::dir)
      .Field("dificuldade", &Chunk::dificuldade)
      .Field("mecTypes", &Chunk::mecTypes)
      .Field("firstElement", &Chunk::firstElement)
      .Field("lastElement", &Chunk::lastElement)
      .Field("nextChunkArea", &Chunk::nextChunkArea);
  registry.Add<PlayerWasHereTeller>("PlayerWasHereTeller");
  registry.Add<ProcLevelManager>("ProcLevelManager").Field("lastLoopChunk", &ProcLevelManager::lastLoopChunk);
}

}  // namespace gyre
