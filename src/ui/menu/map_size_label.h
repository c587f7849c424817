#pragma once
// The endless panels' map-size caption: "Map Size" and the size's name in the current language.
#include <string>

namespace gyre {

class Engine;
class Text;

/// "MENU_ENDL_MODE_MAP_SIZE" + " " + the name of `size` (0 normal, 1 large, 2 crazy; others
/// are clamped).
std::string MapSizeLabelText(Engine& engine, int size);
/// Writes the caption of `size` into `label` with the small wobble (on the real clock) that marks
/// a new choice.
void ShowMapSizeLabel(Engine& engine, Text& label, int size);

}  // namespace gyre
