/*
 * Turns a run's tick count and counters into the text block for the ending. SpeedrunResultText
 * fetches each label from the string table and lets FormatEndingRunTime write the time; both only
 * build strings and store nothing.
 */
#include "challenges/speedrun_result.h"

#include <algorithm>
#include <cstdio>

#include "core/strings.h"

namespace gyre {

namespace {
constexpr std::int64_t kTicksPerMilli = 10'000;
}  // namespace

std::string FormatEndingRunTime(std::int64_t ticks) {
  // Negative ticks count as zero, and division drops the rest below a millisecond: 12,345,678
  // ticks give 1,234 ms, printed as "00:01.23".
  const std::int64_t totalMillis = std::max<std::int64_t>(ticks, 0) / kTicksPerMilli;
  const auto millis = static_cast<int>(totalMillis % 1000);
  const auto seconds = static_cast<int>(totalMillis / 1000 % 60);
  const auto minutes = static_cast<int>(totalMillis / 60'000 % 60);
  const auto hours = static_cast<int>(totalMillis / 3'600'000 % 24);
  char buf[40];
  // The short form cuts milliseconds to hundredths without rounding, so 999 ms shows as 99.
  if (hours == 0)
    std::snprintf(buf, sizeof buf, "%02d:%02d.%02d", minutes, seconds, millis / 10);
  else
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d:%03d", hours, minutes, seconds, millis);
  return buf;
}

std::string SpeedrunResultText(Engine& engine, const SpeedrunResult& r) {
  std::string text = STRINGS::GetString(engine, "SPEEDRUN_GAME_TIME") + ": " + FormatEndingRunTime(r.lastTicks);
  if (r.newRecord) text += " (new record!)";
  text += "\n" + STRINGS::GetString(engine, "SPEEDRUN_DEATHS") + ": " + std::to_string(r.deaths);
  text += "\n" + STRINGS::GetString(engine, "SPEEDRUN_JUMPS") + ": " + std::to_string(r.jumps);
  text += "\n" + STRINGS::GetString(engine, "SPEEDRUN_RELOADS") + ": " + std::to_string(r.reloads);
  return text;
}

}  // namespace gyre
