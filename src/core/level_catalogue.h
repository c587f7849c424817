#pragma once
// LEVEL: the static catalogue of every place the player can be sent to (main menu, campaign
// levels, generated levels, endless mode), built once on first use, plus the per-level unlock
// flags in the store and the scene change to a level.
#include <map>
#include <string>
#include <vector>

#include "core/level_data.h"
#include "platform/event.h"

namespace gyre {

class Engine;

class LEVEL {
 public:
  LEVEL() = delete;

  /// Number of the main menu record.
  static constexpr int kMainMenuLevel = 9999;

  /// The record with that number; level 0 ("intro") for an unknown number.
  static const LevelData& GetLevelData(int levelNumber);
  static const LevelData& GetCurrentLevelData(Engine& engine);
  /// The running level from the active scene's name ("procLevel" reads "procLevelToLoad");
  /// -1 with an error logged for a scene without a record.
  static int GetCurrentLevelNumber(Engine& engine);
  /// Number of the last record of the table (119, endless mode).
  static int LastLevelNumber();
  /// Level running when the last scene change through the catalogue was requested.
  static int PrevLevelLoaded(Engine& engine);
  static void SetPrevLevelLoaded(Engine& engine, int value);

  /// True for n <= 0; otherwise a non-zero "level" + n + "_unlocked".
  static bool IsUnlocked(Engine& engine, int levelNumber);
  /// Writes 1 to the level's unlock key and raises OnLevelUnlocked; ignored beyond the last level.
  static void UnlockLevelNumber(Engine& engine, int levelNumberToUnlock);
  /// Writes 1 / 0 to every unlock key from 0 to LastLevelNumber; no event.
  static void UnlockAllLevels(Engine& engine);
  static void LockAllLevels(Engine& engine);

  /// First level still locked (LastLevelNumber once all before it are unlocked); cached for
  /// 0.5 s of game time in the engine's level session.
  static int GetLastLockedLevel(Engine& engine);
  /// Highest level both unlocked and available; 0 when none.
  static int GetLastUnlockedAndAvailableLevel(Engine& engine);
  /// Highest won level; 0 when none.
  static int GetLastWinnedLevel(Engine& engine);
  /// Highest won challenge level; 0 when none.
  static int GetLastWinnedChallengeLevel(Engine& engine);
  /// Lowest challenge level not won yet (endless mode not examined); -1 when none. A found
  /// level is cached for 0.5 s of game time.
  static int GetLastNotWinnedChallengeLevel(Engine& engine);

  /// levelNumber + 1.
  static int GetLevelMultiplier(int levelNumber);
  /// Score needed to unlock the level: (levelNumber + 1) × 1000 in single precision, floored.
  static int GetLevelCostToUnlock(int levelNumber);

  /// Scene changes: stop every tween, raise GameEvents::SceneChanging (the level session begins
  /// a new run), record PrevLevelLoaded, then request the scene. LoadLevel of an unknown number loads level 0.
  static void LoadLevel(Engine& engine, int levelNumber);
  static void LoadInfinityMode(Engine& engine);
  static void LoadProcLevel(Engine& engine);
  static void LoadThanksLevel(Engine& engine);

  /// Rebuilds the number and name maps from the table, logging duplicates.
  static void SetupLevelDataDicionaries();
  /// Every record in table order.
  static const std::vector<const LevelData*>& levelList();

  /// Raised with the level number by UnlockLevelNumber.
  static Event<int>& OnLevelUnlocked(Engine& engine);
};

}  // namespace gyre
