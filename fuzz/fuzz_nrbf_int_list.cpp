// The List<int> reader on arbitrary streams: it must never crash or over-allocate, and whatever
// it accepts must survive a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/nrbf_int_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto list = gyre::ReadNrbfIntList({data, size}, error);
  if (!list) return 0;
  std::string again;
  if (gyre::ReadNrbfIntList(gyre::WriteNrbfIntList(*list), again) != list) std::abort();
  return 0;
}
