/*
 * Builds an endless level as a chain of chunks, each placed relative to the one before it. Awake
 * registers the instance and runs the whole build; Start then moves the ball. The seed is set
 * once, before the first draw, so adding, removing or reordering a draw changes the level that a
 * seed gives. The last chunk and the tracking counter travel between steps in two member fields,
 * copied into a ChunkChainState for each placement and written back only when it succeeds.
 */
#include "levelgen/infinity_level_generator.h"

#include <string>

#include "core/infinity_manager.h"
#include "core/infinity_mode_progression.h"
#include "core/store_keys.h"
#include "levelgen/chunk_catalogue.h"
#include "levelgen/chunk_placement.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/store.h"
#include "platform/transform.h"

namespace gyre {

void InfinityLevelGenerator::Awake() {
  SetInstance(this);
  GenerateLevel();
}

void InfinityLevelGenerator::OnDestroy() {
  // Another generator may have registered itself before this one is destroyed; its registration
  // must then stay.
  if (InstanceOrNull() == this) SetInstance(nullptr);
}

void InfinityLevelGenerator::Start() {
  KeyValueStore& store = engine().store();
  // An absent or 0 value puts the ball at x = 2 and stores 1; the next load puts it at x = -2 and
  // stores 0. The flag flips even when no ball is found.
  const int side = store.GetInt(StoreKeys::kLastStartPlayerPosInInifinityMode, 0);
  if (GameObject* ball = engine().FindWithTag("Player")) {
    const Vec2 at = ball->transform().position();
    ball->transform().SetPosition({side != 0 ? -kStartSideX : kStartSideX, at.y});
  }
  store.SetInt(StoreKeys::kLastStartPlayerPosInInifinityMode, side != 0 ? 0 : 1);
}

std::vector<Chunk::MecType> InfinityLevelGenerator::AllowedTypes(Engine& engine) {
  std::vector<Chunk::MecType> allowed;
  for (Chunk::MecType t : Chunk::AllMecTypes())
    if (InfinityModeProgression::GetMecTypeSelectedState(engine, t)) allowed.push_back(t);
  return allowed;
}

void InfinityLevelGenerator::GenerateLevel() {
  allChunks = Chunk::GetAllFreeChunksPrefab(engine());
  const int seed = InfinityManager::lastSeed(engine());
  SharedRandom::InitState(seed);
  Log::Info("Seed " + std::to_string(seed));
  // With the opening and closing chunks added, a full level has 4, 5 to 6, or 7 to 9 chunks. Size
  // 0 makes no draw here, so the same seed gives its later choices other random values than sizes
  // 1 and 2.
  int middle = 2;
  switch (InfinityModeProgression::mapSize(engine())) {
    case 0: break;
    case 1: middle = SharedRandom::Range(3, 5); break;
    default: middle = SharedRandom::Range(5, 8); break;
  }
  SpawnFirstChunk();
  for (int i = 0; i < middle; ++i) SpawnNextChunk();
  SpawnLastChunk();
}

void InfinityLevelGenerator::SpawnFirstChunk() {
  // If this step places nothing, lastChunkInstantiated stays null and the later steps return at
  // once.
  const ChunkTemplate* t = GetRandomChunkByTypeAndDir(AllowedTypes(engine()), Chunk::Dir::RIGHT);
  if (!t) return;
  ChunkChainState state{lastChunkInstantiated.Get(), lastCamTrackedObjOrdem};
  if (Chunk* c = PlaceFirstChunk(engine(), t->path, state)) {
    lastChunkInstantiated = Ref<Chunk>(c);
    lastCamTrackedObjOrdem = state.lastCamTrackedObjOrdem;
  }
}

void InfinityLevelGenerator::SpawnNextChunk() {
  Chunk* last = lastChunkInstantiated.Get();
  if (!last) return;
  // The direction is chosen once and used twice: for the template to look for and for the spot
  // beside the last chunk.
  const Chunk::Dir dir = last->GetRandomAllowedDir();
  const ChunkTemplate* t = GetRandomChunkByTypeAndDir(AllowedTypes(engine()), dir);
  if (!t) return;
  const Vec2 origin = last->GetValidPositionForNextChunk(dir);
  ChunkChainState state{last, lastCamTrackedObjOrdem};
  if (Chunk* c = PlaceNextChunk(engine(), t->path, origin, state)) {
    lastChunkInstantiated = Ref<Chunk>(c);
    lastCamTrackedObjOrdem = state.lastCamTrackedObjOrdem;
  }
}

void InfinityLevelGenerator::SpawnLastChunk() {
  Chunk* last = lastChunkInstantiated.Get();
  if (!last) return;
  // The closing template is fixed, so the direction here decides only where it goes.
  const Chunk::Dir dir = last->GetRandomAllowedDir();
  const Vec2 origin = last->GetValidPositionForNextChunk(dir);
  if (lastLoopChunk.empty()) {
    Log::Error("InfinityManager: no closing chunk (lastLoopChunk) set");
    return;
  }
  ChunkChainState state{last, lastCamTrackedObjOrdem};
  if (Chunk* c = PlaceNextChunk(engine(), lastLoopChunk.path, origin, state)) {
    lastChunkInstantiated = Ref<Chunk>(c);
    lastCamTrackedObjOrdem = state.lastCamTrackedObjOrdem;
  }
}

const ChunkTemplate* InfinityLevelGenerator::GetRandomChunkByTypeAndDir(const std::vector<Chunk::MecType>& allowed,
                                                                        Chunk::Dir dir) {
  if (allChunks.empty()) {
    Log::Error("Pq que allChunks é null jezuiz?");
    allChunks = Chunk::GetAllFreeChunksPrefab(engine());
  }
  if (dir == Chunk::Dir::LEFT) {
    // The replacement takes one extra draw from the shared generator, which shifts the draws after
    // it.
    Log::Error(std::string("Estava buscando: ") + Chunk::DirName(dir));
    static constexpr Chunk::Dir kReplacements[] = {Chunk::Dir::RIGHT, Chunk::Dir::UP, Chunk::Dir::DOWN};
    dir = kReplacements[SharedRandom::Range(0, 3)];
  }
  // Candidates keep catalogue order and the draw is an index into them, so a seed repeats a level
  // only with the same catalogue and the same selected mechanics. Three candidates give an index
  // from 0 to 2.
  std::vector<const ChunkTemplate*> candidates;
  for (const ChunkTemplate* t : allChunks)
    if (t->dir == dir && t->AllIn(allowed)) candidates.push_back(t);
  if (!candidates.empty())
    return candidates[static_cast<size_t>(SharedRandom::Range(0, static_cast<int>(candidates.size())))];
  std::string types;
  for (Chunk::MecType t : allowed) types += std::string(Chunk::MecTypeName(t)) + ", ";
  Log::Error("Nenhuma Chunk Encontrada! Estava procurando TYPES: " + types + " DIR: " + Chunk::DirName(dir));
  // This fallback ignores both direction and mechanic types, so the chain can go on with a chunk
  // that was not asked for.
  return allChunks.empty() ? nullptr : allChunks.front();
}

}  // namespace gyre
