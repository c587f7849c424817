#pragma once
// Geometry collected for one frame, sent to SDL in as few calls as the texture changes allow.
// Platform-internal (includes SDL). Vertices are in output pixels.
#include <vector>

#include <SDL2/SDL.h>

#include "platform/math.h"

namespace gyre {

class DrawList {
 public:
  /// `renderer` may be null: geometry then only accumulates (tests) and Flush discards it.
  explicit DrawList(SDL_Renderer* renderer) : renderer_(renderer) {}

  /// Starts a mesh drawn with `texture` (null: plain colour); flushes first when the texture
  /// changes. Returns the index of the next vertex, for the mesh's indices.
  int Begin(SDL_Texture* texture);
  void Vertex(Vec2 pixels, SDL_Color color, Vec2 uv = {}) {
    vertices_.push_back({{pixels.x, pixels.y}, color, {uv.x, uv.y}});
  }
  void Triangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
  }
  /// Appends triangles given as indices from vertex `base` (a mesh kept between frames).
  void Indices(int base, const std::vector<int>& relative) {
    const size_t at = indices_.size();
    indices_.resize(at + relative.size());
    int* out = indices_.data() + at;
    for (int i : relative) *out++ = base + i;
  }
  /// Sends what has been collected to the renderer.
  void Flush();

  const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  /// Geometry calls made since construction.
  int drawCalls() const { return drawCalls_; }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
};

/// Colour in [0, 1] (alpha multiplied by `alpha`) → 8-bit SDL colour, rounded and clamped.
SDL_Color ToSdlColor(Color c, float alpha = 1);

}  // namespace gyre
