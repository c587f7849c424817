#include "levelgen/chunk.h"

#include "core/chunk_stats_data.h"
#include "core/fake_db.h"
#include "core/game_events.h"
#include "core/level_catalogue.h"
#include "core/level_data.h"
#include "core/level_session.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/game_object.h"

namespace gyre {
namespace {

constexpr int kChunkStatsMinRecords = 5;

// The chunks' part of the level session: the last chunk entered, and the statistics requests
// of the game manager, heard once per engine whatever the number of chunks.
struct ChunkSession {
  Ref<Chunk> lastChunkPlayerWasIn;
  Connection record, send;
};

void Record(Engine& engine, const std::string& name, bool success) {
  ChunkStatsData record = FakeDB::ChunkStats::GetChunkStatsDataByChunkName(engine, name);
  (success ? record.success : record.fail) += 1;
  record.regCount += 1;
  FakeDB::ChunkStats::Save(engine, record);
}

}  // namespace

Ref<Chunk>& Chunk::lastChunkPlayerWasIn(Engine& engine) {
  return LevelSession::Of(engine).Get<ChunkSession>().lastChunkPlayerWasIn;
}

const std::vector<Chunk*>& Chunk::GetAllFreeChunksPrefab() {
  static const std::vector<Chunk*> kNone;
  return kNone;
}

Chunk* Chunk::GetChunkByChunkNumber(int /*chunkNumber*/) { return nullptr; }

std::vector<Chunk*> Chunk::GetLevelChunkPool(int levelNumber) {
  std::vector<Chunk*> pool;
  const LevelData& record = LEVEL::GetLevelData(levelNumber);
  if (!record.chunkPool) return pool;
  for (int number : *record.chunkPool)
    if (Chunk* chunk = GetChunkByChunkNumber(number)) pool.push_back(chunk);
  return pool;
}

void Chunk::RecordAttempt(Engine& engine, bool win) {
  Chunk* last = lastChunkPlayerWasIn(engine).Get();
  for (Chunk* chunk : engine.FindObjectsOfType<Chunk>(true)) {
    if (!chunk->playerWasHere || chunk == last) continue;
    Record(engine, chunk->gameObject().name(), true);
  }
  if (last) Record(engine, last->gameObject().name(), win);
}

void Chunk::SendFailRates(Engine& engine) {
  for (Chunk* chunkTemplate : GetAllFreeChunksPrefab()) {
    ChunkStatsData record =
        FakeDB::ChunkStats::GetChunkStatsDataByChunkName(engine, chunkTemplate->gameObject().name());
    if (record.regCount <= kChunkStatsMinRecords) continue;
    const float failRate = static_cast<float>(record.fail) / static_cast<float>(record.fail + record.success);
    SendGameplayEvent(engine, "chunk_fail_rate", {{"chunk", record.chunkName}, {"fail_rate", failRate}});
    record.regCount = 0;
    FakeDB::ChunkStats::Save(engine, record);
  }
}

void Chunk::Awake() {
  // The ball passing a visit marker inside this chunk (the marker's nearest chunk above it).
  Listen(GameEvents::Of(engine()).PlayerWasHere, [this](GameObject* marker) {
    if (!marker || marker->GetComponentInParent<Chunk>() != this) return;
    playerWasHere = true;
    lastChunkPlayerWasIn(engine()) = Ref<Chunk>(this);
  });
  ChunkSession& session = LevelSession::Of(engine()).Get<ChunkSession>();
  if (session.record.Connected()) return;
  Engine& e = engine();
  GameEvents& events = GameEvents::Of(e);
  session.record = Connection(events.RecordChunkStatistics, [&e](bool win) { RecordAttempt(e, win); });
  session.send = Connection(events.SendChunkStatistics, [&e] { SendFailRates(e); });
}

}  // namespace gyre
