/*
 * Numbers each content library from a process-wide atomic counter, and cuts a template's name from
 * its path: "Prefabs/Ball" gives "Ball".
 */
#include "platform/content.h"

#include <atomic>

namespace gyre {

namespace {
std::uint64_t NextSerial() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

ContentLibrary::ContentLibrary() : serial_(NextSerial()) {}

std::string ContentLibrary::TemplateName(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace gyre
