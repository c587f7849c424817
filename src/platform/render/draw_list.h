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
    if (culling_) sides_.push_back(SidesOutside(pixels));
  }
  void Triangle(int a, int b, int c) {
    if (culling_ && Outside(a, b, c)) return;
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
  }
  /// While on, triangles that lie wholly outside a `width`×`height` output are left out as they
  /// are added: they cover no pixel. For geometry that may reach past the output's edges (the
  /// rest is sent without the test).
  void CullOutside(float width, float height) {
    culling_ = true;
    cullWidth_ = width;
    cullHeight_ = height;
    sidesFrom_ = vertices_.size();
    sides_.clear();
  }
  void KeepAll() { culling_ = false; }
  /// Sends what has been collected to the renderer.
  void Flush();

  const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  /// Geometry calls made since construction.
  int drawCalls() const { return drawCalls_; }

 private:
  // Empties the list, keeping its storage for the next frame.
  void Clear() {
    vertices_.clear();
    indices_.clear();
    sides_.clear();
    sidesFrom_ = 0;
  }
  // The output edges `p` lies beyond, one bit each: a triangle whose three corners share a bit
  // lies wholly beyond that edge.
  Uint8 SidesOutside(Vec2 p) const {
    return static_cast<Uint8>((p.x < 0 ? 1 : 0) | (p.y < 0 ? 2 : 0) | (p.x > cullWidth_ ? 4 : 0) |
                              (p.y > cullHeight_ ? 8 : 0));
  }
  bool Outside(int a, int b, int c) const {
    auto sides = [this](int v) {
      const size_t i = static_cast<size_t>(v);
      // A vertex added before culling started is tested where it is.
      if (i < sidesFrom_) {
        const SDL_FPoint p = vertices_[i].position;
        return SidesOutside({p.x, p.y});
      }
      return sides_[i - sidesFrom_];
    };
    return (sides(a) & sides(b) & sides(c)) != 0;
  }

  SDL_Renderer* renderer_;
  bool culling_ = false;
  float cullWidth_ = 0, cullHeight_ = 0;
  std::vector<Uint8> sides_;  // SidesOutside of the vertices from `sidesFrom_` on, while culling
  size_t sidesFrom_ = 0;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
};

/// Colour in [0, 1] (alpha multiplied by `alpha`) → 8-bit SDL colour, rounded and clamped.
SDL_Color ToSdlColor(Color c, float alpha = 1);

}  // namespace gyre
