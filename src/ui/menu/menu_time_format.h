#pragma once
// The main menu's ways of writing a duration given in 100-ns ticks (10,000,000 per second).
// Components are truncated, as a clock shows them; negative durations read as zero.
#include <cstdint>
#include <string>

namespace gyre {

/// A level icon's best time: "m:ss.ff" below ten minutes, else "mm:ss.ff" (minutes of the hour).
std::string LevelIconTimeText(std::int64_t ticks);
/// The speedrun entry's best time: "mm:ss:fff" under an hour, else "h:mm:ss:fff".
std::string SpeedrunTimeText(std::int64_t ticks);
/// The info panel's best time: "mm:ss" (minutes of the hour).
std::string InfoPanelTimeText(std::int64_t ticks);

}  // namespace gyre
