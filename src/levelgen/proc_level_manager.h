#pragma once
// ProcLevelManager: builds a generated campaign level in the "procLevel" scene from the level's
// seed and chunk pool: an opening chunk, one middle chunk and the closing chunk that holds the
// last loop. The same seed and pool always give the same chunks at the same places; the order
// of the shared generator's draws below is what makes that so.
//
// Scene content: `lastLoopChunk` names the closing template.
#include <vector>

#include "levelgen/chunk.h"
#include "levelgen/chunk_placement.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace gyre {

struct ChunkTemplate;

class ProcLevelManager : public Component, public Singleton<ProcLevelManager> {
 public:
  /// The chunk placed last; the next is placed relative to it.
  Ref<Chunk> lastChunkInstantiated;
  /// Highest tracking number given out so far.
  int lastCamTrackedObjOrdem = -1;
  /// The closing chunk, with the last loop (set in the scene).
  TemplateRef lastLoopChunk;

  void Awake() override;
  void OnDestroy() override;

  /// Reseeds the shared generator with `seed` and places the three chunks of level `levelNumber`
  /// from its chunk pool (logs "ChunkPool = …" and "GenerateLevel n. SEED = s").
  void GenerateLevel(int levelNumber, int seed);
  /// The same three steps on an explicit pool (the seed tool's and the tests' entry).
  void GenerateFromPool(const std::vector<const ChunkTemplate*>& pool);

  void SpawnFirstChunk(const std::vector<const ChunkTemplate*>& specificChunkPool);
  void SpawnNextChunk(const std::vector<const ChunkTemplate*>& specificChunkPool);
  void SpawnLastChunk();
  /// A random template of the pool holding `type` and running `dir` (a LEFT asked for becomes a
  /// random RIGHT, UP or DOWN, logged); with none, the first catalogue template, logged, no draw.
  const ChunkTemplate* GetRandomChunkByTypeAndDir(Chunk::MecType type, Chunk::Dir dir,
                                                  const std::vector<const ChunkTemplate*>& specificChunkPool);

 private:
  void Adopt(const ChunkChainState& state);
  ChunkChainState State() const;
};

}  // namespace gyre
