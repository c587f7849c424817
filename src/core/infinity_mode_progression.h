#pragma once
// InfinityModeProgression: what the player has unlocked and chosen for endless mode. Winning a
// challenge level unlocks a mechanic (the first one endless mode itself, with plain loops); the
// player selects the unlocked mechanics and a map size for the next endless levels. Also the
// progress towards the next challenge level, shown as a bar on the main menu.
//
// Stored (keys in store_keys.h): unlock flags as encrypted "True"/"False", selections as bools
// ("infMenuState" + type name), the map size (0–2), the checkpoint switch (1/0), and challenge
// flags "c" + n (encrypted).
#include <string>
#include <string_view>

#include "core/mec_type.h"
#include "platform/event.h"

namespace gyre {

class Engine;
class LevelData;

class InfinityModeProgression {
 public:
  InfinityModeProgression() = delete;

  /// Last unlocked and available level, last won challenge (0: none), first challenge not won
  /// (-1: none), as of the last read of levelBarProgress.
  static inline int lastUnlockedLevel = 0;
  static inline int indexPreviousChallenge = 0;
  static inline int indexNextChallenge = -1;
  static inline Event<bool> OnUseCheckpointsChanged;
  /// Raised with the stored (clamped) map size when it is written.
  static inline Event<int> OnMapSizeChanged;

  static bool infinityModeUnlocked(Engine& engine);
  static void SetinfinityModeUnlocked(Engine& engine, bool value);
  /// Plain loops: the same flag as infinityModeUnlocked.
  static bool loops(Engine& engine) { return infinityModeUnlocked(engine); }
  static bool movingLoops(Engine& engine);
  static bool platforms(Engine& engine);
  static bool cannons(Engine& engine);
  static bool swings(Engine& engine);
  static bool teleports(Engine& engine);

  /// True for LOOPS without reading the store; else the stored selection.
  static bool GetMecTypeSelectedState(Engine& engine, MecType type);
  static void SetMecTypeSelectedState(Engine& engine, MecType type, bool state);
  /// Whether the mechanic is unlocked.
  static bool GetMecTypeUnlockState(Engine& engine, MecType type);

  /// 0, 1 or 2 (0 when absent).
  static int mapSize(Engine& engine);
  /// Stores `value` clamped to 0–2, then raises OnMapSizeChanged with the stored value.
  static void SetmapSize(Engine& engine, int value);
  static bool useCheckpoints(Engine& engine);
  static void SetuseCheckpoints(Engine& engine, bool value);
  static bool IsChallengeWinned(Engine& engine, int n);
  static void SetChallengeWinned(Engine& engine, int n, bool value);

  /// Unlocks the mechanic of a won challenge level (nothing for other levels; logs
  /// "UnlockChallengeMechanic", or "Algo não foi implementado aqui.... ???" for an unknown one).
  static void UnlockChallengeMechanic(Engine& engine, const LevelData& levelData);
  /// (last unlocked − previous challenge) / (next challenge − previous challenge); negative
  /// once every challenge is won. Refreshes the three level fields.
  static float levelBarProgress(Engine& engine);

  /// "True"/"False" in any case with blanks around; anything else false.
  static bool StringToBool(std::string_view s);
  static std::string BoolToString(bool b) { return b ? "True" : "False"; }
  /// A decimal int; anything else 0.
  static int StringToInt(std::string_view s);
  static std::string IntToString(int i) { return std::to_string(i); }
};

}  // namespace gyre
