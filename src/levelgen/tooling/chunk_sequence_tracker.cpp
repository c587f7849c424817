/*
 * Decides whether a seed's chunk sequence is new enough to keep, and remembers those that are. A
 * recording runs from BeginTracking through one AddChunk per chunk to EndTrackingAndValidate,
 * which compares the sequence's windows with hashSet1 and stores them if none is known.
 * allSequenceData is the lasting record; hashSet1 is derived from it and must be rebuilt with
 * RebuildWindows after sequences are loaded.
 */
#include "levelgen/tooling/chunk_sequence_tracker.h"

#include <algorithm>

#include "platform/log.h"

namespace gyre {

namespace {
std::string Join(const std::vector<int>& v, const char* separator) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) out += (i ? separator : "") + std::to_string(v[i]);
  return out;
}
}  // namespace

std::string ChunkSequenceData::ToString() const {
  return "seed: " + std::to_string(seed) + ", sequence: [" + Join(sequence, ",") + "] chunkPool: [" +
         Join(chunkPool, ",") + "]";
}

std::string ChunkSequenceData::GetSequenceInString() const { return Join(sequence, ","); }

std::vector<std::string> ChunkSequenceTracker::Windows(const std::vector<int>& sequence) {
  std::vector<std::string> out;
  // Written as i + 2 < size because size() - 2 would wrap round for short sequences. [1, 2, 3, 4]
  // gives "1,2,3" and "2,3,4"; fewer than three numbers give nothing.
  for (size_t i = 0; i + 2 < sequence.size(); ++i)
    out.push_back(Join({sequence[i], sequence[i + 1], sequence[i + 2]}, ","));
  return out;
}

void ChunkSequenceTracker::BeginTracking() {
  tracking = true;
  ++begingTimes;
  currentSequenceData.sequence.clear();
}

void ChunkSequenceTracker::AddChunk(int chunkNumber) {
  if (!tracking) {
    Log::Error(
        "Você deve primeiro chamar BeginTracking()... usar o metodo AddChunk para adicionar cada chunk "
        "individualmente, depois chamar EngTracking...");
    return;
  }
  currentSequenceData.sequence.push_back(chunkNumber);
}

bool ChunkSequenceTracker::EndTrackingAndValidate(int seed, const std::vector<int>& pool) {
  tracking = false;
  currentSequenceData.seed = seed;
  return ProcessSequence(seed, pool);
}

bool ChunkSequenceTracker::ProcessSequence(int seed, const std::vector<int>& pool) {
  const std::vector<std::string> windows = Windows(currentSequenceData.sequence);
  // All windows are checked before any is inserted, so a rejected sequence leaves hashSet1
  // unchanged.
  if (std::any_of(windows.begin(), windows.end(), [this](const std::string& w) { return AlreadyContainSequence(w); }))
    return false;
  // A sequence too short to have a window is accepted without being stored, so NextSeed does not
  // count it.
  if (windows.empty()) return true;
  hashSet1.insert(windows.begin(), windows.end());
  ChunkSequenceData record{seed, currentSequenceData.sequence, pool};
  Log::Info("ChunkSequenceData CRIADA:: " + record.ToString());
  allSequenceData.push_back(std::move(record));
  return true;
}

void ChunkSequenceTracker::AddValidProcLevelAndSeed(int level, int seed) { levels.emplace(level, seed); }

void ChunkSequenceTracker::RebuildWindows() {
  Log::Info("Populando hashs com allSequenceData carregados");
  hashSet1.clear();
  for (const ChunkSequenceData& d : allSequenceData)
    for (const std::string& w : Windows(d.sequence)) {
      if (!hashSet1.insert(w).second) Log::Error("uma sequencia carregada está repetida... não deveria...");
    }
}

int ChunkSequenceTracker::NextSeed() const {
  int next = 0;
  // Takes the maximum because the list need not be in seed order: stored seeds 9 and 4 give 10.
  for (const ChunkSequenceData& d : allSequenceData) next = std::max(next, d.seed + 1);
  return next;
}

void ChunkSequenceTracker::PrintGlobalList() const {
  Log::Info("---------------------------------------");
  for (const ChunkSequenceData& d : allSequenceData) Log::Info(d.ToString());
  Log::Info("------------------FIM------------------");
}

}  // namespace gyre
