/*
 * Batches triangles that share a texture into one SDL geometry call, sent when the texture changes
 * or on Flush.
 */
#include "platform/render/draw_list.h"

#include <cmath>

namespace gyre {

int DrawList::Begin(SDL_Texture* texture) {
  // Flush draws with `texture_`, so it must run before the new texture is stored.
  if (texture != texture_ && !indices_.empty()) Flush();
  texture_ = texture;
  return static_cast<int>(vertices_.size());
}

void DrawList::Flush() {
  if (renderer_ && !indices_.empty()) {
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++drawCalls_;
  }
  Clear();
}

SDL_Color ToSdlColor(Color c, float alpha) {
  auto q = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
  return {q(c.r), q(c.g), q(c.b), q(c.a * alpha)};
}

}  // namespace gyre
