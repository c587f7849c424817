#pragma once
// A picture's average colour, read from its file (works without a window): what a colour
// transform fitted to a whole picture needs to know of it.
#include <optional>
#include <string_view>

#include "platform/math.h"
#include "platform/render/texture_cache.h"

namespace gyre {

/// The mean of the picture's colours weighted by their opacity, alpha the mean opacity; nothing
/// for a path outside "Textures/", a missing file or one that cannot be decoded.
std::optional<Color> ReadTextureAverageColor(std::string_view resourcePath,
                                             std::string_view root = DefaultTextureRoot());

}  // namespace gyre
