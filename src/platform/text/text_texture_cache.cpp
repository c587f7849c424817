/*
 * Turns strings into SDL textures once and hands the same texture back while it stays in use. A
 * lookup by face, size and text renders on a miss and stamps the entry with the current frame, and
 * the end-of-frame call advances that count and evicts entries by their stamp. The cache owns its
 * textures, so it has to be destroyed before the renderer that made them.
 */
#include "platform/text/text_texture_cache.h"

#include <SDL.h>

#include "platform/render/idle_texture_eviction.h"
#include "platform/sdl_ttf_library.h"

namespace gyre {

TextTextureCache::~TextTextureCache() {
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

const TextTextureCache::Entry& TextTextureCache::Get(FaceId face, int pixelSize, const std::string& text) {
  auto it = entries_.find(KeyView{face, pixelSize, text});
  if (it == entries_.end()) {
    Entry e;
    ++renders_;
    TTF_Font* font = FontLibrary::Instance().Font(face, pixelSize);
    if (font && renderer_ && !text.empty()) {
      SDL_Surface* surface = SdlTtfLibrary::Get()->RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
      if (surface) {
        e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        e.width = surface->w;
        e.height = surface->h;
        SDL_FreeSurface(surface);
        if (e.texture) {
          SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
          // Smooth when scaled, except the pixel-style font, whose look is its hard edges.
          SDL_SetTextureScaleMode(e.texture, FontLibrary::Instance().IsPixelFace(face) ? SDL_ScaleModeNearest
                                                                                       : SDL_ScaleModeLinear);
        }
      }
    }
    // A failed render is stored too, with a null texture, so the next call does not try it again.
    it = entries_.emplace(Key{face, pixelSize, text}, e).first;
  }
  it->second.lastUsed = frame_;
  return it->second;
}

void TextTextureCache::EndFrame(std::uint64_t maxIdleFrames) {
  ++frame_;
  EvictIdleTextures(entries_, frame_, maxIdleFrames);
}

}  // namespace gyre
