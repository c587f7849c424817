/*
 * Generates levels without a window and keeps the files of accepted chunk sequences. Each Generate
 * function makes a GenerationEngine of its own, gives a generator component its closing chunk
 * while the object is still unbuilt, builds the object, and has Collect turn the Chunk objects
 * then in the engine into names, positions and a time. ParseMecTypes turns the command's text into
 * the type list that selects the templates. The rest moves a ChunkSequenceTracker from and to JSON
 * files and prints its records as source lines.
 */
#include "app/seed_tool.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/app_context.h"
#include "core/infinity_manager.h"
#include "core/infinity_mode_progression.h"
#include "core/level_catalogue.h"
#include "levelgen/chunk_catalogue.h"
#include "levelgen/infinity_level_generator.h"
#include "levelgen/proc_level_manager.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/physics_world.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/transform.h"

namespace gyre {

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kClosingChunk = "Prefabs/LastLoopChunk";

// An engine for generating a level in, with the physics world the placed chunks' colliders and
// bodies join, as in the game.
struct GenerationEngine {
  // Declared before the engine, which writes to it until it is gone.
  MemoryStore store;
  Engine engine;
  GenerationEngine(const Settings& settings, ContentLibrary& content)
      : engine(EngineOptions{.store = &store, .settings = &settings, .content = &content}) {
    engine.AddSystem(std::make_unique<PhysicsWorld>());
  }
};

// The names and positions are filled in the same pass, so index i in both means the same chunk.
GeneratedChunks Collect(const Engine& engine, Clock::time_point started) {
  GeneratedChunks out;
  // The clock is read before the search, so finding and copying the chunks does not count as
  // generation time.
  out.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
  for (const Chunk* c : engine.FindObjectsOfType<Chunk>(true)) {
    out.names.push_back(c->gameObject().name());
    out.positions.push_back(c->transform().position());
  }
  return out;
}

}  // namespace

// Keeps the templates whose types all lie in `allowed`, then runs the generator on that list. With
// LOOPS and CANNONS allowed, a template that also needs SWING is left out. `poolNumbers` may be
// null; otherwise it is cleared and refilled.
GeneratedChunks GenerateWithPool(const Settings& settings, ContentLibrary& content,
                                 const std::vector<Chunk::MecType>& allowed, int seed, std::vector<int>* poolNumbers) {
  GenerationEngine generation(settings, content);
  Engine& engine = generation.engine;
  std::vector<const ChunkTemplate*> pool;
  for (const ChunkTemplate* t : Chunk::GetAllFreeChunksPrefab(engine))
    if (t->AllIn(allowed)) pool.push_back(t);
  if (poolNumbers) {
    poolNumbers->clear();
    // Templates without a catalogue number are skipped here but stay in the pool, so this list can
    // be shorter than the pool.
    for (const ChunkTemplate* t : pool)
      if (int n = 0; ChunkCatalogue::NumberOf(t->name, n)) poolNumbers->push_back(n);
  }
  auto has = [&](Chunk::Dir d) {
    return std::any_of(pool.begin(), pool.end(), [d](const ChunkTemplate* t) { return t->dir == d; });
  };
  // A pool lacking an UP, DOWN or RIGHT template is only logged; generation still runs with it.
  if (!has(Chunk::Dir::UP) || !has(Chunk::Dir::DOWN) || !has(Chunk::Dir::RIGHT))
    Log::Error("ESSA CHUNK POOL NÃO É VALIDA... VERIFICA METODO ValidateChunkPool");
  GameObject* host = engine.CreateUnbuilt("ProcLevelCreation");
  auto* maker = host->AddComponent<ProcLevelManager>();
  maker->lastLoopChunk = TemplateRef{kClosingChunk};
  engine.Build(host);
  const Clock::time_point started = Clock::now();
  // Reseeding comes after the build and right before generation, so random draws made during setup
  // cannot change which chunks a seed gives.
  SharedRandom::InitState(seed);
  maker->GenerateFromPool(pool);
  GeneratedChunks out = Collect(engine, started);
  return out;
}

// Takes the seed from the level's record and hands it to GenerateLevel together with the level
// number, so nothing is reseeded here.
GeneratedChunks GenerateCampaignLevel(const Settings& settings, ContentLibrary& content, int level) {
  const LevelData& record = LEVEL::GetLevelData(level);
  // The record must carry the number asked for and have a chunk pool. Otherwise the empty result
  // tells the caller that this is not a generated level, and RunCampaign skips it.
  if (record.levelNumber != level || !record.chunkPool) return {};
  GenerationEngine generation(settings, content);
  Engine& engine = generation.engine;
  GameObject* host = engine.CreateUnbuilt("ProcLevelCreation");
  auto* maker = host->AddComponent<ProcLevelManager>();
  maker->lastLoopChunk = TemplateRef{kClosingChunk};
  engine.Build(host);
  const Clock::time_point started = Clock::now();
  maker->GenerateLevel(level, record.seed);
  return Collect(engine, started);
}

// The seed, map size and selected types go into the engine first, because building the object
// already generates the level. The engine's store is new for each call, so no selection is left
// over from an earlier level.
GeneratedChunks GenerateEndless(const Settings& settings, ContentLibrary& content, int seed, int mapSize,
                                const std::vector<Chunk::MecType>& selected) {
  GenerationEngine generation(settings, content);
  Engine& engine = generation.engine;
  InfinityManager::SetlastSeed(engine, seed);
  InfinityModeProgression::SetmapSize(engine, mapSize);
  for (Chunk::MecType t : selected) InfinityModeProgression::SetMecTypeSelectedState(engine, t, true);
  (void)Chunk::GetAllFreeChunksPrefab(engine);  // the catalogue is read once per process, not per level
  GameObject* host = engine.CreateUnbuilt("InfinityManager");
  auto* generator = host->AddComponent<InfinityLevelGenerator>();
  generator->lastLoopChunk = TemplateRef{kClosingChunk};
  // The clock starts before the build here, since the build is the generation; the catalogue was
  // read above to keep that cost out of the time.
  const Clock::time_point started = Clock::now();
  engine.Build(host);  // creation builds the level
  GeneratedChunks out = Collect(engine, started);
  return out;
}

// Names must match exactly, with no trimming: "LOOPS,CANNONS" gives two types, while "LOOPS,
// CANNONS" fails on " CANNONS". Duplicates are kept. On failure `out` may already hold the names
// before the bad one.
bool ParseMecTypes(const std::string& text, std::vector<Chunk::MecType>& out, std::string& error) {
  out.clear();
  std::stringstream in(text);
  for (std::string name; std::getline(in, name, ',');) {
    bool found = false;
    for (Chunk::MecType t : Chunk::AllMecTypes())
      if (name == Chunk::MecTypeName(t)) {
        out.push_back(t);
        found = true;
      }
    if (!found) {
      error = "unknown mechanic type \"" + name + "\" (LOOPS, MOVING_LOOPS, PLATFORMS, CANNONS, SWING, TELEPORT)";
      return false;
    }
  }
  // Reached with nothing collected only when the text is empty, as an empty name between commas
  // already fails above.
  if (out.empty()) {
    error = "no mechanic type given";
    return false;
  }
  return true;
}

// --- Files ---------------------------------------------------------------------------------------

namespace {
// A file that cannot be opened gives nullopt silently; one that does not parse gives nullopt too,
// but is logged.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    Log::Error(file.string() + " is not readable JSON (" + e.what() + "); taken as empty");
    return std::nullopt;
  }
}

bool WriteText(const std::filesystem::path& file, const std::string& text, std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // One check covers both steps: a stream that failed to open stays failed through the write.
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

// Formats {3, 7} for the numbers 3 and 7, and {} for an empty list.
std::string Braced(const std::vector<int>& v) {
  std::string out = "{";
  for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + std::to_string(v[i]);
  return out + "}";
}
}  // namespace

// Adds to what the tracker already holds. Entries of the wrong kind are skipped, and a missing key
// in a record falls back to 0 or an empty list.
void LoadSequenceFiles(const std::filesystem::path& dir, ChunkSequenceTracker& tracker) {
  if (std::optional<nlohmann::json> levels = ReadJson(dir / "ProcLevelData.json"); levels && levels->is_object())
    for (auto& [key, value] : levels->items())
      if (value.is_number_integer()) tracker.levels.emplace(std::atoi(key.c_str()), value.get<int>());
  if (std::optional<nlohmann::json> all = ReadJson(dir / "allSequenceData.json"); all && all->is_array()) {
    for (const nlohmann::json& d : *all) {
      if (!d.is_object()) continue;
      ChunkSequenceData record;
      record.seed = d.value("seed", 0);
      record.sequence = d.value("sequence", std::vector<int>{});
      record.chunkPool = d.value("chunkPool", std::vector<int>{});
      tracker.allSequenceData.push_back(std::move(record));
    }
    Log::Info("allSequenceData loaded from file");
    // Runs once, after the last record is in, so that it covers all loaded sequences.
    tracker.RebuildWindows();
  }
  Log::Info("ChunkSequenceTracker.LoadFromFile() - levels.Count = " + std::to_string(tracker.levels.size()));
}

// The leading number is the record's position in the list, not a key of `levels`. A first record
// with seed 42 and pool 3, 7 gives {0, LevelLockType::FREE, "procLevel", {0}, 0, 42, 2, {3, 7}},
// and the sequence itself is not printed.
std::string CopyPastaLines(const ChunkSequenceTracker& tracker) {
  std::string out;
  for (size_t i = 0; i < tracker.allSequenceData.size(); ++i) {
    const ChunkSequenceData& d = tracker.allSequenceData[i];
    // The level record's constructor order: number, lock type, scene, unlocks, diamond price,
    // seed, number of chunks, chunk pool.
    out += "{" + std::to_string(i) + ", LevelLockType::FREE, \"procLevel\", {0}, 0, " + std::to_string(d.seed) +
           ", 2, " + Braced(d.chunkPool) + "},\n";
  }
  return out;
}

bool SaveSequenceFiles(const std::filesystem::path& dir, const ChunkSequenceTracker& tracker, std::string& error) {
  Log::Info("SaveToFile ...");
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Only the error code counts: create_directories also returns false when the folder already
  // exists.
  if (ec) {
    error = "cannot create " + dir.string() + ": " + ec.message();
    return false;
  }
  nlohmann::ordered_json levels = nlohmann::ordered_json::object();
  for (const auto& [level, seed] : tracker.levels) levels[std::to_string(level)] = seed;
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  for (const ChunkSequenceData& d : tracker.allSequenceData) {
    nlohmann::ordered_json record;
    record["seed"] = d.seed;
    record["sequence"] = d.sequence;
    record["chunkPool"] = d.chunkPool;
    all.push_back(std::move(record));
  }
  // Paths are joined with the platform's separator.
  const std::filesystem::path pasta = dir / "procLevelCopyPasta.json";
  Log::Info("Level records to paste into the level table: " + pasta.string());
  // The chain stops at the first failed write, so `error` names that file, and the files before it
  // are already replaced.
  return WriteText(dir / "ProcLevelData.json", levels.dump(1) + "\n", error) &&
         WriteText(pasta, CopyPastaLines(tracker), error) &&
         WriteText(dir / "allSequenceData.json", all.dump(1) + "\n", error);
}

}  // namespace gyre
