#pragma once
// The speedrun: a whole-campaign run timed on the wall clock, kept entirely in the saved values
// of FakeDB (active flag, start in whole seconds, counters, last and best times in 100-ns ticks),
// so it survives scene changes and restarts. The static operations start, time and save a run;
// the component is the on-screen run clock of a scene.
#include <cstdint>
#include <string>

#include "core/speedrun_clock.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace gyre {

class Engine;

class CanvasGroup;
class Text;

class SpeedrunTimer : public SpeedrunClock {
 public:
  /// Game seconds between two updates of the on-screen clock.
  static constexpr float kClockRefreshSeconds = 0.15f;

  /// Fades the clock (transparent when no run is active).
  Ref<CanvasGroup> canvasGroup;
  /// The clock's text.
  Ref<Text> txt;
  /// The clock routine goes on while set.
  bool running = false;
  /// The running clock routine, 0 when none.
  RoutineId clockRoutine = 0;

  /// Writes FakeDB's SpeedrunActive (false also zeroes the three counters).
  static void SetSpeedrunActive(Engine& engine, bool v);
  /// SpeedrunStartTime = whole seconds since 2020-01-01 UTC now.
  static void StartTimer(Engine& engine);
  /// Elapsed time of the run in seconds (despite the name): never shorter than the real elapsed
  /// time, up to one second longer, since the start is stored in whole seconds.
  static double GetCurrentRunningTimeInMillis(Engine& engine);
  /// SpeedrunLastTime = elapsed seconds × 10,000,000; the best time is left alone (the save on
  /// winning "end1" is part-way through the run).
  static void SaveTime(Engine& engine);
  /// SaveTime, then the best time follows when the run is faster: only complete runs compete.
  static void SaveCompleteRunTime(Engine& engine);
  /// "mm:ss:fff" of a time in ticks, or "h:mm:ss:fff" once the hours part is 1 or more (days
  /// dropped).
  static std::string FormatRunTime(std::int64_t ticks);

  /// Ends an active run in the last level: logs "EndRun()", saves the time, deactivates the run
  /// and stops this clock. Anywhere else nothing happens.
  void CompleteSpeedRun() override;
  /// The clock routine: writes the elapsed time every 0.15 s of game time while `running`.
  Routine ClockCoroutine();

  void Awake() override;
};

}  // namespace gyre
