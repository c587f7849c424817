/*
 * Turns outlines, bands and strips into triangles for a DrawList, with soft edges made by fading
 * the colour to zero alpha across the feather. Each shape takes its first vertex index from Begin,
 * pushes a fixed pattern of vertices per point, and then computes triangle indices that rely on
 * that pattern. FillConvex and FillBand come in two forms: one takes points in pixels and derives
 * the offsets on each call, the other maps a LocalOutline whose offsets MakeLocalOutline worked
 * out once.
 */
#include "platform/render/shapes.h"

#include <algorithm>
#include <cmath>

namespace gyre {

namespace {

// The longest corner offset, as a multiple of the distance to the edges.
constexpr float kMiterLimit = 4.0f;
// Reached when the normals of two segments are 120° apart, where 1 / cos 60° is 2.
constexpr float kStripMiterLimit = 2.0f;

// The clamp keeps the rounded result within a Uint8; half of alpha 255 becomes 128.
SDL_Color WithAlpha(SDL_Color c, float scale) {
  c.a = static_cast<Uint8>(std::lround(std::clamp(scale, 0.0f, 1.0f) * c.a));
  return c;
}

// Shoelace sum, used for its sign, which tells the winding. The square (0,0), (1,0), (1,1), (0,1)
// gives 1, and the reverse order gives -1.
float SignedArea(std::span<const Vec2> p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

// Unit normal of segment a→b on its left in y-down pixels when `sign` is 1.
Vec2 SegmentNormal(Vec2 a, Vec2 b, float sign) {
  Vec2 e = (b - a).Normalized();
  return Vec2{e.y, -e.x} * sign;
}

Vec2 Miter(Vec2 n0, Vec2 n1, float limit) {
  Vec2 sum = n0 + n1;
  // Opposite normals cancel out where the path turns straight back, leaving no direction to
  // normalise.
  if (sum.SqrLength() < 1e-8f) return n0;
  Vec2 n = sum.Normalized();
  float cosHalf = Vec2::Dot(n, n0);
  // Lengthening by 1 / cosHalf keeps the moved corner at distance 1 from both edges: normals (0,
  // -1) and (1, 0) give a scale of about 1.414 and the offset (1, -1).
  float scale = cosHalf > 1.0f / limit ? 1.0f / cosHalf : limit;
  return n * scale;
}

void Disc(DrawList& list, Vec2 center, float radius, SDL_Color color, float feather) {
  int n = CircleSegments(radius);
  std::vector<Vec2> pts(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    pts[static_cast<size_t>(i)] = center + Vec2{std::cos(a), std::sin(a)} * radius;
  }
  FillConvex(list, pts, color, feather);
}

}  // namespace

int CircleSegments(float radiusPixels) {
  // A chord of angle θ strays r·θ²/8 from the arc: θ = √(8·e/r) for a largest error e.
  constexpr float kMaxErrorPixels = 0.1f;
  // The upper cap keeps the conversion to int in range even for an infinite radius.
  const float r = std::min(std::max(radiusPixels, 0.0f), 1e7f);
  // Radius 100 gives 2π·√125, about 70.2, so 71 segments; radius 10 gives 23, which the clamp
  // raises to 24.
  int n = static_cast<int>(std::ceil(2 * kPi * std::sqrt(r / (8 * kMaxErrorPixels))));
  return std::clamp(n, 24, 512);
}

std::vector<Vec2> OutlineOffsets(std::span<const Vec2> p) {
  std::vector<Vec2> out(p.size());
  if (p.size() < 3) return out;
  // Flips the normals for the opposite winding, so that the offsets point outward either way.
  float sign = SignedArea(p) >= 0 ? 1.0f : -1.0f;
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
    out[i] = Miter(SegmentNormal(prev, cur, sign), SegmentNormal(cur, next, sign), kMiterLimit);
  }
  return out;
}

void FillConvex(DrawList& list, std::span<const Vec2> outline, SDL_Color color, float feather) {
  size_t n = outline.size();
  if (n < 3) return;
  std::vector<Vec2> offsets = OutlineOffsets(outline);
  // The average of the points lies inside a convex outline, which is what lets the fan below start
  // from it.
  Vec2 centre;
  for (Vec2 p : outline) centre += p;
  centre = centre / static_cast<float>(n);
  SDL_Color clear = WithAlpha(color, 0);
  // The fade straddles the outline: a feather of 2 runs from 1 inside to 1 outside.
  float h = feather * 0.5f;
  int base = list.Begin(nullptr);
  list.Vertex(centre, color);
  for (size_t i = 0; i < n; ++i) {
    // The solid edge never crosses the centre, even for outlines smaller than the feather.
    Vec2 inset = offsets[i] * h;
    Vec2 toCentre = centre - outline[i];
    if (inset.SqrLength() > toCentre.SqrLength()) inset = -toCentre;
    list.Vertex(outline[i] - inset, color);
    list.Vertex(outline[i] + offsets[i] * h, clear);
  }
  int ni = static_cast<int>(n);
  // The centre is vertex `base`; point i owns the solid vertex base + 1 + 2i and the clear one
  // after it, so point 2 has base + 5 and base + 6. Each step adds a fan triangle and two for the
  // soft rim.
  for (int i = 0; i < ni; ++i) {
    int j = (i + 1) % ni;
    int inI = base + 1 + 2 * i, outI = inI + 1, inJ = base + 1 + 2 * j, outJ = inJ + 1;
    list.Triangle(base, inI, inJ);
    list.Triangle(inI, outI, outJ);
    list.Triangle(inI, outJ, inJ);
  }
}

void FillBand(DrawList& list, std::span<const Vec2> outer, std::span<const Vec2> inner, SDL_Color color,
              float feather) {
  size_t n = outer.size();
  // Points of the two outlines are paired by index, so the counts must match; otherwise nothing is
  // drawn.
  if (n < 3 || inner.size() != n) return;
  std::vector<Vec2> oOff = OutlineOffsets(outer), iOff = OutlineOffsets(inner);
  SDL_Color clear = WithAlpha(color, 0);
  float h = feather * 0.5f;
  int base = list.Begin(nullptr);
  for (size_t i = 0; i < n; ++i) {
    float thickness = Vec2::Distance(outer[i], inner[i]);
    // A band thinner than the feather fades instead of narrowing further: thickness 0.5 with
    // feather 2 gets a quarter of the alpha, and an inset of 0.25 makes both solid edges meet in
    // the middle.
    SDL_Color solid = thickness < feather ? WithAlpha(color, thickness / feather) : color;
    float inset = std::min(h, thickness * 0.5f);
    list.Vertex(outer[i] + oOff[i] * h, clear);
    list.Vertex(outer[i] - oOff[i] * inset, solid);
    // The inner outline's offsets point away from its own middle, hence into the band, so the
    // signs are reversed from those of the outer edge.
    list.Vertex(inner[i] + iOff[i] * inset, solid);
    list.Vertex(inner[i] - iOff[i] * h, clear);
  }
  int ni = static_cast<int>(n);
  for (int i = 0; i < ni; ++i) {
    // Four vertices lie across the band at each point, so neighbouring points are joined by three
    // quads: fade, solid, fade.
    int a = base + 4 * i, b = base + 4 * ((i + 1) % ni);
    for (int k = 0; k < 3; ++k) {
      list.Triangle(a + k, a + k + 1, b + k + 1);
      list.Triangle(a + k, b + k + 1, b + k);
    }
  }
}

void StrokeStrip(DrawList& list, std::span<const StripPoint> input, bool closed, bool roundEnds,
                 float feather) {
  // Drop points that coincide with their predecessor: they have no direction.
  std::vector<StripPoint> pts;
  pts.reserve(input.size());
  // The limit is a squared length, so it stands for a distance of 0.01. It is measured from the
  // last point kept, so a run of tiny steps still yields points once it has moved far enough.
  for (const StripPoint& p : input)
    if (pts.empty() || (p.position - pts.back().position).SqrLength() > 1e-4f) pts.push_back(p);
  // A loop may repeat its first point at the end, which would leave the closing segment without a
  // direction.
  if (closed && pts.size() > 2 && (pts.front().position - pts.back().position).SqrLength() <= 1e-4f)
    pts.pop_back();
  size_t n = pts.size();
  if (n < 2) return;
  // Closing two points would only draw the same segment back over itself.
  if (n < 3) closed = false;

  float h = feather * 0.5f;
  std::vector<size_t> sharp;
  int base = list.Begin(nullptr);
  for (size_t i = 0; i < n; ++i) {
    bool first = i == 0, last = i == n - 1;
    Vec2 cur = pts[i].position;
    Vec2 prev = (first && !closed) ? cur : pts[(i + n - 1) % n].position;
    Vec2 next = (last && !closed) ? cur : pts[(i + 1) % n].position;
    Vec2 offset;
    // An open end has one segment and takes its plain normal; the neighbour it lacks was set to
    // `cur` above and is not read.
    if (first && !closed) {
      offset = SegmentNormal(cur, next, 1);
    } else if (last && !closed) {
      offset = SegmentNormal(prev, cur, 1);
    } else {
      Vec2 n0 = SegmentNormal(prev, cur, 1), n1 = SegmentNormal(cur, next, 1);
      offset = Miter(n0, n1, kStripMiterLimit);
      // A dot product below 0.5 means a turn of more than 60°; such corners get a disc when
      // `roundEnds` is set.
      if (Vec2::Dot(n0, n1) < 0.5f) sharp.push_back(i);
    }
    float w = pts[i].halfWidth;
    SDL_Color solid = w * 2 < feather ? WithAlpha(pts[i].color, w * 2 / feather) : pts[i].color;
    float inner = std::max(w - h, 0.0f), outer = w + h;
    list.Vertex(cur + offset * outer, WithAlpha(pts[i].color, 0));
    list.Vertex(cur + offset * inner, solid);
    list.Vertex(cur - offset * inner, solid);
    list.Vertex(cur - offset * outer, WithAlpha(pts[i].color, 0));
  }
  size_t segments = closed ? n : n - 1;
  for (size_t s = 0; s < segments; ++s) {
    // The modulo matters only for a closed strip, whose last segment returns to point 0.
    int a = base + static_cast<int>(4 * s), b = base + static_cast<int>(4 * ((s + 1) % n));
    for (int k = 0; k < 3; ++k) {
      list.Triangle(a + k, a + k + 1, b + k + 1);
      list.Triangle(a + k, b + k + 1, b + k);
    }
  }
  // This governs the sharp joins as well as the two ends.
  if (!roundEnds) return;
  if (!closed) {
    sharp.push_back(0);
    sharp.push_back(n - 1);
  }
  for (size_t i : sharp) Disc(list, pts[i].position, pts[i].halfWidth, pts[i].color, feather);
}

LocalOutline MakeLocalOutline(std::vector<Vec2> points) {
  LocalOutline out;
  out.offsets = OutlineOffsets(points);
  for (Vec2 p : points) out.centre += p;
  if (!points.empty()) out.centre = out.centre / static_cast<float>(points.size());
  // Moved last, because the offsets and the centre are read from `points` first.
  out.points = std::move(points);
  return out;
}

// The determinant scales areas, so its root scales lengths: enlarging both axes by 3 gives 9 and
// hence 3. The absolute value lets a mirrored mapping count the same.
float PixelMapping::Scale() const { return std::sqrt(std::fabs(a * d - b * c)); }

void FillConvex(DrawList& list, const LocalOutline& outline, const PixelMapping& map, SDL_Color color,
                float feather) {
  const size_t n = outline.points.size();
  const float k = map.Scale();
  // Written as !(k > 0) so that NaN is refused along with zero, before the division by `k`. The
  // size test refuses an outline whose offsets do not match its points.
  if (n < 3 || outline.offsets.size() != n || !(k > 0)) return;
  // A miter offset mapped by a similarity keeps its direction and grows by the scale.
  const float h = feather * 0.5f / k;
  const Vec2 centre = map.Point(outline.centre);
  SDL_Color clear = WithAlpha(color, 0);
  int base = list.Begin(nullptr);
  list.Vertex(centre, color);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 p = map.Point(outline.points[i]);
    // With feather 2 and scale 4, `h` is 0.25; an offset of length 1 maps to length 4 and ends up
    // as 1 pixel.
    const Vec2 offset = map.Direction(outline.offsets[i]) * h;
    // The solid edge never crosses the centre, even for outlines smaller than the feather.
    Vec2 inset = offset;
    const Vec2 toCentre = centre - p;
    if (inset.SqrLength() > toCentre.SqrLength()) inset = -toCentre;
    list.Vertex(p - inset, color);
    list.Vertex(p + offset, clear);
  }
  const int ni = static_cast<int>(n);
  for (int i = 0; i < ni; ++i) {
    int j = i + 1 == ni ? 0 : i + 1;
    int inI = base + 1 + 2 * i, outI = inI + 1, inJ = base + 1 + 2 * j, outJ = inJ + 1;
    list.Triangle(base, inI, inJ);
    list.Triangle(inI, outI, outJ);
    list.Triangle(inI, outJ, inJ);
  }
}

void FillBand(DrawList& list, const LocalOutline& outer, const LocalOutline& inner, const PixelMapping& map,
              SDL_Color color, float feather) {
  const size_t n = outer.points.size();
  const float k = map.Scale();
  if (n < 3 || inner.points.size() != n || outer.offsets.size() != n || inner.offsets.size() != n || !(k > 0))
    return;
  SDL_Color clear = WithAlpha(color, 0);
  const float h = feather * 0.5f;
  int base = list.Begin(nullptr);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 o = map.Point(outer.points[i]), in = map.Point(inner.points[i]);
    // Dividing by `k` takes the mapping's scale out again, leaving offsets in pixel units that
    // match `h` and `inset`.
    const Vec2 oOff = map.Direction(outer.offsets[i]) * (1 / k), iOff = map.Direction(inner.offsets[i]) * (1 / k);
    // Measured after mapping, so whether a band counts as thin depends on its size on screen.
    const float thickness = Vec2::Distance(o, in);
    SDL_Color solid = thickness < feather ? WithAlpha(color, thickness / feather) : color;
    const float inset = std::min(h, thickness * 0.5f);
    list.Vertex(o + oOff * h, clear);
    list.Vertex(o - oOff * inset, solid);
    list.Vertex(in + iOff * inset, solid);
    list.Vertex(in - iOff * h, clear);
  }
  const int ni = static_cast<int>(n);
  for (int i = 0; i < ni; ++i) {
    // Wraps from the last point to the first, which closes the ring.
    int a = base + 4 * i, b = base + 4 * (i + 1 == ni ? 0 : i + 1);
    for (int q = 0; q < 3; ++q) {
      list.Triangle(a + q, a + q + 1, b + q + 1);
      list.Triangle(a + q, b + q + 1, b + q);
    }
  }
}

}  // namespace gyre
