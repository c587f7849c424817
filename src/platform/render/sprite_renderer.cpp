/*
 * Turns a picture or a code-built shape into triangles at the object's pose. Draw picks the path:
 * a set shape goes through DrawShape, which lets RefreshShape rebuild the local outline if needed
 * and then fills it through a pixel mapping; otherwise the picture comes from the texture cache
 * and is emitted as one quad or a grid of tiles. WorldBounds relies on the entry Draw stored, so a
 * Simple picture has no bounds before it has been drawn.
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/draw_context.h"
#include "platform/render/render_system.h"
#include "platform/transform.h"

namespace gyre {

namespace {
constexpr size_t kMaxTiles = 10000;

// Local units → output pixels for an object's pose seen by a camera (which does not rotate).
PixelMapping LocalToPixels(const Transform& t, const CameraView& view, float z) {
  // The transformed origin and unit axes give the columns of the map, so rotation and scale carry
  // over. Screen y runs down, hence the negated second row: with scale 2, no rotation and 50
  // pixels per unit, local (0, 1) lands 100 pixels above the origin.
  const Vec2 o = t.TransformPoint({0, 0});
  const Vec2 ex = t.TransformPoint({1, 0}) - o, ey = t.TransformPoint({0, 1}) - o;
  const float ppu = view.PixelsPerUnit(z);
  const Vec2 origin = view.WorldToScreen(o, z);
  return {ex.x * ppu, ey.x * ppu, -ex.y * ppu, -ey.y * ppu, origin.x, origin.y};
}
}  // namespace

std::vector<SpriteRenderer::Tile> SpriteRenderer::TileLayout(Vec2 drawn, Vec2 tile) {
  std::vector<Tile> out;
  if (drawn.x <= 0 || drawn.y <= 0 || tile.x <= 0 || tile.y <= 0) return out;
  // The slack keeps rounding error from adding an empty sliver: a quotient of 3.00001 still gives
  // 3 columns. A drawn width of 2.5 with tiles of 1 also gives 3, the last at x = 0.75 with w =
  // 0.5 and u1 = 0.5.
  float cols = std::ceil(drawn.x / tile.x - 1e-4f), rows = std::ceil(drawn.y / tile.y - 1e-4f);
  // Over the limit the result is empty, not a shortened grid. The test runs on floats, before the
  // casts to int.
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
  // entry_ points into cache_, so another cache forces a new lookup even for the same path. A
  // failed lookup leaves entry_ null and is not repeated here until the path or the cache changes.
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
    // Indices count from b, so the vertices above must stay in their order around the quad.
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

bool SpriteRenderer::WorldBounds(Rect& bounds) const {
  Vec2 half;
  if (shape != SpriteShape::None || drawMode == SpriteDrawMode::Tiled) {
    half = size * 0.5f;
  } else {
    // entry_ belongs to loaded_, so after a change of `sprite` its size is stale until the next
    // Draw.
    if (sprite.empty() || sprite != loaded_ || !entry_ || pixelsPerUnit <= 0) return false;
    half = {static_cast<float>(entry_->width) / pixelsPerUnit * 0.5f,
            static_cast<float>(entry_->height) / pixelsPerUnit * 0.5f};
  }
  const Transform& t = transform();
  const Vec2 o = t.TransformPoint({0, 0});
  const Vec2 ex = (t.TransformPoint({1, 0}) - o) * half.x, ey = (t.TransformPoint({0, 1}) - o) * half.y;
  // Summing the absolute axis parts gives the upright box around the rotated rectangle: a 2×2
  // square turned by 45° reaches about 1.41 each way instead of 1.
  const Vec2 reach{std::fabs(ex.x) + std::fabs(ey.x), std::fabs(ex.y) + std::fabs(ey.y)};
  bounds = {o.x - reach.x, o.y - reach.y, 2 * reach.x, 2 * reach.y};
  return true;
}

void SpriteRenderer::RefreshShape(int segments) {
  // Starting from the built outline's own segment count keeps the key equal while that count will
  // do: when 100 are asked for, an outline of 140 stays, while one of 90 or 160 is rebuilt with
  // 100.
  ShapeKey key{shape, size, thickness, cornerRadius, shapeKey_.segments};
  // A finer outline than needed is kept while it is at most half again as fine: a camera zooming
  // in and out rebuilds it rarely.
  if (key.segments < segments || key.segments > segments + segments / 2) key.segments = segments;
  if (key == shapeKey_ && !outer_.points.empty()) return;
  shapeKey_ = key;
  ++shapeBuilds_;
  const int n = key.segments;
  const Vec2 half = size * 0.5f;
  auto ellipse = [n](Vec2 r) {
    std::vector<Vec2> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
      out[static_cast<size_t>(i)] = {std::cos(a) * r.x, std::sin(a) * r.y};
    }
    return out;
  };
  inner_ = {};
  switch (shape) {
    case SpriteShape::Circle:
      outer_ = MakeLocalOutline(ellipse(half));
      break;
    case SpriteShape::Ring: {
      // The wall can be no thicker than the smaller half extent, so the inner radii don't go
      // negative. Both ellipses use the same n because FillBand needs outlines with equal point
      // counts.
      float th = std::clamp(thickness, 0.0f, std::min(half.x, half.y));
      outer_ = MakeLocalOutline(ellipse(half));
      inner_ = MakeLocalOutline(ellipse({half.x - th, half.y - th}));
      break;
    }
    case SpriteShape::RoundedBox: {
      float r = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
      int perCorner = std::max(4, n / 8);
      // Ordered to match the quarter turns below: corner k sweeps from k·90° to (k+1)·90°, so the
      // points run once around the box and the straight sides arise between successive arcs.
      const Vec2 centres[4] = {{half.x - r, half.y - r}, {-half.x + r, half.y - r},
                               {-half.x + r, -half.y + r}, {half.x - r, -half.y + r}};
      std::vector<Vec2> outline;
      for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= perCorner; ++i) {
          float a = (static_cast<float>(k) + static_cast<float>(i) / static_cast<float>(perCorner)) * kPi * 0.5f;
          outline.push_back(centres[k] + Vec2{std::cos(a), std::sin(a)} * r);
        }
      outer_ = MakeLocalOutline(std::move(outline));
      break;
    }
    case SpriteShape::None:
      outer_ = {};
      break;
  }
}

void SpriteRenderer::DrawShape(DrawContext& ctx) {
  const Transform& t = transform();
  float z = worldZ();
  Vec2 scale = t.lossyScale();
  float ppu = ctx.view.PixelsPerUnit(z);
  Vec2 half = size * 0.5f;
  // The larger half axis on screen sets the point count, so a stretched ellipse is fine enough
  // along its long side.
  float radiusPx = std::max(std::fabs(half.x * scale.x), std::fabs(half.y * scale.y)) * ppu;
  RefreshShape(CircleSegments(radiusPx));
  const PixelMapping map = LocalToPixels(t, ctx.view, z);
  SDL_Color c = ToSdlColor(color);
  if (shape == SpriteShape::Ring)
    FillBand(ctx.list, outer_, inner_, map, c);
  else
    FillConvex(ctx.list, outer_, map, c);
}

}  // namespace gyre
