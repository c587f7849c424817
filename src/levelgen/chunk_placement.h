#pragma once
// Placing one chunk: what the campaign generator, the endless generator and the seed tool share.
// A copy of the template goes to the given origin with no rotation, and its camera-tracked
// objects join the level's tracking sequence.
#include <string>

#include "platform/math.h"

namespace gyre {

class Chunk;
class Engine;

/// The running count of a level being built.
struct ChunkChainState {
  /// The chunk placed last (the next is placed relative to it); nullptr before the first.
  Chunk* lastChunkInstantiated = nullptr;
  /// Highest tracking number given out so far; -1 before the first chunk.
  int lastCamTrackedObjOrdem = -1;
};

/// The first chunk at (0, 0): its tracked objects keep their template numbers and
/// `lastCamTrackedObjOrdem` becomes the highest of them. Returns the placed chunk, or nullptr
/// (logged) when the template cannot be placed or has no Chunk on its root.
Chunk* PlaceFirstChunk(Engine& engine, const std::string& templatePath, ChunkChainState& state);
/// A following chunk at `origin`: its tracked objects, by template number (ties in chunk order),
/// are numbered on from `lastCamTrackedObjOrdem`. Returns the placed chunk, or nullptr (logged).
Chunk* PlaceNextChunk(Engine& engine, const std::string& templatePath, Vec2 origin, ChunkChainState& state);

}  // namespace gyre
