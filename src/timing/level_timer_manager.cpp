#include "timing/level_timer_manager.h"

#include "core/app_first_start_executor.h"
#include "core/fake_db.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/game_services.h"
#include "core/infinity_manager.h"
#include "core/level_catalogue.h"
#include "core/play_signals.h"
#include "platform/game_object.h"
#include "platform/store.h"
#include "timing/speedrun_timer.h"

namespace gyre {

std::int64_t LevelTimerManager::NowTicks() { return InfinityManager::GetQuendalTimeTicks(engine()); }

float LevelTimerManager::LevelTimer() const { return engine().store().GetFloat(kLevelTimerKey, 0.0f); }

void LevelTimerManager::SetLevelTimer(float value) {
  engine().store().SetFloat(kLevelTimerKey, value);
  OnLevelTimerChanged.Invoke(value);
  PlaySignals::Of(engine()).OnLevelTimerChanged.Invoke(value);
}

void LevelTimerManager::ResetLevelTimer() {
  LevelTimerBefore = LevelTimer();
  SetLevelTimer(0);
  timeAccumulator = 0;
  // Both clocks start together: a mark or a second-counting routine left from an earlier
  // attempt would put the whole seconds out of step with the fraction.
  startTime = NowTicks();
  if (levelTimerCoroutine != 0) RestartLevelTimerRoutine();
}

void LevelTimerManager::ComputeTimeAccumulated() {
  const std::int64_t delta = NowTicks() - startTime;
  // A span of zero or less (the wall clock set back) is not banked.
  if (delta >= 1) timeAccumulator += delta;
  startTime = NowTicks();
}

std::int64_t LevelTimerManager::TimeAccumulatedPrecision() {
  ComputeTimeAccumulated();
  auto whole = static_cast<std::int64_t>(LevelTimer());
  // Game time counts the whole seconds; real time only refines them within the second.
  const std::int64_t fraction = timeAccumulator % kTicksPerSecond;
  // The routine counts a second late in the frame in which it falls due; a reading earlier in
  // that frame (a win in the physics step) finds the real clock one second on.
  if (timeAccumulator / kTicksPerSecond == whole + 1) ++whole;
  return whole * kTicksPerSecond + fraction;
}

void LevelTimerManager::SetTimeAccumulatedPrecision(std::int64_t ticks) { timeAccumulator = ticks; }

float LevelTimerManager::TimeAccumulatedPrecisionInSecs() {
  return static_cast<float>(static_cast<double>(TimeAccumulatedPrecision()) / kTicksPerSecond);
}

void LevelTimerManager::OnPauseGameEvent(bool pauseState) {
  if (pauseState)
    ComputeTimeAccumulated();
  else
    startTime = NowTicks();  // the paused span is skipped
}

Routine LevelTimerManager::LevelTimerCoroutine() {
  startTime = NowTicks();
  for (;;) {
    co_await WaitForSeconds(1);
    SetLevelTimer(LevelTimer() + 1);
  }
}

void LevelTimerManager::RestartLevelTimerRoutine() {
  if (levelTimerCoroutine != 0) StopAllCoroutines();
  levelTimerCoroutine = StartCoroutine(LevelTimerCoroutine());
}

void LevelTimerManager::Awake() {
  LevelTimerManager* current = InstanceOrNull();
  if (current && current != this) {
    engine().Destroy(&gameObject());
    return;
  }
  SetInstance(this);
  engine().DontDestroyOnLoad(&gameObject());
  GameServices::Of(engine()).levelTimerManager = this;
  GameEvents& events = GameEvents::Of(engine());
  // A level starts, or the saved current level changes: the timer starts again.
  Listen(events.LevelStarted, [this](int) {
    ResetLevelTimer();
    FollowPauseOfScene();
  });
  Listen(events.CurrentLevelChanged, [this](int) { ResetLevelTimer(); });
  Listen(events.LevelWon, [this](LevelWin& win) { OnLevelWon(win); });
}

void LevelTimerManager::OnLevelWon(LevelWin& win) {
  // The win of the level before the campaign's last ends a speedrun.
  if (FakeDB::SpeedrunActive(engine()) && win.levelNumber == LEVEL::LastLevelNumber() - 2)
    SpeedrunTimer::SaveTime(engine());
  win.timeTicks = TimeAccumulatedPrecision();
  ResetLevelTimer();
}

void LevelTimerManager::Start() {
  if (InstanceOrNull() != this) return;  // a duplicate, destroyed at the end of this frame
  if (AppFirstStartExecutor::FirstExecution(engine())) RestartLevelTimerRoutine();
  FollowPauseOfScene();
}

void LevelTimerManager::FollowPauseOfScene() {
  // Every scene's manager is followed (each level start calls this): a pause in a later level
  // would otherwise be banked as play.
  GameManager* manager = engine().FindObjectOfType<GameManager>();
  if (manager == gm.Get()) return;
  gm = Ref<GameManager>(manager);
  pauseConnection_ = manager ? Connection(manager->OnPauseChanged, [this](bool paused) { OnPauseGameEvent(paused); })
                             : Connection();
}

void LevelTimerManager::OnApplicationFocus(bool focused) {
  if (InstanceOrNull() != this) return;
  if (focused) {
    RestartLevelTimerRoutine();
  } else if (levelTimerCoroutine != 0) {
    ComputeTimeAccumulated();
    StopCoroutine(levelTimerCoroutine);
    levelTimerCoroutine = 0;
  }
}

void LevelTimerManager::OnDestroy() {
  pauseConnection_.Reset();
  if (InstanceOrNull() == this) SetInstance(nullptr);
}

}  // namespace gyre
