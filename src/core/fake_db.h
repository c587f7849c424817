#pragma once
// FakeDB: the saved settings and progress, each under its fixed key, stored form and default,
// so that no other class spells these keys. Also records wins and keeps the in-memory table
// linking scene levels to background pictures (kept in the engine's level session).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/chunk_stats_data.h"
#include "core/store_keys.h"
#include "platform/event.h"
#include "platform/math.h"

namespace gyre {

class Engine;

class FakeDB {
 public:
  FakeDB() = delete;

  // --- Settings ---------------------------------------------------------------------------
  /// Interface language code; "ENG" when absent. Returned as stored, without a check.
  static std::string Linguagem(Engine& engine);
  /// Stores one of the twelve known codes (anything else logs an error and stores "ENG"), then
  /// raises OnLinguagemChanged with the stored code.
  static void SetLinguagem(Engine& engine, std::string_view value);
  static inline Event<std::string> OnLinguagemChanged;
  /// Zen mode (level times hidden); false when absent. Writing raises OnZenModeOnChanged.
  static bool ZenModeOn(Engine& engine);
  static void SetZenModeOn(Engine& engine, bool value);
  static inline Event<bool> OnZenModeOnChanged;
  /// Accessibility: flashes and screen shake left out; false when absent.
  static bool ReduceFlashes(Engine& engine);
  static void SetReduceFlashes(Engine& engine, bool value);
  /// Deletes every saved value (progress, settings, scores, the analytics queue) and makes it
  /// durable at once; what this session remembered of the store (the catalogue's short-lived
  /// answers) goes too, and the language and zen-mode listeners hear the defaults.
  static void DeleteAllSavedData(Engine& engine);

  // --- Level progress ---------------------------------------------------------------------
  /// Level the player was last in; 0 when absent.
  static int CurrLevel(Engine& engine);
  static void SetCurrLevel(Engine& engine, int value);
  /// Most recently won level and the Unix seconds of that win.
  static int lastLevelWinned(Engine& engine);
  static void SetlastLevelWinned(Engine& engine, int value);
  static int lastLevelWinnedTime(Engine& engine);
  static void SetlastLevelWinnedTime(Engine& engine, int value);
  /// Level wins, repeats included.
  static int HOW_MANY_WIN_LEVELS(Engine& engine);
  static void SetHOW_MANY_WIN_LEVELS(Engine& engine, int value);
  static void IncrementLevelWins(Engine& engine, int howMany);
  /// Deaths of the ball.
  static int HOW_MANY_DEATHS(Engine& engine);
  static void SetHOW_MANY_DEATHS(Engine& engine, int value);
  static void IncrementDeaths(Engine& engine);
  /// Marks the level won, stores its last time and a better best time (`timeToWin` in 100-ns
  /// ticks); an unknown number records level 0. A challenge level's win unlocks its endless
  /// mechanic and raises GameEvents::ChallengeLevelWon in between.
  static void MarkLevelAsWinned(Engine& engine, int levelNumber, std::int64_t timeToWin);
  /// True only for a stored 1 under "w_level_" + n.
  static bool IsLevelWinned(Engine& engine, int levelNumber);
  /// Level the level map was last centred on.
  static int lastMainMenuLevelPosition(Engine& engine);
  static void SetlastMainMenuLevelPosition(Engine& engine, int value);
  /// A pending move of the level map's selection, and its target (-1 for none).
  static bool LevelTransitionActive(Engine& engine);
  static void SetLevelTransitionActive(Engine& engine, bool value);
  static int LevelTransitionTo(Engine& engine);
  static void SetLevelTransitionTo(Engine& engine, int value);
  /// Sets the pending move to `levelNumber` (-1 when negative).
  static void MakeLevelTransitionTo(Engine& engine, int levelNumber);
  /// Clears the pending move (target -1).
  static void ResetLevelTransition(Engine& engine);

  // --- Collected points -------------------------------------------------------------------
  /// Levels whose point has been collected.
  static int MorangosPicked(Engine& engine);
  static void SetMorangosPicked(Engine& engine, int value);
  /// Marks the level's point collected, counting it once.
  static void PickMorangoInLevel(Engine& engine, int levelNumber);
  static bool GetPickedStateMorangoInLevel(Engine& engine, int levelNumber);

  // --- Speedrun ---------------------------------------------------------------------------
  /// A speedrun is in progress; writing false zeroes its deaths, jumps and reloads.
  static bool SpeedrunActive(Engine& engine);
  static void SetSpeedrunActive(Engine& engine, bool value);
  /// Run start in whole seconds since 2020-01-01T00:00:00Z; 0 when absent.
  static std::int64_t SpeedrunStartTime(Engine& engine);
  static void SetSpeedrunStartTime(Engine& engine, std::int64_t value);
  static int SpeedRunDeaths(Engine& engine);
  static void SetSpeedRunDeaths(Engine& engine, int value);
  static int SpeedRunJumps(Engine& engine);
  static void SetSpeedRunJumps(Engine& engine, int value);
  /// Level reloads of the run; writing logs "set reloads " + value.
  static int SpeedRunReloads(Engine& engine);
  static void SetSpeedRunReloads(Engine& engine, int value);
  /// Last saved run time in 100-ns ticks; 0 when absent. Writing it leaves the best alone.
  static std::int64_t SpeedrunLastTime(Engine& engine);
  static void SetSpeedrunLastTime(Engine& engine, std::int64_t value);
  /// Best complete run in 100-ns ticks; the largest 64-bit value when absent.
  static std::int64_t SpeedrunBestTime(Engine& engine);
  static void SetSpeedrunBestTime(Engine& engine, std::int64_t value);

  // --- Endless chunk statistics -----------------------------------------------------------
  /// Key of the countdown until the chunk statistics are sent.
  static constexpr std::string_view REMAINING_TO_SEND_CHUNK_ANALYTICS = StoreKeys::kRemainingToSendChunkAnalytics;

  class ChunkStats {
   public:
    ChunkStats() = delete;
    static std::string GetDBPathChunkName(std::string_view name);
    static std::string GetDBPathSucess(std::string_view name);
    static std::string GetDBPathFail(std::string_view name);
    static std::string GetDBPathRegCount(std::string_view name);
    /// The saved record of a chunk ("(Clone)" removed from the name); zero counts when none.
    static ChunkStatsData GetChunkStatsDataByChunkName(Engine& engine, std::string_view chunkName);
    /// Writes the name, then the three counts.
    static void Save(Engine& engine, const ChunkStatsData& record);
  };

  // --- Background table (in memory) -------------------------------------------------------
  /// Builds the scene-name → background-index table from the sizes (in pixels, loader order) of
  /// the pictures of "Textures/backgrounds2", drawing from the shared random generator.
  static void BuildLevelNameBackgroundIndexLinks(Engine& engine, const std::vector<Vec2>& pictureSizes);
  /// The background index of a scene (building the table on first need); a random index in
  /// [0, lastBackgroundIndex) for a scene without one. The caller clamps it to its pictures.
  static int GetLevelBackgroundLink(Engine& engine, std::string_view levelName,
                                    const std::vector<Vec2>& pictureSizes);
  /// The table and whether it was built (the engine's level session holds them).
  static std::map<std::string, int, std::less<>>& LevelNameLinkToBackgroundIndex(Engine& engine);
  static bool& LevelNameLinkToBackgroundIndexInitiated(Engine& engine);
  /// Number of usable background pictures minus 1.
  static int& lastBackgroundIndex(Engine& engine);
};

}  // namespace gyre
