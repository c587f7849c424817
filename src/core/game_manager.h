#pragma once
// GameManager: the one manager of every scene. On creation it makes sure the per-application
// managers exist (GameServices) and fixes frame rate and physics step; on its first frame it
// starts the level (GameEvents::LevelStarted, cover reveal, generated level, saved current level,
// lock check, level-start event); it owns pausing, winning, unlocking and every scene change,
// which happen after a real-time delay behind the transition cover. It names no feature: the
// level timer, the ball, the menus, the level generator and the chunks take their part through
// the game events (core/game_events.h).
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/event.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace gyre {

class LevelData;
class RectTransform;

class GameManager : public Component, public Singleton<GameManager> {
 public:
  /// Side of the transition cover when it hides the screen, canvas units.
  static constexpr float kCoverSize = 1500;

  /// This scene is the endless mode (set in the scene description).
  bool isInfinityMode = false;
  /// This scene builds a generated level from a seed (set in the scene description).
  bool isProcLevel = false;
  /// The full-screen transition cover; found by the name "NextLevelTransition" when not set.
  Ref<RectTransform> nextLevelTransition;
  /// A win in this scene returns to the level map by itself; cleared by a HUD whose
  /// end-of-level panel leaves the level instead.
  bool leaveAfterWin = true;
  /// Pause flag behind PauseGame.
  bool pauseGame = false;
  /// Raised as the last step of WinCurrentLevel.
  Event<> OnLevelWin;
  /// Per-application manager templates, instantiated on creation when what they provide is missing.
  TemplateRef levelTimerManagerPf, levelBackgroundPf, levelTimerDisplayPf, UImanPf;
  /// Game time (seconds) when the manager was enabled; base of every "time_to_win".
  float timeAtOnEnable = 0;
  /// Re-raises the catalogue's OnLevelUnlocked with the unlocked level number.
  Event<int> OnLevelUnlocked;
  /// Raised by each load routine immediately before the scene load.
  Event<> OnAboutToChangeScene;
  /// Raised as the last step of every game manager's first frame.
  static inline Event<> OnGameManagerInstantiated;
  /// Raised with the new value each time PauseGame is set.
  Event<bool> OnPauseChanged;
  /// Developer screenshot file prefix and next number.
  std::string ss_fileName = "Editor Screenshot ";
  int ss_startNumber = 1;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  /// The pause flag. Setting it stores it, sets the time scale (0 paused, 1 running) and raises
  /// OnPauseChanged.
  bool PauseGame() const { return pauseGame; }
  void SetPauseGame(bool value);

  /// Records the win of the current level: counters, score, best time, analytics, OnLevelWin.
  void WinCurrentLevel();
  /// Score of a win after `levelTimerSeconds` of level `levelNumber`: floor(clamp(1 − T/90,
  /// 0.1, 1) × 500) × (n + 1), a fifth less (floored) for a level won before.
  static int LevelScore(float levelTimerSeconds, int levelNumber, bool alreadyWon);
  /// Unlocks, in array order, each level of the record's unlocksLevel not unlocked yet.
  void UnlockLevelsFromLevelNumber(const LevelData& levelData);
  /// Updates the endless chunk statistics for an ended attempt (nothing outside endless mode):
  /// raises GameEvents::RecordChunkStatistics, then checks the countdown.
  void ProcessChunkStatistics(bool win);
  /// When the countdown has run out, raises GameEvents::SendChunkStatistics (the chunk fail
  /// rates), then restarts it at 5.
  void CheckIfHasEnoughChunkStatisticsToSendToAnalytics();

  /// Loads any level of the catalogue (9999 the main menu) after `delay` real seconds; a
  /// positive delay shows the cover. Resets the attempts.
  void LoadNewLevel(int levelNumber, float delay);
  /// Loads the level after the current one after `delay` real seconds, behind the cover.
  void NextLevel(float delay);
  /// Reloads the current level after `delay` real seconds (0: the next frame); counts an attempt.
  void ReloadCurrentLevel(float delay);
  /// Loads the endless scene after `delay` real seconds, behind the cover.
  void LoadInfinityMode(float delay);
  /// Loads the closing scene "theEnd" after `delay` real seconds.
  void LoadThanksLevel(float delay);
  /// Grows the cover to kCoverSize square over `duration` seconds (after 0.25 s, real time).
  void ShowLevelTransitionEffect(float duration);
  /// Developer capture of the screen to the first free `ss_fileName` + k + ".png".
  void TakeScreenshot();

  // --- Forwarders to the level catalogue ---------------------------------------------------
  int prevLevelLoaded() const;
  int lastLevelNumber() const;
  int GetCurrentLevelNumber() const;
  int GetLastLockedLevel() const;
  int GetLastUnlockedAndAvailableLevel() const;
  int GetLevelMultiplier(int levelNumber) const;
  int GetLevelCostToUnlock(int levelNumber) const;
  const LevelData& GetLevelData(int levelNumber) const;
  bool IsUnlocked(int levelNumber) const;
  void UnlockAllLevels();
  void LockAllLevels();

 private:
  enum class SceneTarget { Level, InfinityMode, ThanksLevel };

  void HideLevelTransitionEffect();
  void SaveCurrentLevel();
  void CheckIfLevelIsUnlockedAndAvailable();
  void SendLevelStartEvent();
  /// The score of a win now, from the level timer's stored whole seconds.
  int CalcScore();
  void StartLoadRoutine(SceneTarget target, int levelNumber, float delay);
  Routine LoadSceneCoroutine(SceneTarget target, int levelNumber, float delay);

  Connection levelUnlockedConnection_;
};

}  // namespace gyre
