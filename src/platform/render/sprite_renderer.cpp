#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/draw_context.h"
#include "platform/render/render_system.h"
#include "platform/render/shapes.h"
#include "platform/transform.h"

namespace gyre {

namespace {
constexpr size_t kMaxTiles = 10000;
}

std::vector<SpriteRenderer::Tile> SpriteRenderer::TileLayout(Vec2 drawn, Vec2 tile) {
  std::vector<Tile> out;
  if (drawn.x <= 0 || drawn.y <= 0 || tile.x <= 0 || tile.y <= 0) return out;
  float cols = std::ceil(drawn.x / tile.x - 1e-4f), rows = std::ceil(drawn.y / tile.y - 1e-4f);
  if (cols * rows > static_cast<float>(kMaxTiles)) return out;
  float left = -drawn.x * 0.5f, bottom = -drawn.y * 0.5f;
  for (int r = 0; r < static_cast<int>(rows); ++r) {
    float y = bottom + static_cast<float>(r) * tile.y, h = std::min(tile.y, drawn.y * 0.5f - y);
    for (int c = 0; c < static_cast<int>(cols); ++c) {
      float x = left + static_cast<float>(c) * tile.x, w = std::min(tile.x, drawn.x * 0.5f - x);
      // The cut-off part of a partial tile is its right and top side.
      out.push_back({{x, y, w, h}, 0, 1 - h / tile.y, w / tile.x, 1});
    }
  }
  return out;
}

void SpriteRenderer::Draw(DrawContext& ctx) {
  float z = worldZ();
  if (ctx.view.PixelsPerUnit(z) <= 0) return;
  if (shape != SpriteShape::None) {
    DrawShape(ctx);
    return;
  }
  if (sprite.empty()) return;
  if (sprite != loaded_ || cache_ != &ctx.system.textures()) {
    loaded_ = sprite;
    cache_ = &ctx.system.textures();
    entry_ = cache_->Get(sprite);
  }
  if (!entry_ || pixelsPerUnit <= 0) return;

  const Transform& t = transform();
  SDL_Color tint = ToSdlColor(color);
  Vec2 tileSize{static_cast<float>(entry_->width) / pixelsPerUnit,
                static_cast<float>(entry_->height) / pixelsPerUnit};
  // (u0, v0) is the picture's corner at the quad's top-left; v runs down the picture.
  auto quad = [&](Rect r, float u0, float v0, float u1, float v1) {
    auto px = [&](float x, float y) { return ctx.view.WorldToScreen(t.TransformPoint({x, y}), z); };
    int b = ctx.list.Begin(entry_->texture);
    ctx.list.Vertex(px(r.x, r.y), tint, {u0, v1});
    ctx.list.Vertex(px(r.x + r.w, r.y), tint, {u1, v1});
    ctx.list.Vertex(px(r.x + r.w, r.y + r.h), tint, {u1, v0});
    ctx.list.Vertex(px(r.x, r.y + r.h), tint, {u0, v0});
    ctx.list.Triangle(b, b + 1, b + 2);
    ctx.list.Triangle(b, b + 2, b + 3);
  };
  if (drawMode == SpriteDrawMode::Simple) {
    quad({-tileSize.x * 0.5f, -tileSize.y * 0.5f, tileSize.x, tileSize.y}, flipX ? 1.f : 0.f,
         flipY ? 1.f : 0.f, flipX ? 0.f : 1.f, flipY ? 0.f : 1.f);
    return;
  }
  for (const Tile& tile : TileLayout(size, tileSize)) {
    // A flipped tile mirrors the part it shows, so its cut-off side stays the far side.
    float u0 = flipX ? 1 - tile.u0 : tile.u0, u1 = flipX ? 1 - tile.u1 : tile.u1;
    float v0 = flipY ? 1 - tile.v0 : tile.v0, v1 = flipY ? 1 - tile.v1 : tile.v1;
    quad(tile.local, u0, v0, u1, v1);
  }
}

void SpriteRenderer::DrawShape(DrawContext& ctx) {
  const Transform& t = transform();
  float z = worldZ();
  Vec2 scale = t.lossyScale();
  float ppu = ctx.view.PixelsPerUnit(z);
  Vec2 half = size * 0.5f;
  float radiusPx = std::max(std::fabs(half.x * scale.x), std::fabs(half.y * scale.y)) * ppu;
  int n = CircleSegments(radiusPx);
  auto px = [&](Vec2 local) { return ctx.view.WorldToScreen(t.TransformPoint(local), z); };
  SDL_Color c = ToSdlColor(color);
  std::vector<Vec2> outer, inner;
  auto ellipse = [&](std::vector<Vec2>& out, Vec2 r) {
    out.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
      out[static_cast<size_t>(i)] = px({std::cos(a) * r.x, std::sin(a) * r.y});
    }
  };
  switch (shape) {
    case SpriteShape::Circle:
      ellipse(outer, half);
      FillConvex(ctx.list, outer, c);
      break;
    case SpriteShape::Ring: {
      float th = std::clamp(thickness, 0.0f, std::min(half.x, half.y));
      ellipse(outer, half);
      ellipse(inner, {half.x - th, half.y - th});
      FillBand(ctx.list, outer, inner, c);
      break;
    }
    case SpriteShape::RoundedBox: {
      float r = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
      int perCorner = std::max(4, n / 8);
      const Vec2 centres[4] = {{half.x - r, half.y - r}, {-half.x + r, half.y - r},
                               {-half.x + r, -half.y + r}, {half.x - r, -half.y + r}};
      for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= perCorner; ++i) {
          float a = (static_cast<float>(k) + static_cast<float>(i) / static_cast<float>(perCorner)) * kPi * 0.5f;
          outer.push_back(px(centres[k] + Vec2{std::cos(a), std::sin(a)} * r));
        }
      FillConvex(ctx.list, outer, c);
      break;
    }
    case SpriteShape::None:
      break;
  }
}

}  // namespace gyre
