/*
 * Measures a run by subtracting a start stored in whole seconds from the current clock, and files
 * the result in FakeDB as ticks. No run state lives in the component, so each scene's clock asks
 * FakeDB in Awake whether a run is active, then refreshes its text from a routine until
 * CompleteSpeedRun ends the run.
 */
#include "timing/speedrun_timer.h"

#include <algorithm>
#include <cstdio>

#include "core/fake_db.h"
#include "core/infinity_manager.h"
#include "core/level_catalogue.h"
#include "platform/log.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace gyre {
namespace {
constexpr std::int64_t kTicksPerMilli = 10'000;
constexpr double kTicksPerSecond = 10'000'000.0;
}  // namespace

void SpeedrunTimer::SetSpeedrunActive(Engine& engine, bool v) { FakeDB::SetSpeedrunActive(engine, v); }

void SpeedrunTimer::StartTimer(Engine& engine) { FakeDB::SetSpeedrunStartTime(engine, InfinityManager::GetQuendalTime(engine)); }

double SpeedrunTimer::GetCurrentRunningTimeInMillis(Engine& engine) {
  return InfinityManager::GetQuendalTimeMillis(engine) / 1000.0 - static_cast<double>(FakeDB::SpeedrunStartTime(engine));
}

void SpeedrunTimer::SaveTime(Engine& engine) {
  FakeDB::SetSpeedrunLastTime(engine, static_cast<std::int64_t>(GetCurrentRunningTimeInMillis(engine) * kTicksPerSecond));
}

void SpeedrunTimer::SaveCompleteRunTime(Engine& engine) {
  // SaveTime has to come first, because the comparison below reads back the last time it stores.
  SaveTime(engine);
  const std::int64_t run = FakeDB::SpeedrunLastTime(engine);
  // Strictly less, so an equal time leaves the stored best untouched.
  if (run < FakeDB::SpeedrunBestTime(engine)) FakeDB::SetSpeedrunBestTime(engine, run);
}

// Each part is cut from the total milliseconds: 37,230,040,000 ticks are 3,723,004 ms, which gives
// 1 h, 2 min, 3 s and 4 ms, shown as "1:02:03:004". Exactly 24 hours wraps to "00:00:000".
std::string SpeedrunTimer::FormatRunTime(std::int64_t ticks) {
  // A wall clock set back before the run's start reads as no time at all.
  const std::int64_t totalMillis = std::max<std::int64_t>(ticks, 0) / kTicksPerMilli;
  const auto millis = static_cast<int>(totalMillis % 1000);
  const auto seconds = static_cast<int>(totalMillis / 1000 % 60);
  const auto minutes = static_cast<int>(totalMillis / 60'000 % 60);
  const auto hours = static_cast<int>(totalMillis / 3'600'000 % 24);
  char buf[32];
  if (hours == 0)
    std::snprintf(buf, sizeof buf, "%02d:%02d:%03d", minutes, seconds, millis);
  else
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d:%03d", hours, minutes, seconds, millis);
  return buf;
}

void SpeedrunTimer::CompleteSpeedRun() {
  if (!FakeDB::SpeedrunActive(engine())) return;
  // With a LastLevelNumber of 50, the run ends only in the level numbered 49.
  if (LEVEL::GetCurrentLevelNumber(engine()) + 1 != LEVEL::LastLevelNumber()) return;
  Log::Info("EndRun()");
  SaveCompleteRunTime(engine());
  SetSpeedrunActive(engine(), false);
  running = false;
  if (clockRoutine != 0) StopCoroutine(clockRoutine);
  clockRoutine = 0;
}

Routine SpeedrunTimer::ClockCoroutine() {
  while (running) {
    const auto ticks = static_cast<std::int64_t>(GetCurrentRunningTimeInMillis(engine()) * kTicksPerSecond);
    if (Text* t = txt.Get()) t->SetText(FormatRunTime(ticks));
    co_await WaitForSeconds(kClockRefreshSeconds);
  }
}

void SpeedrunTimer::Awake() {
  if (Text* t = txt.Get()) t->SetText("0:00");
  running = false;
  const bool active = FakeDB::SpeedrunActive(engine());
  if (CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(active ? 1.0f : 0.0f);
  if (!active) return;
  // Set before the routine starts, since its loop ends at once while this is false.
  running = true;
  clockRoutine = StartCoroutine(ClockCoroutine());
}

}  // namespace gyre
