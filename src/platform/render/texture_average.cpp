/*
 * Averages a picture straight from its file, without a renderer or the texture cache. The file is
 * decoded to a surface, converted to one known byte layout and summed pixel by pixel; each failure
 * on the way returns nothing.
 */
#include "platform/render/texture_average.h"

#include <SDL2/SDL.h>

#include "platform/sdl_image_library.h"

namespace gyre {

std::optional<Color> ReadTextureAverageColor(std::string_view resourcePath, std::string_view root) {
  const auto file = TextureFilePath(root, resourcePath);
  if (!file) return std::nullopt;
  const SdlImageLibrary* image = SdlImageLibrary::Get();
  SDL_Surface* loaded = image ? image->Load(file->c_str()) : nullptr;
  if (!loaded) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  double r = 0, g = 0, b = 0, a = 0;
  const auto* pixels = static_cast<const unsigned char*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch because a surface may pad them beyond w · 4 bytes.
    const unsigned char* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch);
    for (int x = 0; x < rgba->w; ++x) {
      const unsigned char* p = row + static_cast<size_t>(x) * 4;
      const double w = p[3] / 255.0;
      r += p[0] / 255.0 * w;
      g += p[1] / 255.0 * w;
      b += p[2] / 255.0 * w;
      a += w;
    }
  }
  const double count = static_cast<double>(rgba->w) * static_cast<double>(rgba->h);
  SDL_FreeSurface(rgba);
  if (count <= 0) return std::nullopt;
  // A fully transparent picture has no weight to divide by. Otherwise colour is divided by total
  // opacity and alpha by pixel count: one opaque red and one clear pixel give pure red at alpha
  // 0.5.
  if (a <= 0) return Color{0, 0, 0, 0};
  return Color{static_cast<float>(r / a), static_cast<float>(g / a), static_cast<float>(b / a),
               static_cast<float>(a / count)};
}

}  // namespace gyre
