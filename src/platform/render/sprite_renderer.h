#pragma once
// A picture, or a shape drawn by code, at the object's transform.
//
// A picture of w×h pixels is w/pixelsPerUnit × h/pixelsPerUnit world units, centred on the
// object. In Tiled mode it repeats at that native size to fill `size` (world units), the last
// row and column cut off, so a bar stretched in width keeps an undistorted picture. Shapes fill
// `size` (circle and ring: the ellipse inscribed in it) with anti-aliased edges; a shape's outline
// is built once in its own units and rebuilt only when the shape's fields change or it is drawn
// so much larger that it needs more points.
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/shapes.h"
#include "platform/render/texture_cache.h"

namespace gyre {

enum class SpriteDrawMode { Simple, Tiled };
enum class SpriteShape { None, Circle, Ring, RoundedBox };

class SpriteRenderer : public Renderer2D {
 public:
  /// Resource path of the picture ("Textures/glow"); empty draws nothing unless `shape` is set.
  std::string sprite;
  /// Tint, multiplied with the picture; alpha is opacity.
  Color color{1, 1, 1, 1};
  bool flipX = false, flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  /// Drawn size in world units for Tiled mode and for shapes.
  Vec2 size{1, 1};
  /// Picture pixels per world unit.
  float pixelsPerUnit = 100;
  /// A code-drawn shape instead of the picture.
  SpriteShape shape = SpriteShape::None;
  /// Ring wall thickness in world units (before the object's scale).
  float thickness = 0.1f;
  /// Rounded-box corner radius in world units.
  float cornerRadius = 0.1f;

  /// One tile of a Tiled draw: its rectangle in local units (centred layout) and the part of the
  /// picture it shows (u0, v0, u1, v1 in [0, 1], v down).
  struct Tile {
    Rect local;
    float u0, v0, u1, v1;
  };
  /// The tiles that fill `drawn` with pictures of `tile` size, both in world units, starting at
  /// the lower-left corner. Empty for non-positive sizes; at most 10,000 tiles.
  static std::vector<Tile> TileLayout(Vec2 drawn, Vec2 tile);

  void Draw(DrawContext& context) override;
  /// The object's rectangle for shapes and tiles; a picture's once it has been loaded.
  bool WorldBounds(Rect& bounds) const override;
  /// Times the shape's outline has been built (tests).
  int shapeBuilds() const { return shapeBuilds_; }

 private:
  void DrawShape(DrawContext& context);
  // The shape's outline in local units for `segments` points around, rebuilt when stale.
  void RefreshShape(int segments);
  struct ShapeKey {
    SpriteShape shape = SpriteShape::None;
    Vec2 size;
    float thickness = 0, cornerRadius = 0;
    int segments = 0;
    bool operator==(const ShapeKey&) const = default;
  };
  ShapeKey shapeKey_;
  LocalOutline outer_, inner_;
  int shapeBuilds_ = 0;
  std::string loaded_;
  TextureCache* cache_ = nullptr;
  const TextureCache::Entry* entry_ = nullptr;  // `loaded_` in `cache_`
};

}  // namespace gyre
