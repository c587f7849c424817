#pragma once
// FakeDB: the saved settings and progress, each under its fixed key, stored form and default,
// so that no other class spells these keys. Also records wins and keeps the in-memory table
// linking scene levels to background pictures.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/chunk_stats_data.h"
#include "platform/event.h"
#include "platform/math.h"

namespace gyre {

class FakeDB {
 public:
  FakeDB() = delete;

  // --- Settings ---------------------------------------------------------------------------
  /// Interface language code; "ENG" when absent. Returned as stored, without a check.
  static std::string Linguagem();
  /// Stores one of the twelve known codes (anything else logs an error and stores "ENG"), then
  /// raises OnLinguagemChanged with the stored code.
  static void SetLinguagem(std::string_view value);
  static inline Event<std::string> OnLinguagemChanged;
  /// Zen mode (level times hidden); false when absent. Writing raises OnZenModeOnChanged.
  static bool ZenModeOn();
  static void SetZenModeOn(bool value);
  static inline Event<bool> OnZenModeOnChanged;

  // --- Level progress ---------------------------------------------------------------------
  /// Level the player was last in; 0 when absent. Writing a new value resets the level timer.
  static int CurrLevel();
  static void SetCurrLevel(int value);
  /// Most recently won level and the Unix seconds of that win.
  static int lastLevelWinned();
  static void SetlastLevelWinned(int value);
  static int lastLevelWinnedTime();
  static void SetlastLevelWinnedTime(int value);
  /// Level wins, repeats included.
  static int HOW_MANY_WIN_LEVELS();
  static void SetHOW_MANY_WIN_LEVELS(int value);
  static void IncrementLevelWins(int howMany);
  /// Deaths of the ball.
  static int HOW_MANY_DEATHS();
  static void SetHOW_MANY_DEATHS(int value);
  static void IncrementDeaths();
  /// Marks the level won, stores its last time and a better best time (`timeToWin` in 100-ns
  /// ticks); an unknown number records level 0.
  static void MarkLevelAsWinned(int levelNumber, std::int64_t timeToWin);
  /// True only for a stored 1 under "w_level_" + n.
  static bool IsLevelWinned(int levelNumber);
  /// Level the level map was last centred on.
  static int lastMainMenuLevelPosition();
  static void SetlastMainMenuLevelPosition(int value);
  /// A pending move of the level map's selection, and its target (-1 for none).
  static bool LevelTransitionActive();
  static void SetLevelTransitionActive(bool value);
  static int LevelTransitionTo();
  static void SetLevelTransitionTo(int value);
  /// Sets the pending move to `levelNumber` (-1 when negative).
  static void MakeLevelTransitionTo(int levelNumber);
  /// Clears the pending move (target -1).
  static void ResetLevelTransition();

  // --- Collected points -------------------------------------------------------------------
  /// Levels whose point has been collected.
  static int MorangosPicked();
  static void SetMorangosPicked(int value);
  /// Marks the level's point collected, counting it once.
  static void PickMorangoInLevel(int levelNumber);
  static bool GetPickedStateMorangoInLevel(int levelNumber);

  // --- Speedrun ---------------------------------------------------------------------------
  /// A speedrun is in progress; writing false zeroes its deaths, jumps and reloads.
  static bool SpeedrunActive();
  static void SetSpeedrunActive(bool value);
  /// Run start in whole seconds since 2020-01-01T00:00:00Z; 0 when absent.
  static std::int64_t SpeedrunStartTime();
  static void SetSpeedrunStartTime(std::int64_t value);
  static int SpeedRunDeaths();
  static void SetSpeedRunDeaths(int value);
  static int SpeedRunJumps();
  static void SetSpeedRunJumps(int value);
  /// Level reloads of the run; writing logs "set reloads " + value.
  static int SpeedRunReloads();
  static void SetSpeedRunReloads(int value);
  /// Last finished run in 100-ns ticks; 0 when absent. Writing a time below the best also
  /// makes it the best.
  static std::int64_t SpeedrunLastTime();
  static void SetSpeedrunLastTime(std::int64_t value);
  /// Best finished run in 100-ns ticks; the largest 64-bit value when absent.
  static std::int64_t SpeedrunBestTime();
  static void SetSpeedrunBestTime(std::int64_t value);

  // --- Endless chunk statistics -----------------------------------------------------------
  /// Key of the countdown until the chunk statistics are sent.
  static constexpr const char* REMAINING_TO_SEND_CHUNK_ANALYTICS = "hd6hIU8Gs88yd";

  class ChunkStats {
   public:
    ChunkStats() = delete;
    static std::string GetDBPathChunkName(std::string_view name);
    static std::string GetDBPathSucess(std::string_view name);
    static std::string GetDBPathFail(std::string_view name);
    static std::string GetDBPathRegCount(std::string_view name);
    /// The saved record of a chunk ("(Clone)" removed from the name); zero counts when none.
    static ChunkStatsData GetChunkStatsDataByChunkName(std::string_view chunkName);
    /// Writes the name, then the three counts.
    static void Save(const ChunkStatsData& record);
  };

  // --- Background table (in memory) -------------------------------------------------------
  /// Builds the scene-name → background-index table from the sizes (in pixels, loader order) of
  /// the pictures of "Textures/backgrounds2", drawing from the shared random generator.
  static void BuildLevelNameBackgroundIndexLinks(const std::vector<Vec2>& pictureSizes);
  /// The background index of a scene (building the table on first need); a random index in
  /// [0, lastBackgroundIndex) for a scene without one. The caller clamps it to its pictures.
  static int GetLevelBackgroundLink(std::string_view levelName,
                                    const std::vector<Vec2>& pictureSizes);
  static inline std::map<std::string, int, std::less<>> LevelNameLinkToBackgroundIndex;
  static inline bool LevelNameLinkToBackgroundIndexInitiated = false;
  /// Number of usable background pictures minus 1.
  static inline int lastBackgroundIndex = 0;
};

}  // namespace gyre
