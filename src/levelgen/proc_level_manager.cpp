/*
 * Builds a level as a chain of three chunks in response to the GenerateLevel event. GenerateLevel
 * reseeds the shared generator and fetches the pool, then GenerateFromPool places the opening,
 * middle and closing chunks in that order. The middle and closing steps take their position from
 * the chunk last adopted, and do nothing when there is none. Because all random choices share one
 * generator, adding, removing or reordering a draw changes the level a given seed produces.
 */
#include "levelgen/proc_level_manager.h"

#include <string>

#include "core/game_events.h"
#include "levelgen/chunk_catalogue.h"
#include "platform/log.h"
#include "platform/random.h"

namespace gyre {

void ProcLevelManager::Awake() {
  SetInstance(this);
  Listen(GameEvents::Of(engine()).GenerateLevel, [this](int levelNumber, int seed) { GenerateLevel(levelNumber, seed); });
}

void ProcLevelManager::OnDestroy() {
  // Clears the singleton only while it still points here, so an instance that has since taken over
  // is kept.
  if (InstanceOrNull() == this) SetInstance(nullptr);
}

ChunkChainState ProcLevelManager::State() const {
  return {lastChunkInstantiated.Get(), lastCamTrackedObjOrdem};
}

// The spawn steps work on a copy from State() and adopt it only when placement succeeds, so a
// failed placement leaves the chain as it was.
void ProcLevelManager::Adopt(const ChunkChainState& state) {
  lastChunkInstantiated = Ref<Chunk>(state.lastChunkInstantiated);
  lastCamTrackedObjOrdem = state.lastCamTrackedObjOrdem;
}

void ProcLevelManager::GenerateLevel(int levelNumber, int seed) {
  SharedRandom::InitState(seed);
  const std::vector<const ChunkTemplate*> pool = Chunk::GetLevelChunkPool(engine(), levelNumber);
  std::string names = "ChunkPool = ";
  for (const ChunkTemplate* t : pool) names += t->name + " ";
  Log::Info(names);
  Log::Info("GenerateLevel " + std::to_string(levelNumber) + ". SEED = " + std::to_string(seed));
  GenerateFromPool(pool);
}

// Does not reseed: a caller that needs a repeatable result must seed SharedRandom first.
void ProcLevelManager::GenerateFromPool(const std::vector<const ChunkTemplate*>& pool) {
  SpawnFirstChunk(pool);
  SpawnNextChunk(pool);
  SpawnLastChunk();
}

void ProcLevelManager::SpawnFirstChunk(const std::vector<const ChunkTemplate*>& pool) {
  const ChunkTemplate* t = GetRandomChunkByTypeAndDir(Chunk::MecType::LOOPS, Chunk::Dir::RIGHT, pool);
  if (!t) return;
  ChunkChainState state = State();
  if (PlaceFirstChunk(engine(), t->path, state)) Adopt(state);
}

void ProcLevelManager::SpawnNextChunk(const std::vector<const ChunkTemplate*>& pool) {
  Chunk* last = lastChunkInstantiated.Get();
  if (!last) return;
  // The direction is drawn before the template, since it decides which templates are candidates.
  const Chunk::Dir dir = last->GetRandomAllowedDir();
  const ChunkTemplate* t = GetRandomChunkByTypeAndDir(Chunk::MecType::LOOPS, dir, pool);
  if (!t) return;
  const Vec2 origin = last->GetValidPositionForNextChunk(dir);
  ChunkChainState state = State();
  if (PlaceNextChunk(engine(), t->path, origin, state)) Adopt(state);
}

void ProcLevelManager::SpawnLastChunk() {
  Chunk* last = lastChunkInstantiated.Get();
  if (!last) return;
  // Drawn although the closing template is fixed: the draw keeps the sequence's length.
  const Chunk::Dir dir = last->GetRandomAllowedDir();
  // The drawn direction also decides where the closing chunk goes. It is drawn before the check
  // for an empty template, so that case uses the same draw.
  const Vec2 origin = last->GetValidPositionForNextChunk(dir);
  if (lastLoopChunk.empty()) {
    Log::Error("ProcLevelManager: no closing chunk (lastLoopChunk) set");
    return;
  }
  ChunkChainState state = State();
  if (PlaceNextChunk(engine(), lastLoopChunk.path, origin, state)) Adopt(state);
}

const ChunkTemplate* ProcLevelManager::GetRandomChunkByTypeAndDir(Chunk::MecType type, Chunk::Dir dir,
                                                                  const std::vector<const ChunkTemplate*>& pool) {
  if (dir == Chunk::Dir::LEFT) {
    Log::Error(std::string("Estava buscando: ") + Chunk::DirName(dir));
    static constexpr Chunk::Dir kReplacements[] = {Chunk::Dir::RIGHT, Chunk::Dir::UP, Chunk::Dir::DOWN};
    // The upper bound is exclusive, giving index 0, 1 or 2; the candidate index below relies on
    // the same rule.
    dir = kReplacements[SharedRandom::Range(0, 3)];
  }
  std::vector<const ChunkTemplate*> candidates;
  for (const ChunkTemplate* t : pool)
    if (t->Has(type) && t->dir == dir) candidates.push_back(t);
  if (!candidates.empty())
    return candidates[static_cast<size_t>(SharedRandom::Range(0, static_cast<int>(candidates.size())))];
  // Names the direction actually searched, after any replacement of LEFT.
  Log::Error(std::string("Nenhuma Chunk Encontrada! Estava procurando TYPE: ") + Chunk::MecTypeName(type) +
             " DIR: " + Chunk::DirName(dir));
  const std::vector<const ChunkTemplate*>& all = Chunk::GetAllFreeChunksPrefab(engine());
  return all.empty() ? nullptr : all.front();
}

}  // namespace gyre
