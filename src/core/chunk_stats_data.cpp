/*
 * Creates a zeroed record for a chunk and leaves its storage to FakeDB.
 */
#include "core/chunk_stats_data.h"

#include "core/fake_db.h"

namespace gyre {

ChunkStatsData::ChunkStatsData(std::string name) : chunkName(std::move(name)) {}

void ChunkStatsData::Save(Engine& engine) const { FakeDB::ChunkStats::Save(engine, *this); }

}  // namespace gyre
