// The reference for the engine's frame cost: a bare SDL program drawing what the engine's
// benchmark scene draws — a full-screen background, 300 rotating 64-px sprites, 20 texts, 5
// trails and 3 particle clouds — with no engine, no components and no sorting.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <string>
#include <vector>

#include "render_bench_window.h"
#include "platform/render/texture_cache.h"

namespace gyre::bench {
namespace {

constexpr int kSprites = 300, kTexts = 20, kTrails = 5, kTrailPoints = 30, kParticles = 3 * 45;

// Returns null when the resource has no file or the image does not load; otherwise the caller owns
// the texture.
SDL_Texture* Load(SDL_Renderer* r, const char* resource) {
  auto file = TextureFilePath(DefaultTextureRoot(), resource);
  SDL_Surface* s = file ? IMG_Load(file->c_str()) : nullptr;
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  return t;
}

void BM_BareSdlFrame(benchmark::State& state) {
  std::string error;
  auto window = OpenBenchWindow(error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  SDL_Renderer* r = window->renderer();
  SDL_Texture* background = Load(r, "Textures/backgrounds2/sky02");
  SDL_Texture* sprite = Load(r, "Textures/particle");
  if (!background || !sprite || TTF_Init() != 0) {
    state.SkipWithError("pictures or fonts unavailable");
    return;
  }
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 28);
  std::vector<SDL_Texture*> texts;
  // A missing font leaves the list empty and the rest of the scene still runs.
  for (int i = 0; i < kTexts && font; ++i) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, ("Label number " + std::to_string(i)).c_str(), {242, 244, 255, 255});
    texts.push_back(SDL_CreateTextureFromSurface(r, s));
    SDL_FreeSurface(s);
  }
  // Shared by trails and particles and cleared rather than recreated, so the loop stops allocating
  // once they have grown.
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  long long frame = 0;
  for (auto _ : state) {
    ++frame;
    // Animation follows the frame count, not the wall clock, so frame n looks the same on a slow
    // or a fast machine.
    float t = static_cast<float>(frame) / 60.0f;
    SDL_SetRenderDrawColor(r, 27, 31, 59, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, background, nullptr, nullptr);
    for (int i = 0; i < kSprites; ++i) {
      // The moduli are 1280 - 64 and 720 - 64, which keeps each sprite's unrotated square inside a
      // 1280x720 picture. Sprite 40 lands at x = 1480 % 1216 = 264, y = 2120 % 656 = 152.
      SDL_FRect dst{static_cast<float>((i * 37) % 1216), static_cast<float>((i * 53) % 656), 64, 64};
      // A quarter turn every 60 frames, each sprite one degree ahead of the one before; the null
      // centre means it turns about its middle.
      SDL_RenderCopyExF(r, sprite, nullptr, &dst, static_cast<double>(t * 90 + static_cast<float>(i)), nullptr, SDL_FLIP_NONE);
    }
    for (int k = 0; k < kTrails; ++k) {
      verts.clear();
      idx.clear();
      for (int p = 0; p < kTrailPoints; ++p) {
        // The head moves 3/60 = 0.05 radians a frame, the same as the spacing between points, so
        // point p sits where the head was p frames ago.
        float a = t * 3 + static_cast<float>(k) - static_cast<float>(p) * 0.05f;
        float cx = 200 + 180.0f * static_cast<float>(k) + 80 * std::cos(a), cy = 360 + 80 * std::sin(a);
        float w = 12.0f * (1 - static_cast<float>(p) / kTrailPoints);
        // Fades from 255 to 23 at the last point (p = 29). The subtraction stays in range up to 32
        // points; a longer trail would wrap the alpha.
        Uint8 alpha = static_cast<Uint8>(255 - p * 8);
        verts.push_back({{cx + w * std::cos(a), cy + w * std::sin(a)}, {255, 246, 232, alpha}, {0, 0}});
        verts.push_back({{cx - w * std::cos(a), cy - w * std::sin(a)}, {255, 246, 232, alpha}, {0, 0}});
        // The first pair of edge vertices has nothing to join. Each later pair closes a quad with
        // the one before it: p = 1 gives triangles 0, 1, 2 and 1, 3, 2.
        if (p > 0) {
          int b = 2 * (p - 1);
          idx.insert(idx.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
        }
      }
      SDL_RenderGeometry(r, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
    }
    verts.clear();
    idx.clear();
    for (int p = 0; p < kParticles; ++p) {
      // Each particle keeps its column and drops one pixel a frame, wrapping from 719 to 0.
      float x = static_cast<float>((p * 97) % 1280), y = static_cast<float>((p * 61 + frame) % 720), h = 6;
      int b = static_cast<int>(verts.size());
      SDL_Color c{61, 220, 151, 200};
      verts.push_back({{x - h, y - h}, c, {0, 0}});
      verts.push_back({{x + h, y - h}, c, {1, 0}});
      verts.push_back({{x + h, y + h}, c, {1, 1}});
      verts.push_back({{x - h, y + h}, c, {0, 1}});
      idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    // All three clouds go out as one call of 540 vertices and 810 indices.
    SDL_RenderGeometry(r, sprite, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
      int w = 0, h = 0;
      SDL_QueryTexture(texts[static_cast<size_t>(i)], nullptr, nullptr, &w, &h);
      // Four columns by five rows: label 19 goes to x = 940, y = 280.
      SDL_Rect dst{40 + (i % 4) * 300, 40 + (i / 4) * 60, w, h};
      SDL_RenderCopy(r, texts[static_cast<size_t>(i)], nullptr, &dst);
    }
    SDL_RenderPresent(r);
    WaitForFrame(r);
  }
  // Read before the textures are released, so the figure includes them.
  state.counters["rss_MiB"] = ResidentMiB();
  // Textures must go before the window's renderer does at return, and the font must be closed
  // before TTF_Quit.
  for (SDL_Texture* t : texts) SDL_DestroyTexture(t);
  if (font) TTF_CloseFont(font);
  TTF_Quit();
  SDL_DestroyTexture(sprite);
  SDL_DestroyTexture(background);
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace gyre::bench
