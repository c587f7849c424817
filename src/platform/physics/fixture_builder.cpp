#include "platform/physics/fixture_builder.h"

#include <algorithm>
#include <cmath>

namespace gyre {
namespace {

// Points closer than this are merged: Box2D welds them anyway and asserts on what is left.
constexpr float kWeld = 4 * b2_linearSlop;
constexpr float kMinRadius = 1e-4f;
constexpr float kMinArea = 1e-6f;

float SignedArea(const std::vector<b2Vec2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += b2Cross(p[i], p[(i + 1) % n]);
  return a * 0.5f;
}

// Drops consecutive near-duplicates (and, when closed, a last point equal to the first).
std::vector<b2Vec2> Welded(const std::vector<b2Vec2>& in, bool closed) {
  std::vector<b2Vec2> out;
  for (const b2Vec2& p : in)
    if (out.empty() || b2DistanceSquared(out.back(), p) > kWeld * kWeld) out.push_back(p);
  if (closed)
    while (out.size() > 1 && b2DistanceSquared(out.front(), out.back()) <= kWeld * kWeld) out.pop_back();
  return out;
}

bool StrictlyConvexCCW(const std::vector<b2Vec2>& p) {
  for (size_t i = 0, n = p.size(); i < n; ++i)
    if (b2Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) <= kMinArea) return false;
  return true;
}

bool InTriangle(b2Vec2 q, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
  return b2Cross(b - a, q - a) >= 0 && b2Cross(c - b, q - b) >= 0 && b2Cross(a - c, q - c) >= 0;
}

}  // namespace

void FixtureBuilder::Add(const b2Shape& shape) {
  b2FixtureDef d = def_;
  d.shape = &shape;
  out_.push_back(body_.CreateFixture(&d));
}

void FixtureBuilder::Circle(Vec2 center, float radius) {
  if (!(radius > kMinRadius) || !std::isfinite(radius)) return;
  b2CircleShape s;
  s.m_p = b2Mul(toBody_, b2Vec2(center.x, center.y));
  s.m_radius = radius;
  Add(s);
}

void FixtureBuilder::ConvexPiece(const std::vector<b2Vec2>& p) {
  if (p.size() < 3 || p.size() > b2_maxPolygonVertices || SignedArea(p) <= kMinArea) return;
  for (size_t i = 0; i < p.size(); ++i)
    if (b2DistanceSquared(p[i], p[(i + 1) % p.size()]) <= kWeld * kWeld) return;
  b2PolygonShape s;
  s.Set(p.data(), static_cast<int32>(p.size()));
  Add(s);
}

void FixtureBuilder::Polygon(std::span<const Vec2> points) {
  std::vector<b2Vec2> p;
  p.reserve(points.size());
  for (Vec2 v : points) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
    p.push_back(b2Mul(toBody_, b2Vec2(v.x, v.y)));
  }
  p = Welded(p, true);
  if (p.size() < 3) return;
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  if (std::fabs(SignedArea(p)) <= kMinArea) return;
  if (p.size() <= b2_maxPolygonVertices && StrictlyConvexCCW(p)) {
    ConvexPiece(p);
    return;
  }
  // Ear clipping: O(n²), fine for authored outlines.
  std::vector<b2Vec2> ring = p;
  size_t guard = ring.size() * ring.size() + 8;
  while (ring.size() > 3 && guard-- > 0) {
    const size_t n = ring.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      b2Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
      if (b2Cross(b - a, c - b) <= 0) continue;  // reflex or flat corner
      bool empty = true;
      for (size_t k = 0; k < n && empty; ++k) {
        if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
        empty = !InTriangle(ring[k], a, b, c);
      }
      if (!empty) continue;
      ConvexPiece({a, b, c});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) break;  // self-intersecting outline: keep what was clipped so far
  }
  if (ring.size() == 3) ConvexPiece(ring);
}

void FixtureBuilder::Chain(std::span<const Vec2> points, bool closed, ChainSides sides) {
  std::vector<b2Vec2> p;
  p.reserve(points.size());
  for (Vec2 v : points) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
    p.push_back(b2Mul(toBody_, b2Vec2(v.x, v.y)));
  }
  p = Welded(p, closed);
  if (p.size() < 2) return;
  if (closed && p.size() < 3) closed = false;
  if (!closed || std::fabs(SignedArea(p)) <= kMinArea) sides = ChainSides::Both;
  // Box2D chains collide on one side only, the right of their direction: a counter-clockwise
  // ring faces out, a clockwise one in. Both sides take a second chain in reverse order; each
  // keeps its smooth ghost-vertex seams.
  if (sides != ChainSides::Both && (SignedArea(p) > 0) == (sides == ChainSides::Inside))
    std::reverse(p.begin(), p.end());
  const int chains = sides == ChainSides::Both ? 2 : 1;
  for (int side = 0; side < chains; ++side) {
    if (side == 1) std::reverse(p.begin(), p.end());
    b2ChainShape s;
    if (closed) {
      s.CreateLoop(p.data(), static_cast<int32>(p.size()));
    } else {
      b2Vec2 prev = p[0] + (p[0] - p[1]);
      b2Vec2 next = p.back() + (p.back() - p[p.size() - 2]);
      s.CreateChain(p.data(), static_cast<int32>(p.size()), prev, next);
    }
    Add(s);
  }
}

}  // namespace gyre
