#pragma once
// InfinityModeProgression: what the player has unlocked and chosen for endless mode. Winning a
// challenge level unlocks a mechanic (the first one endless mode itself, with plain loops); the
// player selects the unlocked mechanics and a map size for the next endless levels. Also the
// progress towards the next challenge level, shown as a bar on the main menu.
//
// Stored: unlock flags as encrypted "True"/"False" ("imu", "mlps", "plts", "cns", "swings",
// "teleports"), selections as bools ("infMenuState" + type name), "infinityMode.mapSize" (0–2),
// "infinityMode.useCheckpoints" (1/0), challenge flags "c" + n (encrypted).
#include <string>
#include <string_view>

#include "levelgen/chunk.h"
#include "platform/event.h"

namespace gyre {

class LevelData;

class InfinityModeProgression {
 public:
  InfinityModeProgression() = delete;
  using MecType = Chunk::MecType;

  /// Last unlocked and available level, last won challenge (0: none), first challenge not won
  /// (-1: none), as of the last read of levelBarProgress.
  static inline int lastUnlockedLevel = 0;
  static inline int indexPreviousChallenge = 0;
  static inline int indexNextChallenge = -1;
  static inline Event<bool> OnUseCheckpointsChanged;
  /// Raised with the stored (clamped) map size when it is written.
  static inline Event<int> OnMapSizeChanged;

  static bool infinityModeUnlocked();
  static void SetinfinityModeUnlocked(bool value);
  /// Plain loops: the same flag as infinityModeUnlocked.
  static bool loops() { return infinityModeUnlocked(); }
  static bool movingLoops();
  static bool platforms();
  static bool cannons();
  static bool swings();
  static bool teleports();

  /// True for LOOPS without reading the store; else the stored selection.
  static bool GetMecTypeSelectedState(MecType type);
  static void SetMecTypeSelectedState(MecType type, bool state);
  /// Whether the mechanic is unlocked.
  static bool GetMecTypeUnlockState(MecType type);

  /// 0, 1 or 2 (0 when absent).
  static int mapSize();
  /// Stores `value` clamped to 0–2, then raises OnMapSizeChanged with the stored value.
  static void SetmapSize(int value);
  static bool useCheckpoints();
  static void SetuseCheckpoints(bool value);
  static bool IsChallengeWinned(int n);
  static void SetChallengeWinned(int n, bool value);

  /// Unlocks the mechanic of a won challenge level (nothing for other levels; logs
  /// "UnlockChallengeMechanic", or "Algo não foi implementado aqui.... ???" for an unknown one).
  static void UnlockChallengeMechanic(const LevelData& levelData);
  /// (last unlocked − previous challenge) / (next challenge − previous challenge); negative
  /// once every challenge is won. Refreshes the three level fields.
  static float levelBarProgress();

  static bool StringToBool(std::string_view s);
  static std::string BoolToString(bool b) { return b ? "True" : "False"; }
  static int StringToInt(std::string_view s);
  static std::string IntToString(int i) { return std::to_string(i); }

 private:
  static bool GetEncryptedBool(std::string_view key);
  static void SetEncryptedBool(std::string_view key, bool value);
};

}  // namespace gyre
