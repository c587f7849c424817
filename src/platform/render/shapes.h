#pragma once
// Anti-aliased shapes as triangle meshes: a solid body with a feathered edge about one pixel wide
// that fades to transparent, so rings, balls and lines stay smooth and crisp at any output size.
// Platform-internal; all positions in output pixels.
#include <span>
#include <vector>

#include "platform/render/draw_list.h"

namespace gyre {

/// Width of the soft edge in pixels.
inline constexpr float kFeatherPixels = 1.0f;

/// Number of outline points for a circle of `radiusPixels`: enough that no chord strays more
/// than a tenth of a pixel from the true circle (which the soft edge cannot show), 24 to 512.
int CircleSegments(float radiusPixels);

/// Fills a convex polygon (either winding).
void FillConvex(DrawList& list, std::span<const Vec2> outline, SDL_Color color,
                float feather = kFeatherPixels);

/// Fills the band between two closed outlines with the same number of points (a ring).
void FillBand(DrawList& list, std::span<const Vec2> outer, std::span<const Vec2> inner, SDL_Color color,
              float feather = kFeatherPixels);

struct StripPoint {
  Vec2 position;    ///< pixels
  float halfWidth;  ///< pixels
  SDL_Color color;
};

/// Strokes a polyline (`closed`: back to its first point) with mitred joins; with `roundEnds`,
/// sharp joins and open ends are rounded off with discs.
void StrokeStrip(DrawList& list, std::span<const StripPoint> points, bool closed, bool roundEnds,
                 float feather = kFeatherPixels);

/// Outward miter offsets of a closed convex or simple outline: per point, the edge normal
/// averaged with its neighbour's, scaled so that the offset edge stays parallel (limited to 4×).
std::vector<Vec2> OutlineOffsets(std::span<const Vec2> outline);

/// A closed outline in a shape's own units, built once and drawn at any pose: its points, their
/// outward miter offsets and its centroid.
struct LocalOutline {
  std::vector<Vec2> points;
  std::vector<Vec2> offsets;
  Vec2 centre;
};
LocalOutline MakeLocalOutline(std::vector<Vec2> points);

/// The affine map from a shape's units to output pixels: px = (a·x + b·y + tx, c·x + d·y + ty).
struct PixelMapping {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Point(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  Vec2 Direction(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  /// Pixels per unit (the square root of the area scale).
  float Scale() const;
};

/// FillConvex and FillBand of outlines kept in their own units, mapped to pixels as they are
/// drawn; the soft edge stays `feather` pixels wide (exactly for uniform scales).
void FillConvex(DrawList& list, const LocalOutline& outline, const PixelMapping& map, SDL_Color color,
                float feather = kFeatherPixels);
void FillBand(DrawList& list, const LocalOutline& outer, const LocalOutline& inner, const PixelMapping& map,
              SDL_Color color, float feather = kFeatherPixels);

}  // namespace gyre
