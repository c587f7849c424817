/*
 * Turns a tick count into label text in two steps: Split cuts it into clock fields, then each
 * formatter prints the fields its label shows into a local buffer.
 */
#include "ui/menu/menu_time_format.h"

#include <algorithm>
#include <cstdio>

namespace gyre {

namespace {

constexpr std::int64_t kTicksPerMilli = 10'000;

struct Parts {
  std::int64_t hours;
  int minutes, seconds, millis;
};

// Hours are the only unbounded field; the others wrap at 60 or 1000. For example, 37,234,560,000
// ticks are 3,723,456 ms, which gives 1 h, 2 min, 3 s and 456 ms.
Parts Split(std::int64_t ticks) {
  const std::int64_t ms = std::max<std::int64_t>(ticks, 0) / kTicksPerMilli;
  return {ms / 3'600'000, static_cast<int>(ms / 60'000 % 60), static_cast<int>(ms / 1000 % 60),
          static_cast<int>(ms % 1000)};
}

}  // namespace

std::string LevelIconTimeText(std::int64_t ticks) {
  const Parts p = Split(ticks);
  char out[32];
  // Dividing by 10 cuts milliseconds to two digits: 456 prints as 45.
  std::snprintf(out, sizeof out, p.minutes < 10 ? "%d:%02d.%02d" : "%02d:%02d.%02d", p.minutes, p.seconds,
                p.millis / 10);
  return out;
}

std::string SpeedrunTimeText(std::int64_t ticks) {
  const Parts p = Split(ticks);
  char out[48];
  if (p.hours <= 0)
    std::snprintf(out, sizeof out, "%02d:%02d:%03d", p.minutes, p.seconds, p.millis);
  else
    std::snprintf(out, sizeof out, "%lld:%02d:%02d:%03d", static_cast<long long>(p.hours), p.minutes, p.seconds,
                  p.millis);
  return out;
}

std::string InfoPanelTimeText(std::int64_t ticks) {
  const Parts p = Split(ticks);
  char out[16];
  std::snprintf(out, sizeof out, "%02d:%02d", p.minutes, p.seconds);
  return out;
}

}  // namespace gyre
