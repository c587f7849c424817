#include "ui/menu/map_size_label.h"

#include <algorithm>

#include "core/strings.h"

namespace gyre {

std::string MapSizeLabelText(Engine& engine, int size) {
  static constexpr const char* kNames[] = {"MENU_ENDL_MODE_MAP_SIZE_NORMAL", "MENU_ENDL_MODE_MAP_SIZE_LARGE",
                                           "MENU_ENDL_MODE_MAP_SIZE_CRAZY"};
  return STRINGS::GetString(engine, "MENU_ENDL_MODE_MAP_SIZE") + " " +
         STRINGS::GetString(engine, kNames[std::clamp(size, 0, 2)]);
}

}  // namespace gyre
