#pragma once
// The level timer: one component kept across scene loads that times the level being played with
// two clocks. Whole seconds (`LevelTimer`, stored under "levelTimer") are counted by a routine in
// game time, so pauses stop them; a real-time accumulator in 100-ns ticks skips pauses and focus
// loss, and only its fraction of a second is added to the whole seconds for the precise time a
// win records and the floating clock shows.
#include <cstdint>
#include <string_view>

#include "core/store_keys.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/event.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace gyre {

class GameManager;
struct LevelWin;

class LevelTimerManager : public Component, public Singleton<LevelTimerManager> {
 public:
  /// 100-ns ticks per second.
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  /// Store key of the whole seconds (float).
  static constexpr std::string_view kLevelTimerKey = StoreKeys::kLevelTimer;

  /// Game manager of the current scene, whose pause event is followed.
  Ref<GameManager> gm;
  /// The running whole-second routine, 0 when none.
  RoutineId levelTimerCoroutine = 0;
  /// Raised with the new value whenever LevelTimer is written.
  Event<float> OnLevelTimerChanged;
  /// LevelTimer as it was before the last reset (seconds of the attempt that just ended).
  float LevelTimerBefore = 0;
  /// Real-time ticks banked since the last clearing.
  std::int64_t timeAccumulator = 0;
  /// Real-time tick mark from which the next banking counts.
  std::int64_t startTime = 0;

  /// Whole seconds of play: "levelTimer" from the store, 0 when absent.
  float LevelTimer() const;
  /// Stores `value` under "levelTimer", then raises OnLevelTimerChanged with it.
  void SetLevelTimer(float value);
  /// LevelTimerBefore = LevelTimer; LevelTimer = 0 (raises the event); accumulator cleared;
  /// StartTime = now and a running whole-second routine starts afresh, so both clocks count
  /// from this moment.
  void ResetLevelTimer();
  /// Banks the real time since StartTime (a zero or negative span adds nothing), then sets
  /// StartTime to the ticks now.
  void ComputeTimeAccumulated();
  /// Precise level time in ticks: banks real time, then LevelTimer whole seconds plus the
  /// accumulator's fraction of a second (one second more when the banked real time has just
  /// passed a second the routine counts at the end of this frame).
  std::int64_t TimeAccumulatedPrecision();
  /// Sets the accumulator (ticks).
  void SetTimeAccumulatedPrecision(std::int64_t ticks);
  /// TimeAccumulatedPrecision in seconds.
  float TimeAccumulatedPrecisionInSecs();
  /// The real-time tick mark (ticks since 2020-01-01 UTC).
  std::int64_t StartTime() const { return startTime; }
  void SetStartTime(std::int64_t ticks) { startTime = ticks; }
  /// Listener of the game manager's pause: pausing banks real time, resuming restarts the mark.
  void OnPauseGameEvent(bool pauseState);
  /// The whole-second routine: marks the start, then adds 1 after every second of game time.
  Routine LevelTimerCoroutine();

  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

 private:
  /// Stops every routine of this timer and starts the whole-second routine afresh.
  void RestartLevelTimerRoutine();
  /// Follows the pause of the current scene's game manager instead of the one followed so far.
  void FollowPauseOfScene();
  /// Real-time ticks now (the reference UTC clock).
  std::int64_t NowTicks();
  /// A win: a speedrun ending here is saved, the precise time given, the timer started again.
  void OnLevelWon(LevelWin& win);

  Connection pauseConnection_;
};

}  // namespace gyre
