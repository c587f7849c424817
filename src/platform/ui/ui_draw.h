#pragma once
// What UI graphics draw with, and the shapes they share. Platform-internal (sees SDL types).
#include <cstdint>
#include <map>
#include <tuple>

#include "platform/math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace gyre {

class RenderSystem;
class TextTextureCache;

/// Anti-aliased rounded rectangles rendered white once per size and tinted when drawn.
class ShapeCache {
 public:
  explicit ShapeCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ShapeCache();
  ShapeCache(const ShapeCache&) = delete;
  ShapeCache& operator=(const ShapeCache&) = delete;

  /// A `w`×`h` pixel rounded rectangle with corner `radius`; filled when `outline` is 0, else a
  /// ring `outline` pixels wide along the edge. Null when it cannot be made.
  SDL_Texture* RoundedRect(int w, int h, int radius, int outline);
  /// Ends a frame: shapes unused for `maxIdleFrames` frames are released.
  void EndFrame(std::uint64_t maxIdleFrames = 120);

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  std::map<std::tuple<int, int, int, int>, Entry> entries_;
  std::uint64_t frame_ = 0;
};

/// The state handed to each graphic while a canvas draws.
struct UiDrawContext {
  SDL_Renderer* renderer = nullptr;
  RenderSystem* render = nullptr;   ///< pictures by resource path; may be null
  TextTextureCache* text = nullptr;
  ShapeCache* shapes = nullptr;
  float outputHeight = 0;           ///< pixels, to flip the UI's y-up rectangles
  float scaleFactor = 1;            ///< output pixels per canvas unit of the canvas being drawn
};

/// Draws `texture` (may be null: a plain rectangle) over the y-up pixel rectangle `r`, tinted.
void DrawTinted(UiDrawContext& ctx, SDL_Texture* texture, const Rect& r, Color tint);

}  // namespace gyre
