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

/// Number of outline points for a circle of `radiusPixels`: about one per 3 px, 24 to 512.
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

}  // namespace gyre
