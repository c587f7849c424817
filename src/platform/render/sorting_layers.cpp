/*
 * Maps sorting layer names to draw ranks by a linear search of kSortingLayers.
 */
#include "platform/render/sorting_layers.h"

#include <iterator>

namespace gyre {

namespace {
// Index of "Default" in kSortingLayers; it must change when that array is reordered.
constexpr int kDefaultRank = 2;
}

int SortingLayerRank(std::string_view name) {
  for (size_t i = 0; i < std::size(kSortingLayers); ++i)
    if (kSortingLayers[i] == name) return static_cast<int>(i);
  return kDefaultRank;
}

bool IsSortingLayer(std::string_view name) {
  for (auto layer : kSortingLayers)
    if (layer == name) return true;
  return false;
}

}  // namespace gyre
