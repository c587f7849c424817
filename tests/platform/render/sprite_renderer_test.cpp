/*
 * Checks how a tiled sprite is cut into rectangles and texture coordinates. The layout is a static
 * function of two sizes, so no window, texture or object is needed. Tiles start at the corner with
 * the smallest x and y, and the last column and row are cut to fit.
 */
#include "platform/render/sprite_renderer.h"

#include <gtest/gtest.h>

namespace gyre {
namespace {

struct TileCase {
  Vec2 drawn, tile;
  size_t tiles;
  float lastWidth;  ///< local width of the last tile
  float lastU1;     ///< the part of the picture it shows
};

TEST(SpriteTiles, TiledDrawFillsTheDrawnSizeWithNativeTiles) {
  // First case: 3.4 / 0.64 = 5.3125, so six tiles; five full ones cover 3.2, the last is 0.2 wide
  // and shows 0.2 / 0.64 = 0.3125 of the picture.
  const TileCase cases[] = {
      {{3.4f, 0.32f}, {0.64f, 0.32f}, 6, 0.2f, 0.3125f},  // a bar stretched in width
      {{1.28f, 0.32f}, {0.64f, 0.32f}, 2, 0.64f, 1.0f},   // exact fit: no sliver tile
      {{0.3f, 0.32f}, {0.64f, 0.32f}, 1, 0.3f, 0.46875f},  // shorter than one tile
      {{1.0f, 1.0f}, {0.5f, 0.4f}, 6, 0.5f, 1.0f},         // two columns, three rows
  };
  for (const auto& c : cases) {
    auto tiles = SpriteRenderer::TileLayout(c.drawn, c.tile);
    ASSERT_EQ(tiles.size(), c.tiles) << c.drawn.x;
    const auto& last = tiles.back();
    EXPECT_NEAR(last.local.w, c.lastWidth, 1e-4);
    EXPECT_NEAR(last.u1, c.lastU1, 1e-4);
    float covered = 0;
    for (const auto& t : tiles) covered += t.local.w * t.local.h;
    EXPECT_NEAR(covered, c.drawn.x * c.drawn.y, 1e-4) << "tiles cover exactly the drawn size";
    EXPECT_NEAR(tiles.front().local.x, -c.drawn.x / 2, 1e-5) << "centred on the object";
    EXPECT_NEAR(tiles.front().local.y, -c.drawn.y / 2, 1e-5);
  }
}

TEST(SpriteTiles, PartialRowShowsTheBottomOfThePicture) {
  auto tiles = SpriteRenderer::TileLayout({0.5f, 0.6f}, {0.5f, 0.4f});
  ASSERT_EQ(tiles.size(), 2u);
  // The second row has 0.6 - 0.4 = 0.2 left, half a tile, so v runs from 0.5 to 1.
  EXPECT_NEAR(tiles[1].local.h, 0.2f, 1e-5);
  EXPECT_NEAR(tiles[1].v0, 0.5f, 1e-5);
  EXPECT_NEAR(tiles[1].v1, 1.0f, 1e-5);
}

TEST(SpriteTiles, DegenerateSizesDrawNothing) {
  EXPECT_TRUE(SpriteRenderer::TileLayout({0, 1}, {1, 1}).empty());
  EXPECT_TRUE(SpriteRenderer::TileLayout({1, 1}, {0, 1}).empty());
  EXPECT_TRUE(SpriteRenderer::TileLayout({-1, 1}, {1, 1}).empty());
  // This would be 1e8 tiles along each axis.
  EXPECT_TRUE(SpriteRenderer::TileLayout({1e6f, 1e6f}, {0.01f, 0.01f}).empty()) << "capped, not a hang";
}

}  // namespace
}  // namespace gyre
