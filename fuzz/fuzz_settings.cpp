// Feeds arbitrary bytes to the settings reader: it must log and carry on, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/settings_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gyre::Settings settings;
  gyre::ApplySettingsJson(settings, std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  return 0;
}
