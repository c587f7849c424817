#include "levelgen/chunk.h"

namespace gyre {

const std::vector<Chunk*>& Chunk::GetAllFreeChunksPrefab() {
  static const std::vector<Chunk*> kNone;
  return kNone;
}

Chunk* Chunk::GetChunkByChunkNumber(int /*chunkNumber*/) { return nullptr; }

}  // namespace gyre
