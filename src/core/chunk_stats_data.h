#pragma once
// Saved statistics of one endless-mode chunk: passes, deaths and registrations since last sent.
#include <string>

namespace gyre {

class Engine;

class ChunkStatsData {
 public:
  /// A record for `name` with zero counts.
  explicit ChunkStatsData(std::string name);

  std::string chunkName;
  /// Times the ball passed through the chunk and went on.
  int success = 0;
  /// Times the ball died in the chunk.
  int fail = 0;
  /// Registrations since the statistics were last sent.
  int regCount = 0;

  /// Writes the record through FakeDB::ChunkStats::Save.
  void Save(Engine& engine) const;
};

}  // namespace gyre
