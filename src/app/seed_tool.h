#pragma once
// The level-generation tooling behind `gyre seeds`: the campaign generator run headless over
// increasing seeds with a pool of the chosen mechanic types, keeping the seeds whose chunk
// sequence is new and writing them as level-record lines; and the endless sampling that builds
// and plays endless levels to measure how winnable and how fast to build they are.
#include <filesystem>
#include <string>
#include <vector>

#include "levelgen/chunk.h"
#include "levelgen/tooling/chunk_sequence_tracker.h"
#include "platform/math.h"

namespace gyre {

class ContentLibrary;
struct Settings;

/// One generated level: the placed chunks in placement order.
struct GeneratedChunks {
  std::vector<std::string> names;
  std::vector<Vec2> positions;
  /// Wall-clock milliseconds the generation took (placing included).
  double milliseconds = 0;
};

/// The campaign generator on the catalogue templates all of whose types are in `allowed`,
/// reseeded with `seed`, in an engine of its own.
GeneratedChunks GenerateWithPool(const Settings& settings, ContentLibrary& content,
                                 const std::vector<Chunk::MecType>& allowed, int seed, std::vector<int>* poolNumbers);
/// The campaign generator for generated level `level` (its record's seed and chunk pool), as the
/// "procLevel" scene builds it. Empty when the level is not a generated one.
GeneratedChunks GenerateCampaignLevel(const Settings& settings, ContentLibrary& content, int level);
/// The endless generator for `seed`, map size and the mechanic types selected besides LOOPS.
GeneratedChunks GenerateEndless(const Settings& settings, ContentLibrary& content, int seed, int mapSize,
                                const std::vector<Chunk::MecType>& selected);

/// Reads "ProcLevelData.json" and "allSequenceData.json" from `dir` (missing files: empty).
void LoadSequenceFiles(const std::filesystem::path& dir, ChunkSequenceTracker& tracker);
/// Writes "ProcLevelData.json", "procLevelCopyPasta.json" and "allSequenceData.json" into `dir`
/// (created when missing). False with the reason in `error`.
bool SaveSequenceFiles(const std::filesystem::path& dir, const ChunkSequenceTracker& tracker, std::string& error);
/// One line of the level table's source form per accepted sequence (index, FREE, "procLevel", …).
std::string CopyPastaLines(const ChunkSequenceTracker& tracker);

/// Parses "LOOPS,CANNONS"; false with the unknown name in `error`.
bool ParseMecTypes(const std::string& text, std::vector<Chunk::MecType>& out, std::string& error);

}  // namespace gyre
