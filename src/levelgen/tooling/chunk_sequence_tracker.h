#pragma once
// The seed tool's memory: the chunk sequences of accepted seeds and every window of three
// consecutive chunk numbers seen so far. A seed is accepted when none of its windows has been
// seen (with the three-chunk campaign levels, when its opening and middle chunks have not been
// accepted together before); the closing chunk is recorded as -99.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace gyre {

/// One accepted seed: the chunk numbers in placement order and the pool it was drawn from.
struct ChunkSequenceData {
  int seed = 0;
  std::vector<int> sequence;
  std::vector<int> chunkPool;
  /// "seed: S, sequence: [a,b,c] chunkPool: [x,y]".
  std::string ToString() const;
  /// "a,b,c".
  std::string GetSequenceInString() const;
};

class ChunkSequenceTracker {
 public:
  /// The number recorded for the closing chunk.
  static constexpr int kClosingChunk = -99;

  bool tracking = false;
  /// Level number → seed of the accepted levels.
  std::map<int, int> levels;
  /// Every window "a,b,c" seen so far.
  std::set<std::string> hashSet1;
  ChunkSequenceData currentSequenceData;
  std::vector<ChunkSequenceData> allSequenceData;
  int begingTimes = 0;

  size_t hashCount() const { return hashSet1.size(); }
  void BeginTracking();
  /// Appends while tracking; otherwise logs the error and drops the number.
  void AddChunk(int chunkNumber);
  /// Ends the recording of `seed`; true when the sequence is accepted (then recorded with `pool`).
  bool EndTrackingAndValidate(int seed, const std::vector<int>& pool);
  bool ProcessSequence(int seed, const std::vector<int>& pool);
  bool AlreadyContainSequence(const std::string& window) const { return hashSet1.contains(window); }
  /// Adds level → seed unless the level is there already.
  void AddValidProcLevelAndSeed(int level, int seed);
  /// Rebuilds the windows from loaded sequences (a repeated window is logged and skipped).
  void RebuildWindows();
  /// The next seed to try: the largest accepted seed + 1, or 0.
  int NextSeed() const;
  /// Logs every accepted sequence between two rules.
  void PrintGlobalList() const;

  static std::vector<std::string> Windows(const std::vector<int>& sequence);
};

}  // namespace gyre
