/*
 * Builds white rounded shapes as SDL textures, keeps them by size, and draws a texture or plain
 * rectangle in a tint. RoundedRect turns a signed distance into per-pixel alpha once per key and
 * stamps the entry with the current frame; EndFrame advances that counter and evicts idle entries.
 * Colour enters only in DrawTinted, so one cached shape serves many tints.
 */
#include "platform/ui/ui_draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>

#include "platform/render/idle_texture_eviction.h"

namespace gyre {
namespace {

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

// Signed distance from pixel centre (px, py) to the rounded rectangle's edge (negative inside).
float RoundedDistance(float px, float py, float w, float h, float r) {
  // For a 10 by 10 square with radius 2, the centre gives qx = qy = -3, hence -3 - 2 = -5: five
  // pixels inside.
  float qx = std::fabs(px - w / 2) - (w / 2 - r);
  float qy = std::fabs(py - h / 2) - (h / 2 - r);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

ShapeCache::~ShapeCache() {
  for (auto& [k, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* ShapeCache::RoundedRect(int w, int h, int radius, int outline) {
  if (!renderer_ || w <= 0 || h <= 0 || w > 8192 || h > 8192) return nullptr;
  // Clamping before the key is built lets a 20 by 10 shape asked for with radius 5 or 50 share one
  // entry.
  radius = std::clamp(radius, 0, std::min(w, h) / 2);
  auto key = std::make_tuple(w, h, radius, outline);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    std::vector<Uint32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        float d = RoundedDistance(x + 0.5f, y + 0.5f, static_cast<float>(w), static_cast<float>(h),
                                  static_cast<float>(radius));
        // Alpha ramps across one pixel: d of -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
        float coverage = Clamp01(0.5f - d);
        // The inner edge fades likewise: with outline 2, d of -2 gives half and -2.5 nothing.
        if (outline > 0) coverage *= Clamp01(d + static_cast<float>(outline) + 0.5f);
        Uint32 a = ToByte(coverage);
        pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = (a << 24) | 0x00FFFFFFu;
      }
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t) {
      SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    it = entries_.emplace(key, Entry{t, frame_}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture;
}

void ShapeCache::EndFrame(std::uint64_t maxIdleFrames) {
  ++frame_;
  EvictIdleTextures(entries_, frame_, maxIdleFrames);
}

void DrawTinted(UiDrawContext& ctx, SDL_Texture* texture, const Rect& r, Color tint) {
  if (!ctx.renderer || tint.a <= 0 || r.w <= 0 || r.h <= 0) return;
  // SDL counts y downwards: on an output 720 high, y 100 with height 50 lands at 570.
  SDL_FRect dst{r.x, ctx.outputHeight - (r.y + r.h), r.w, r.h};
  if (texture) {
    // Both mods persist on the shared texture, so each draw sets them afresh.
    SDL_SetTextureColorMod(texture, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(texture, ToByte(tint.a));
    SDL_RenderCopyF(ctx.renderer, texture, nullptr, &dst);
  } else {
    SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(ctx.renderer, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a));
    SDL_RenderFillRectF(ctx.renderer, &dst);
  }
}

}  // namespace gyre
