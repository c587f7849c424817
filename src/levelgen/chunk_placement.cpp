/*
 * Instantiates chunk templates and threads a ChunkChainState through successive calls, so that the
 * camera-tracked objects of a level form one rising sequence. The first chunk only raises the
 * counter to its own highest number, while later chunks are renumbered from the counter on. A
 * failed placement leaves the state as it was, so the caller can continue from the previous chunk.
 */
#include "levelgen/chunk_placement.h"

#include <algorithm>

#include "core/camera_tracked.h"
#include "levelgen/chunk.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace gyre {

namespace {

Chunk* Place(Engine& engine, const std::string& templatePath, Vec2 origin, ChunkChainState& state) {
  GameObject* copy = engine.Instantiate(templatePath, origin, 0);
  if (!copy) return nullptr;
  Chunk* chunk = copy->GetComponent<Chunk>();
  if (!chunk) {
    Log::Error("Chunk template without a Chunk on its root: " + templatePath);
    return nullptr;
  }
  state.lastChunkInstantiated = chunk;
  return chunk;
}

}  // namespace

Chunk* PlaceFirstChunk(Engine& engine, const std::string& templatePath, ChunkChainState& state) {
  Chunk* chunk = Place(engine, templatePath, {0, 0}, state);
  if (!chunk) return nullptr;
  // With no tracked objects the counter keeps its incoming value, so from -1 the next chunk's
  // numbering starts at 0.
  for (const CameraTracked* t : chunk->gameObject().GetComponentsInChildren<CameraTracked>(true))
    state.lastCamTrackedObjOrdem = std::max(state.lastCamTrackedObjOrdem, t->ordem);
  return chunk;
}

Chunk* PlaceNextChunk(Engine& engine, const std::string& templatePath, Vec2 origin, ChunkChainState& state) {
  Chunk* chunk = Place(engine, templatePath, origin, state);
  if (!chunk) return nullptr;
  std::vector<CameraTracked*> tracked = chunk->gameObject().GetComponentsInChildren<CameraTracked>(true);
  // With the counter at 4, objects numbered 2, 0, 2 become 6, 5, 7: the 0 comes first and the
  // stable sort keeps the two 2s in order.
  std::stable_sort(tracked.begin(), tracked.end(),
                   [](const CameraTracked* a, const CameraTracked* b) { return a->ordem < b->ordem; });
  for (CameraTracked* t : tracked) t->ordem = ++state.lastCamTrackedObjOrdem;
  return chunk;
}

}  // namespace gyre
