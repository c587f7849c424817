#pragma once
// One level of the catalogue: its scene, unlock links, generator inputs, and the per-level
// progress kept in the store (won flag, best and last winning times, diamond unlock).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/event.h"

namespace gyre {

class Engine;

enum class LevelLockType { FREE = 0, SOFT_UNLOCK = 1 };

/// "FREE" or "SOFT_UNLOCK".
const char* ToString(LevelLockType type);

class LevelData {
 public:
  /// No time yet: the largest 64-bit value.
  static constexpr std::int64_t kNoTime = INT64_MAX;

  LevelData(int levelNumber, LevelLockType levelLockType, std::string buildName,
            std::vector<int> unlocksLevel, int diamondPrice, int seed, int numberOfChunks,
            std::optional<std::vector<int>> chunkPool, bool isChallengeLevel);

  /// Level number (0…119 in play order, 9999 the main menu); assigned by position.
  int levelNumber;
  LevelLockType lockType;
  /// Scene that holds the level ("procLevel" for every generated level).
  std::string buildName;
  /// Levels unlocked by winning this one, and levels whose win unlocks this one.
  std::vector<int> unlocksLevel;
  std::vector<int> unlockedByLevel;
  /// Diamonds needed to unlock a SOFT_UNLOCK level.
  int diamondPrice;
  /// Generator seed of a "procLevel" record; -1 otherwise.
  int seed;
  /// Shown in the text form only.
  int numberOfChunks;
  /// Chunk numbers the generator draws from, in stored order; none for scene levels.
  std::optional<std::vector<int>> chunkPool;
  bool isChallengeLevel;
  /// Raised after DiamondUnlocked is written, with the level's new availability.
  mutable Event<bool> OnAvailabilityChanged;

  /// Won flag: true only for a stored 1 under "w_level_" + n.
  bool Winned(Engine& engine) const;
  void SetWinned(Engine& engine, bool value) const;
  /// Best and most recent winning time in 100-ns ticks; kNoTime when absent.
  std::int64_t BestTime(Engine& engine) const;
  void SetBestTime(Engine& engine, std::int64_t value) const;
  std::int64_t LastTime(Engine& engine) const;
  void SetLastTime(Engine& engine, std::int64_t value) const;

  /// True for a FREE level; otherwise the decrypted diamond-unlock flag (false when absent,
  /// unparsable, or undecryptable — the last logged as an error).
  static bool IsAvailable(Engine& engine, int levelNumber);
  /// IsAvailable(levelNumber).
  bool DiamondUnlocked(Engine& engine) const;
  /// Stores the encrypted "True"/"False", then raises OnAvailabilityChanged.
  void SetDiamondUnlocked(Engine& engine, bool value) const;
  /// Buys a SOFT_UNLOCK level that is not available yet when `diamondBalance` covers
  /// diamondPrice; returns the balance after the purchase (unchanged when nothing was bought).
  int BuyWithDiamonds(Engine& engine, int diamondBalance) const;

  /// "L.Number: … | isBossLevel: True|False", for error messages.
  std::string ToString() const;
};

}  // namespace gyre
