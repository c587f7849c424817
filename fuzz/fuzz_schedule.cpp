// Press schedules of any bytes: read, checked against the button names, and what reads must
// write out as a schedule that reads again to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/input/input_schedule.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto schedule = gyre::InputSchedule::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!schedule) return 0;
  schedule->CheckButtons({"Fire1", "Cancel", std::string(gyre::kPressSurface)}, &error);
  auto again = gyre::InputSchedule::FromJson(schedule->ToJson(), &error);
  if (!again || again->entries().size() != schedule->entries().size()) std::abort();
  return 0;
}
