// A picture's average colour read from its file: weighted by opacity, and nothing for paths that
// leave the texture folder or files that are missing.
#include "platform/render/texture_average.h"

#include <gtest/gtest.h>

namespace gyre {
namespace {

TEST(TextureAverage, ShippedPicturesAndRefusedPaths) {
  const auto white = ReadTextureAverageColor("Textures/white");
  ASSERT_TRUE(white.has_value());
  EXPECT_NEAR(white->r, 1, 1e-4f);
  EXPECT_NEAR(white->b, 1, 1e-4f);
  EXPECT_NEAR(white->a, 1, 1e-4f);

  // A soft disc: white where it shows, so its see-through corners do not darken the mean.
  const auto disc = ReadTextureAverageColor("Textures/particle");
  ASSERT_TRUE(disc.has_value());
  EXPECT_NEAR(disc->g, 1, 1e-3f);
  EXPECT_LT(disc->a, 0.9f);

  for (const char* bad : {"Textures/../CMakeLists", "Textures/none", "Sounds/white", ""})
    EXPECT_FALSE(ReadTextureAverageColor(bad).has_value()) << bad;
}

}  // namespace
}  // namespace gyre
