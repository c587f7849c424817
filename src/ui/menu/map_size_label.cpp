/*
 * Builds the map-size caption from two translated strings and puts it on a label with a wobble.
 */
#include "ui/menu/map_size_label.h"

#include <algorithm>

#include "core/strings.h"
#include "platform/engine.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

namespace gyre {

std::string MapSizeLabelText(Engine& engine, int size) {
  static constexpr const char* kNames[] = {"MENU_ENDL_MODE_MAP_SIZE_NORMAL", "MENU_ENDL_MODE_MAP_SIZE_LARGE",
                                           "MENU_ENDL_MODE_MAP_SIZE_CRAZY"};
  // The clamp keeps the index inside the three names: 5 gives the crazy name, -1 the normal one.
  return STRINGS::GetString(engine, "MENU_ENDL_MODE_MAP_SIZE") + " " +
         STRINGS::GetString(engine, kNames[std::clamp(size, 0, 2)]);
}

void ShowMapSizeLabel(Engine& engine, Text& label, int size) {
  label.SetText(MapSizeLabelText(engine, size));
  WobbleScale(engine.tweens(), label.gameObject(), 1, 1.03f, 0.25f).SetIgnoreTimeScale(true);
}

}  // namespace gyre
