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
    if (culling_ && Outside(a, b, c)) return;
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
  }
  /// Appends triangles given as indices from vertex `base` (a mesh kept between frames).
  void Indices(int base, const std::vector<int>& relative);

  /// While on, triangles that lie wholly outside a `width`×`height` output are left out as they
  /// are added: they cover no pixel. For geometry that may reach past the output's edges (the
  /// rest is sent without the test).
  void CullOutside(float width, float height) {
    culling_ = true;
    cullWidth_ = width;
    cullHeight_ = height;
  }
  void KeepAll() { culling_ = false; }
  /// Sends what has been collected to the renderer.
  void Flush();

  /// Empties the list without sending anything (a list kept from frame to frame keeps its storage).
  void Clear() {
    vertices_.clear();
    indices_.clear();
  }

  const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  /// Geometry calls made since construction.
  int drawCalls() const { return drawCalls_; }

 private:
  bool Outside(int a, int b, int c) const {
    const SDL_FPoint p = vertices_[static_cast<size_t>(a)].position, q = vertices_[static_cast<size_t>(b)].position,
                     r = vertices_[static_cast<size_t>(c)].position;
    return (p.x < 0 && q.x < 0 && r.x < 0) || (p.y < 0 && q.y < 0 && r.y < 0) ||
           (p.x > cullWidth_ && q.x > cullWidth_ && r.x > cullWidth_) ||
           (p.y > cullHeight_ && q.y > cullHeight_ && r.y > cullHeight_);
  }

  SDL_Renderer* renderer_;
  bool culling_ = false;
  float cullWidth_ = 0, cullHeight_ = 0;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
};

/// Colour in [0, 1] (alpha multiplied by `alpha`) → 8-bit SDL colour, rounded and clamped.
SDL_Color ToSdlColor(Color c, float alpha = 1);

}  // namespace gyre
