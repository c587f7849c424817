#pragma once
// The endless scene's generator (content name "InfinityManager"): on creation it builds the level
// from the saved seed ("lastSeed"), the selected map size and the selected mechanic types, out
// of the whole chunk catalogue: an opening chunk, 2 to 7 middle chunks by map size and the
// closing chunk. On its first frame it puts the ball on the side the last endless load did not
// use. The seed life cycle itself (history, new seeds) is InfinityManager's, in the saved data.
//
// Scene content: `lastLoopChunk` names the closing template; the ball carries the tag "Player".
#include <vector>

#include "levelgen/chunk.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace gyre {

struct ChunkTemplate;

class InfinityLevelGenerator : public Component, public Singleton<InfinityLevelGenerator> {
 public:
  /// The ball's x on the two start sides, world units.
  static constexpr float kStartSideX = 2;

  Ref<Chunk> lastChunkInstantiated;
  int lastCamTrackedObjOrdem = -1;
  /// The closing chunk, with the last loop (set in the scene).
  TemplateRef lastLoopChunk;
  /// The whole catalogue, taken on creation.
  std::vector<const ChunkTemplate*> allChunks;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Reseeds the shared generator with the saved seed, draws the number of middle chunks for the
  /// map size (0: 2, no draw; 1: 3 or 4; 2: 5 to 7) and places the chunks.
  void GenerateLevel();
  void SpawnFirstChunk();
  void SpawnNextChunk();
  void SpawnLastChunk();
  /// The mechanic types selected now, in declaration order (LOOPS always).
  static std::vector<Chunk::MecType> AllowedTypes(Engine& engine);
  /// A random catalogue template running `dir` whose mechanic types are all allowed (a LEFT asked
  /// for becomes a random RIGHT, UP or DOWN, logged); with none, the first template, logged.
  const ChunkTemplate* GetRandomChunkByTypeAndDir(const std::vector<Chunk::MecType>& allowedTypes, Chunk::Dir dir);
};

}  // namespace gyre
