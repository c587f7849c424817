#pragma once
// The game's events, one set per engine. The game manager and the level catalogue raise them;
// features listen (from a component, with Component::Listen) instead of being called, so the
// spine of play names no feature. Reached with GameEvents::Of(engine).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/analytics_service.h"
#include "platform/engine.h"
#include "platform/event.h"

namespace gyre {

class LevelData;

/// What a win records, filled in by the listeners of LevelWon.
struct LevelWin {
  /// The level won.
  int levelNumber = 0;
  /// The score the win earns (GameManager::LevelScore of the level timer's whole seconds).
  int score = 0;
  /// Filled by the level timer: the precise time of the win, 100-ns ticks (0 without a timer).
  std::int64_t timeTicks = 0;
  /// Filled by the ball: the level score it shows after taking the win's score (0 without one).
  int levelScore = 0;
  /// Filled by the ball: the total score after the credit (0 without one).
  int totalScore = 0;
};

/// A sound the game asks for; the sound manager plays it when there is one.
enum class GameSound {
  StartLevel,
  WindStart,
  WindStop,
  EnterLoop,
  LoopStayStart,
  LoopStayStop,
  PlayerJump,
  Lose,
  NextLevel,
  BtnClick1,
  EnterCannon,
  CannonStayStart,
  CannonStayStop,
  CannonFire,
  SwingEnter,
  SwingExit,
  SwingStart,
  PlatformCollision,
  TpEnter,
  MorangoPick,
  MorangoPickEnd,
  // The interface's sounds.
  ChangeLevelBtnClick,
  Select0,
  Select1,
  Notify1,
  EndPanelOpen,
  CountingScore,
  RoletaPassNumber,
  RoletaEnd,
  ButtonFlip,
};

struct GameEvents {
  static GameEvents& Of(Engine& engine) { return engine.State<GameEvents>(); }

  /// A game manager's first frame began in a scene of level `n` (before anything else it does).
  Event<int> LevelStarted;
  /// The saved current level became a different level, `n`.
  Event<int> CurrentLevelChanged;
  /// The current level was won: raised once the win's score is known and before the win is
  /// recorded, so that listeners fill in their part of the record.
  Event<LevelWin&> LevelWon;
  /// A challenge level's record was just marked won (FakeDB::MarkLevelAsWinned, before its time
  /// is stored): endless mode unlocks the level's mechanic here.
  Event<const LevelData&> ChallengeLevelWon;
  /// The current level was failed (it is about to be reloaded): level number.
  Event<int> LevelFailed;
  /// A scene change through the level catalogue was requested: the scene's name. It happens at
  /// the end of this frame; the level session begins a new run now.
  Event<const std::string&> SceneChanging;
  /// A scene change is coming through the game manager (after a delay), or the level was won:
  /// menus close.
  Event<> SceneChangeComing;
  /// A generated-level scene starts: build level `levelNumber` from `seed` (the level generator).
  Event<int, int> GenerateLevel;
  /// An endless attempt ended (true: won): the chunks the ball passed record it.
  Event<bool> RecordChunkStatistics;
  /// The countdown of endless attempts ran out: the chunk fail rates are sent.
  Event<> SendChunkStatistics;
  /// A gameplay analytics event, sent to the engine's analytics service as well.
  Event<const std::string&, const AnalyticsData&> Analytics;
  /// A menu button (Cancel, JoyStart, Fire3) was pressed: the scene's pause-menu toggle acts.
  Event<> MenuToggleRequested;
  /// The camera rig shakes by up to `intensity` world units for `duration` game seconds.
  Event<float, float> CameraShake;
  /// The ball entered the trigger of a chunk's visit marker (the marker's object); the chunk
  /// holding the marker records the visit.
  Event<GameObject*> PlayerWasHere;
  /// The strawberry counter strip slides in, shows a text ("3/?"), slides out.
  Event<> ShowPickMorangoUI;
  Event<const std::string&> SetPickMorangoUIText;
  Event<> HidePickMorangoUI;
  /// A sound to play.
  Event<GameSound> Sound;
  /// The swing sound's pitch (0.7 with the ball above the anchor to 1.2 below it).
  Event<float> SwingPitch;
  /// The swing sound's volume fades to `volume` over `seconds`.
  Event<float, float> SwingVolume;
};

/// Sends `name` with `data` to the engine's analytics service, then raises GameEvents::Analytics.
void SendGameplayEvent(Engine& engine, std::string_view name, const AnalyticsData& data);

/// Raises GameEvents::Sound.
inline void PlayGameSound(Engine& engine, GameSound sound) { GameEvents::Of(engine).Sound.Invoke(sound); }

}  // namespace gyre
