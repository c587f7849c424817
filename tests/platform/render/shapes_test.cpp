/*
 * Checks the triangles that the shape functions put into a DrawList, and how the list culls and
 * batches them. The lists have no renderer, so nothing is drawn and the tests read the vertices
 * and indices back. Shapes get soft edges from a band one pixel wide, half inside and half outside
 * the true outline, whose alpha falls to zero, and most expected distances follow from that half
 * pixel.
 */
#include "platform/render/shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace gyre {
namespace {

Vec2 Pos(const SDL_Vertex& v) { return {v.position.x, v.position.y}; }

TEST(Shapes, StripOfAStraightLineHasSolidCoreAndFeatheredSides) {
  DrawList list(nullptr);
  SDL_Color white{255, 255, 255, 255};
  std::vector<StripPoint> pts = {{{10, 50}, 4, white}, {{60, 50}, 4, white}, {{110, 50}, 4, white}};
  StrokeStrip(list, pts, false, false);
  ASSERT_EQ(list.vertices().size(), 12u);
  // Two segments, each with three bands across the line, two triangles a band and three indices a
  // triangle: 3 · 2 · 3 = 18.
  ASSERT_EQ(list.indices().size(), 2u * 18u);
  // Per point: outer edge (transparent), solid edge, solid edge, outer edge, across the line.
  const float expectOffset[4] = {4.5f, 3.5f, -3.5f, -4.5f};
  const Uint8 expectAlpha[4] = {0, 255, 255, 0};
  for (size_t i = 0; i < 12; ++i) {
    // The half width is 4, so the solid part ends at 3.5 and the fade at 4.5. Absolute values are
    // compared, so either side of the line may come first.
    EXPECT_NEAR(std::fabs(Pos(list.vertices()[i]).y - 50), std::fabs(expectOffset[i % 4]), 1e-4);
    EXPECT_EQ(list.vertices()[i].color.a, expectAlpha[i % 4]);
  }
  for (int idx : list.indices()) EXPECT_LT(idx, 12);
}

TEST(Shapes, ClosedStripJoinsTheLastPointToTheFirst) {
  DrawList list(nullptr);
  SDL_Color c{255, 0, 0, 255};
  std::vector<StripPoint> square = {{{0, 0}, 2, c}, {{100, 0}, 2, c}, {{100, 100}, 2, c}, {{0, 100}, 2, c}};
  StrokeStrip(list, square, true, false);
  // Four points give four segments, the fourth leading back to the start; an open strip would have
  // three.
  EXPECT_EQ(list.indices().size(), 4u * 18u);
  // A right-angle corner is mitred: its outer vertex sits √2 × (w + ½) from the corner.
  EXPECT_NEAR(Vec2::Distance(Pos(list.vertices()[0]), {0, 0}), std::sqrt(2.0f) * 2.5f, 1e-3);
}

TEST(Shapes, ThinLinesFadeInsteadOfVanishing) {
  DrawList list(nullptr);
  std::vector<StripPoint> pts = {{{0, 0}, 0.25f, {255, 255, 255, 255}}, {{50, 0}, 0.25f, {255, 255, 255, 255}}};
  StrokeStrip(list, pts, false, false);
  ASSERT_EQ(list.vertices().size(), 8u);
  // The width in a StripPoint is a half width, so 0.25 means half a pixel in all: 255 · 0.5 =
  // 127.5, rounded to 128. Vertex 1 is on a solid edge, where alpha would otherwise be full.
  EXPECT_EQ(list.vertices()[1].color.a, 128) << "half a pixel wide: half coverage";
}

TEST(Shapes, DegenerateInputDrawsNothing) {
  DrawList list(nullptr);
  SDL_Color c{255, 255, 255, 255};
  // Both points coincide, so the strip has no direction to take a normal from. The two-point
  // outline below encloses no area.
  std::vector<StripPoint> same = {{{5, 5}, 2, c}, {{5, 5}, 2, c}};
  StrokeStrip(list, same, false, true);
  std::vector<Vec2> two = {{0, 0}, {1, 1}};
  FillConvex(list, two, c);
  EXPECT_TRUE(list.vertices().empty());
}

TEST(Shapes, DiscHasSolidInsideAndTransparentRimEitherWinding) {
  for (bool clockwise : {false, true}) {
    DrawList list(nullptr);
    const int n = CircleSegments(20);
    std::vector<Vec2> outline;
    for (int i = 0; i < n; ++i) {
      // Negating the index walks the same circle the other way round. The inset must point inwards
      // in both cases.
      float a = 2 * kPi * static_cast<float>(clockwise ? -i : i) / static_cast<float>(n);
      outline.push_back(Vec2{100, 100} + Vec2{std::cos(a), std::sin(a)} * 20);
    }
    FillConvex(list, outline, {255, 255, 255, 255});
    // One vertex comes first, then a solid and a rim vertex for each outline point, hence the
    // offsets 1 + 2i and 2 + 2i below.
    ASSERT_EQ(list.vertices().size(), static_cast<size_t>(1 + 2 * n));
    for (int i = 0; i < n; ++i) {
      const SDL_Vertex& solid = list.vertices()[static_cast<size_t>(1 + 2 * i)];
      const SDL_Vertex& rim = list.vertices()[static_cast<size_t>(2 + 2 * i)];
      EXPECT_NEAR(Vec2::Distance(Pos(solid), {100, 100}), 19.5f, 0.05f);
      EXPECT_NEAR(Vec2::Distance(Pos(rim), {100, 100}), 20.5f, 0.05f);
      EXPECT_EQ(rim.color.a, 0);
    }
  }
}

TEST(Shapes, SegmentCountGrowsWithRadiusWithinBounds) {
  // 24 and 512 are the limits: even a radius of zero gets the smallest count, and a huge one
  // cannot grow past the largest.
  EXPECT_EQ(CircleSegments(0), 24);
  EXPECT_GT(CircleSegments(200), CircleSegments(50));
  EXPECT_EQ(CircleSegments(1e6f), 512);
}

TEST(DrawList, CullingLeavesOutOnlyTrianglesWhollyOffTheOutput) {
  DrawList list(nullptr);
  list.CullOutside(100, 50);
  const int base = list.Begin(nullptr);
  for (Vec2 p : {Vec2{-10, 10}, Vec2{-1, 20}, Vec2{-5, 40}, Vec2{1, 10}, Vec2{50, 60}, Vec2{60, 70}, Vec2{120, 80}})
    list.Vertex(p, {});
  list.Triangle(base, base + 1, base + 2);      // left of the output
  list.Triangle(base + 1, base + 2, base + 3);  // one corner on it
  list.Triangle(base + 4, base + 5, base + 6);  // below it
  list.Triangle(base, base + 3, base + 4);      // across it
  // Both kept triangles use vertex 3 at (1, 10), the only one inside 100×50. A dropped triangle
  // has all three corners beyond the same edge.
  EXPECT_EQ(list.indices(), (std::vector<int>{1, 2, 3, 0, 3, 4}));
  list.KeepAll();
  list.Triangle(base, base + 1, base + 2);
  // The six indices kept earlier plus three for the first triangle, which was dropped while
  // culling was on.
  EXPECT_EQ(list.indices().size(), 9u) << "without culling everything is sent";
}

TEST(DrawList, ConsecutiveMeshesWithOneTextureShareACall) {
  DrawList list(nullptr);
  // Made-up addresses are enough here: the list has no renderer, and the test needs only two
  // textures that differ.
  auto* texA = reinterpret_cast<SDL_Texture*>(0x10);
  auto* texB = reinterpret_cast<SDL_Texture*>(0x20);
  EXPECT_EQ(list.Begin(texA), 0);
  list.Vertex({0, 0}, {});
  list.Triangle(0, 0, 0);
  // Begin returns the index that the next vertex will get: 1 after one vertex in the same batch,
  // and 0 again once a new texture has emptied the list.
  EXPECT_EQ(list.Begin(texA), 1) << "same texture: appended";
  list.Vertex({0, 0}, {});
  list.Triangle(1, 1, 1);
  EXPECT_EQ(list.Begin(texB), 0) << "texture change: the batch was sent first";
}

TEST(DrawList, ColourConversionRoundsAndClamps) {
  // The second argument scales alpha only: 0.5 · 0.5 · 255 = 63.75, rounded to 64. Green is 127.5,
  // rounded up to 128, while 1.5 and -1 are held to the ends of the range.
  SDL_Color c = ToSdlColor({1.5f, 0.5f, -1, 0.5f}, 0.5f);
  EXPECT_EQ(c.r, 255);
  EXPECT_EQ(c.g, 128);
  EXPECT_EQ(c.b, 0);
  EXPECT_EQ(c.a, 64);
}

}  // namespace
}  // namespace gyre
