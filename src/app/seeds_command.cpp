// `gyre seeds`: the level-generation tooling.
//   gyre seeds --types LOOPS,... --count N --out DIR [--start S]
//       runs the campaign generator headless over increasing seeds with the catalogue templates
//       of those mechanic types, keeps each seed whose chunk sequence is new, and writes
//       ProcLevelData.json, allSequenceData.json and procLevelCopyPasta.json into DIR (a later
//       run continues after the largest saved seed and keeps rejecting the saved sequences).
//   gyre seeds --check [--map-size M] [--types ...] [--first S] [--count N] [--budget S] [--all-cases] [--jobs J]
//       builds and plays endless levels of seeds S … S+N−1 (map size M, the types selected besides
//       LOOPS) and prints per seed whether the autoplayer won, the generation time and the
//       narrowest press window (a lost seed also the loops it left unentered), then a summary line.
//       Exits 1 when a seed was not won. Each seed plays in a child process of its own, J of them
//       at once; the lines keep the seeds' order. With --all-cases: every map size with loops only
//       and with every mechanic selected (300 seeds each unless --count says otherwise), then each
//       mechanic added to loops (--single-count, 50), and a summary line per case.
//   gyre seeds --campaign
//       prints, for every generated campaign level, the chunks its seed and pool place (template
//       names and positions, one JSON line per level).
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/app_context.h"
#include "app/autoplayer.h"
#include "app/commands.h"
#include "app/seed_tool.h"
#include "levelgen/chunk_catalogue.h"
#include "platform/data_paths.h"
#include "platform/json_content.h"
#include "platform/log.h"
#include "platform/process/forked_batch.h"

namespace gyre {

namespace {

struct SeedsOptions {
  std::string types = "LOOPS";
  int count = 10;
  std::string out;
  int start = -1;
  bool check = false;
  int mapSize = 0;
  int first = 0;
  /// CPU seconds of search per seed; 0: grows with the square of the level's chunks.
  double budget = 0;
  int jobs = 1;
  bool allCases = false;
  int singleCount = 50;
  bool json = false;
  bool campaign = false;
};

constexpr int kEndlessLevel = 119;

double Rounded(float v) { return std::round(static_cast<double>(v) * 100) / 100; }

// Each loop a lost seed's furthest try left demanding entries: the chunk it is in (its template
// name and index in `templates`), the loop, where it is and the entries it still demands.
nlohmann::ordered_json UnenteredJson(const std::vector<UnenteredLoop>& loops) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const UnenteredLoop& loop : loops) {
    nlohmann::ordered_json item;
    item["chunk"] = loop.chunkName;
    item["chunk_index"] = loop.chunk;
    item["loop"] = loop.name;
    item["x"] = Rounded(loop.x);
    item["y"] = Rounded(loop.y);
    item["entries"] = loop.entries;
    item["ordem"] = loop.ordem;
    out.push_back(std::move(item));
  }
  return out;
}

int RunFind(AppContext& ctx, const SeedsOptions& o, const std::vector<Chunk::MecType>& allowed) {
  const std::filesystem::path dir(o.out);
  ChunkSequenceTracker tracker;
  LoadSequenceFiles(dir, tracker);
  int seed = o.start >= 0 ? o.start : tracker.NextSeed();
  int accepted = 0;
  // A generous bound: a pool with few templates runs out of new sequences.
  for (int tries = 0; accepted < o.count && tries < 100000; ++tries, ++seed) {
    Log::Info("Seed " + std::to_string(seed));
    std::vector<int> pool;
    const GeneratedChunks level = GenerateWithPool(ctx.settings(), ctx.content(), allowed, seed, &pool);
    tracker.BeginTracking();
    for (size_t i = 0; i < level.names.size(); ++i) {
      int n = 0;
      const bool closing = i + 1 == level.names.size();
      tracker.AddChunk(closing ? ChunkSequenceTracker::kClosingChunk
                               : (ChunkCatalogue::NumberOf(level.names[i], n) ? n : -1));
    }
    const bool valid = tracker.EndTrackingAndValidate(seed, pool);
    Log::Warning("Seed " + std::to_string(seed) + " Valid=" + (valid ? "True" : "False"));
    if (!valid) continue;
    ++accepted;
    tracker.AddValidProcLevelAndSeed(static_cast<int>(tracker.hashCount()) - 1, seed);
  }
  Log::Info("FIM. " + std::to_string(o.count) + " levels gerados...");
  std::string error;
  if (!SaveSequenceFiles(dir, tracker, error)) {
    std::cerr << "gyre seeds: " << error << "\n";
    return 1;
  }
  tracker.PrintGlobalList();
  std::cout << accepted << " new seeds written to " << dir.string() << "\n";
  return accepted == o.count ? 0 : 1;
}

struct CheckSummary {
  int seeds = 0;
  int won = 0;
  double medianMs = 0;
  double worstMs = 0;
  int narrowest = -1;
};

// A longer level has more presses to find, and each hold's tries play the level up to that hold
// again: the search's time grows with the square of the chunks.
constexpr double kBudgetPerSquaredChunk = 3.5;

CheckSummary Check(AppContext& ctx, const SeedsOptions& o, int mapSize, const std::vector<Chunk::MecType>& allowed,
                   int count, const std::string& caseName) {
  std::vector<Chunk::MecType> selected;
  std::vector<std::pair<std::string, int>> storeInts = {{"infinityMode.mapSize", mapSize}};
  for (Chunk::MecType t : allowed)
    if (t != Chunk::MecType::LOOPS) {
      selected.push_back(t);
      storeInts.emplace_back(std::string("infMenuState") + Chunk::MecTypeName(t), 1);
    }
  LevelRunner runner(ctx.settings(), ctx.content());
  // One seed's line, played in a child of its own: seeds are independent, and a crash loses one.
  auto playSeed = [&](int seed) {
    const GeneratedChunks level = GenerateEndless(ctx.settings(), ctx.content(), seed, mapSize, selected);
    const double chunks = static_cast<double>(level.names.size());
    const double budget = o.budget > 0 ? o.budget : kBudgetPerSquaredChunk * chunks * chunks;
    AutoplayOptions play{.level = kEndlessLevel, .budgetSeconds = budget, .storeInts = storeInts};
    play.storeInts.emplace_back("lastSeed", seed);
    const AutoplayResult result = Autoplay(runner, play);
    const int window = result.windows.empty() ? 0 : *std::min_element(result.windows.begin(), result.windows.end());
    nlohmann::ordered_json line;
    if (!caseName.empty()) line["case"] = caseName;
    line["seed"] = seed;
    line["map_size"] = mapSize;
    line["chunks"] = level.names.size();
    line["won"] = result.won;
    line["generation_ms"] = level.milliseconds;
    line["narrowest_window"] = window;
    line["presses"] = result.presses;
    // How far a lost seed got: the tracked object that held the ball last, and the templates.
    line["reached_ordem"] = result.run.progress.heldOrdem;
    line["templates"] = level.names;
    line["rollouts"] = result.rollouts;
    if (!result.won) line["unentered"] = UnenteredJson(result.run.unentered);
    return line.dump();
  };
  std::vector<double> times;
  CheckSummary out;
  out.seeds = count;
  ForkedBatch seeds(o.jobs);
  size_t printed = 0;
  // One line per seed as it is played, in the seeds' order: a long run shows progress.
  auto print = [&](size_t job) {
    const int seed = o.first + static_cast<int>(job);
    const ForkedJobResult done = seeds.Wait(job);
    nlohmann::ordered_json line = done.ok ? nlohmann::ordered_json::parse(done.output, nullptr, false)
                                          : nlohmann::ordered_json::object();
    if (!done.ok || line.is_discarded()) {
      line = nlohmann::ordered_json::object();
      if (!caseName.empty()) line["case"] = caseName;
      line["seed"] = seed;
      line["map_size"] = mapSize;
      line["won"] = false;
      line["error"] = "the seed's process failed: " + (done.ok ? std::string("its line did not read back") : done.failure);
    }
    if (line.contains("generation_ms")) times.push_back(line["generation_ms"].get<double>());
    if (line.value("won", false)) {
      ++out.won;
      const int window = line.value("narrowest_window", 0);
      out.narrowest = out.narrowest < 0 ? window : std::min(out.narrowest, window);
    }
    std::cout << line.dump() << std::endl;
  };
  for (int seed = o.first; seed < o.first + count; ++seed) {
    seeds.Launch([&playSeed, seed] { return playSeed(seed); });
    while (printed < static_cast<size_t>(seed - o.first) + 1 && seeds.Done(printed)) print(printed++);
  }
  while (printed < static_cast<size_t>(count)) print(printed++);
  std::sort(times.begin(), times.end());
  out.medianMs = times.empty() ? 0.0 : times[times.size() / 2];
  out.worstMs = times.empty() ? 0.0 : times.back();
  return out;
}

nlohmann::ordered_json SummaryJson(const CheckSummary& s) {
  nlohmann::ordered_json summary;
  summary["seeds"] = s.seeds;
  summary["won"] = s.won;
  summary["median_generation_ms"] = s.medianMs;
  summary["worst_generation_ms"] = s.worstMs;
  summary["narrowest_window"] = s.narrowest;
  return summary;
}

int RunCheck(AppContext& ctx, const SeedsOptions& o, const std::vector<Chunk::MecType>& allowed) {
  const CheckSummary s = Check(ctx, o, o.mapSize, allowed, o.count, "");
  std::cout << SummaryJson(s).dump() << "\n";
  return s.won == s.seeds ? 0 : 1;
}

// Every map size with loops only and with every mechanic (`count` seeds each), then each single
// mechanic added to loops (`singleCount` seeds each); one summary line per case at the end.
int RunAllCases(AppContext& ctx, const SeedsOptions& o) {
  struct Case {
    std::string name;
    int mapSize;
    std::vector<Chunk::MecType> types;
    int count;
  };
  std::vector<Case> cases;
  const std::vector<Chunk::MecType> all = Chunk::AllMecTypes();
  for (int size = 0; size <= 2; ++size) {
    cases.push_back({"LOOPS", size, {Chunk::MecType::LOOPS}, o.count});
    cases.push_back({"ALL", size, all, o.count});
  }
  for (int size = 0; size <= 2; ++size)
    for (Chunk::MecType t : all)
      if (t != Chunk::MecType::LOOPS)
        cases.push_back({std::string("LOOPS+") + Chunk::MecTypeName(t), size, {Chunk::MecType::LOOPS, t}, o.singleCount});
  std::vector<nlohmann::ordered_json> table;
  bool allWon = true;
  for (const Case& c : cases) {
    const CheckSummary s = Check(ctx, o, c.mapSize, c.types, c.count, c.name);
    nlohmann::ordered_json row;
    row["case"] = c.name;
    row["map_size"] = c.mapSize;
    const nlohmann::ordered_json summary = SummaryJson(s);
    for (auto it = summary.begin(); it != summary.end(); ++it) row[it.key()] = it.value();
    table.push_back(row);
    allWon = allWon && s.won == s.seeds;
  }
  for (const auto& row : table) std::cout << row.dump() << "\n";
  return allWon ? 0 : 1;
}

int RunCampaign(AppContext& ctx) {
  for (int level = 0; level < kEndlessLevel; ++level) {
    const GeneratedChunks chunks = GenerateCampaignLevel(ctx.settings(), ctx.content(), level);
    if (chunks.names.empty()) continue;
    nlohmann::ordered_json line;
    line["level"] = level;
    line["templates"] = chunks.names;
    nlohmann::json positions = nlohmann::json::array();
    for (Vec2 p : chunks.positions) positions.push_back({p.x, p.y});
    line["positions"] = positions;
    std::cout << line.dump() << "\n";
  }
  return 0;
}

}  // namespace

Command AddSeedsCommand(CLI::App& app, const GlobalOptions& globals) {
  auto opts = std::make_shared<SeedsOptions>();
  CLI::App* sub = app.add_subcommand("seeds", "Find seeds for generated levels, or sample endless levels");
  sub->add_option("--types", opts->types, "Mechanic types of the pool, comma-separated (LOOPS,CANNONS,...)");
  CLI::Option* countOption = sub->add_option("--count", opts->count, "Seeds to accept (or, with --check, to sample)")->check(CLI::PositiveNumber);
  sub->add_option("--out", opts->out, "Folder for the three files (default: the data folder)");
  sub->add_option("--start", opts->start, "First seed to try (default: after the largest saved one)")
      ->check(CLI::NonNegativeNumber);
  sub->add_flag("--check", opts->check, "Build and play endless levels instead");
  sub->add_flag("--campaign", opts->campaign, "Print the chunks of every generated campaign level instead");
  sub->add_option("--map-size", opts->mapSize, "Endless map size 0, 1 or 2 (with --check)")->check(CLI::Range(0, 2));
  sub->add_option("--first", opts->first, "First endless seed (with --check)")->check(CLI::NonNegativeNumber);
  sub->add_option("--budget", opts->budget, "CPU seconds of search per seed (with --check; default 3.5 times the square of the chunks)")
      ->check(CLI::PositiveNumber);
  sub->add_option("--jobs", opts->jobs, "Seeds played at once, each in a process of its own (with --check)")
      ->check(CLI::PositiveNumber);
  sub->add_flag("--all-cases", opts->allCases,
                "With --check: every map size with loops only and with every mechanic (--count seeds, default 300), "
                "then each mechanic added to loops (--single-count seeds)");
  sub->add_option("--single-count", opts->singleCount, "Seeds per single-mechanic case (with --all-cases)")
      ->check(CLI::PositiveNumber);
  return {sub, [&globals, opts, countOption] {
            if (opts->allCases && countOption->count() == 0) opts->count = 300;
            std::vector<Chunk::MecType> allowed;
            std::string error;
            if (!ParseMecTypes(opts->types, allowed, error)) {
              std::cerr << "gyre seeds: " << error << "\n";
              return 2;
            }
            if (opts->out.empty())
              opts->out = DataPaths::Resolve(XdgEnvironment::FromProcess(), globals.dataDir).dataDir.string();
            AppContext ctx(globals, {.store = StoreChoice::MemoryUnlessDataDir, .manualClock = true});
            if (opts->campaign) return RunCampaign(ctx);
            if (opts->check && opts->allCases) return RunAllCases(ctx, *opts);
            return opts->check ? RunCheck(ctx, *opts, allowed) : RunFind(ctx, *opts, allowed);
          }};
}

}  // namespace gyre
