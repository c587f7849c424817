#pragma once
// The speedrun result the ending shows: the run's time (with " (new record!)" when it beats the
// best stored before it), deaths, jumps and level reloads, one per line in the player's language.
#include <cstdint>
#include <string>

namespace gyre {

class Engine;

struct SpeedrunResult {
  std::int64_t lastTicks = 0;  ///< the completed run's time, 100-ns ticks
  bool newRecord = false;      ///< the run beat the best time stored before it
  int deaths = 0;
  int jumps = 0;
  int reloads = 0;
};

/// "mm:ss.ff" (minutes, seconds, hundredths) under an hour, else "h:mm:ss:fff".
std::string FormatEndingRunTime(std::int64_t ticks);

/// The four lines of the result in the engine's language.
std::string SpeedrunResultText(Engine& engine, const SpeedrunResult& result);

}  // namespace gyre
