#pragma once
// Endless mode's saved side: the seeds (current, last won, the history of 20) and the reference
// clocks, which measure the time elapsed since 2020-01-01T00:00:00 on the engine's UTC clock
// (also used by the level timer and the speedrun). The level itself is built in levelgen/.
#include <cstdint>
#include <vector>

namespace gyre {

class Engine;

class InfinityManager {
 public:
  /// 2020-01-01T00:00:00Z in milliseconds since the Unix epoch.
  static constexpr std::int64_t kReferenceUnixMillis = 1577836800000;

  /// Whole seconds since the reference instant, the fraction dropped.
  static std::int32_t GetQuendalTime(Engine& engine);
  /// Milliseconds since the reference instant, with the clock's fraction of a millisecond.
  static double GetQuendalTimeMillis(Engine& engine);
  /// The milliseconds × 10000 as a 64-bit int: 100-ns ticks since the reference instant.
  static std::int64_t GetQuendalTimeTicks(Engine& engine);

  // --- Endless seeds ----------------------------------------------------------------------
  /// Seed of the current endless level ("lastSeed", 0 when absent). Writing a different value
  /// first adds it to the seed history.
  static int lastSeed(Engine& engine);
  static void SetlastSeed(Engine& engine, int value);
  /// Seed of the endless level won last ("lastSeedWin", -1 when absent).
  static int lastSeedWin(Engine& engine);
  static void SetlastSeedWin(Engine& engine, int value);
  /// The last 20 distinct seeds, newest first (encrypted "seedHistory"; empty when absent).
  static std::vector<std::int32_t> seedHistory(Engine& engine);
  static void SetseedHistory(Engine& engine, const std::vector<std::int32_t>& value);
  /// Puts `value` at the front of the history, keeping the newest 20.
  static void addToSeedHistory(Engine& engine, int value);
  /// Draws a seed in [0, 999999999) that differs from the current one (up to 10 tries, then
  /// the reference-clock seconds) and stores it; logs "GenerateNewSeed = " + the seed.
  static void GenerateNewSeed(Engine& engine);
};

}  // namespace gyre
