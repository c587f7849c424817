#pragma once
// Sorting layers: named bands drawn back to front ("Background" before "Default" before
// "Foreground"), then a renderer's sortingOrder inside its band, then depth.
#include <string_view>

namespace gyre {

/// The drawing rank of a sorting layer name: lower draws first. Unknown names rank as "Default"
/// (the caller logs once per renderer).
int SortingLayerRank(std::string_view name);
/// Whether `name` is one of the layers below.
bool IsSortingLayer(std::string_view name);

/// The layers, back to front: "Background", "BackgroundDecor", "Default", "Gameplay",
/// "Foreground", "Effects", "Overlay".
inline constexpr std::string_view kSortingLayers[] = {"Background", "BackgroundDecor", "Default",
                                                      "Gameplay",   "Foreground",      "Effects",
                                                      "Overlay"};

}  // namespace gyre
