/*
 * Covers the way from a resource path to a picture: mapping the path to a file, listing a folder,
 * reading a size from the file, and the cache on top. Much of it runs against the shipped texture
 * folder, so removing or renaming those pictures fails tests here. No renderer is created; the
 * cache is tested without one.
 */
#include "platform/render/texture_cache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/log.h"

namespace gyre {
namespace {

TEST(TexturePaths, ResourcePathsMapIntoTheTextureFolderOnly) {
  struct Case {
    const char* resource;
    const char* file;  // nullptr: refused
  };
  // The "Textures/" prefix is dropped and ".png" added. Refused are parent steps, a rest that is
  // empty or starts with a slash, backslashes, and a prefix that differs even in case.
  const Case cases[] = {
      {"Textures/glow", "/root/glow.png"},
      {"Textures/backgrounds2/sky01", "/root/backgrounds2/sky01.png"},
      {"Textures/../secret", nullptr},
      {"Textures/a/../../b", nullptr},
      {"Textures//etc/passwd", nullptr},
      {"Textures/", nullptr},
      {"Sounds/jump", nullptr},
      {"textures/glow", nullptr},
      {"Textures/a\\..\\b", nullptr},
  };
  for (const Case& c : cases) {
    auto file = TextureFilePath("/root", c.resource);
    if (c.file) {
      ASSERT_TRUE(file.has_value()) << c.resource;
      EXPECT_EQ(*file, c.file);
    } else {
      EXPECT_FALSE(file.has_value()) << c.resource;
    }
  }
}

// The game tells level backgrounds from decorations by size, and its background table needs
// more backgrounds than its seventeen recent picks.
TEST(ShippedTextures, BackgroundFolderHoldsBackgroundsAndTheirDecorations) {
  auto all = ListTextureFolder("Textures/backgrounds2");
  ASSERT_FALSE(all.empty());
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
  int backgrounds = 0;
  for (const auto& path : all) {
    auto size = ReadTextureSize(path);
    ASSERT_TRUE(size.has_value()) << path;
    std::string name = path.substr(path.rfind('/') + 1);
    bool isBackground = size->width == 256 && size->height == 256;
    backgrounds += isBackground;
    if (!isBackground) {
      // A decoration is named after its background plus four characters.
      std::string owner = "Textures/backgrounds2/" + name.substr(0, name.size() - 4);
      EXPECT_TRUE(ReadTextureSize(owner).has_value()) << path;
    }
  }
  // With 18, one background is still left when seventeen are held back as recent.
  EXPECT_GE(backgrounds, 18);
}

TEST(ShippedTextures, EffectSpritesExist) {
  for (const char* p : {"Textures/glow", "Textures/particle", "Textures/star", "Textures/spikes", "Textures/bar"})
    EXPECT_TRUE(ReadTextureSize(p).has_value()) << p;
}

TEST(TextureFolder, MissingFolderLogsAndGivesNothing) {
  LogCapture log;
  EXPECT_TRUE(ListTextureFolder("Textures/nope").empty());
  EXPECT_TRUE(ListTextureFolder("Textures/../..").empty());
  EXPECT_TRUE(log.Has(LogLevel::Error, "Texture folder not found: Textures/nope"));
}

TEST(TextureSize, NotAPngGivesNothing) {
  std::string dir = ::testing::TempDir();
  // Each temporary stream closes at the end of its statement, so the file is complete before it is
  // read. The first file has the right extension but the wrong signature; the second stops after
  // four of the eight signature bytes.
  std::ofstream(dir + "/fake.png") << "GIF89a this is not a png at all";
  std::ofstream(dir + "/short.png") << "\x89PNG";
  EXPECT_FALSE(ReadTextureSize("Textures/fake", dir).has_value());
  EXPECT_FALSE(ReadTextureSize("Textures/short", dir).has_value());
  EXPECT_FALSE(ReadTextureSize("Textures/absent", dir).has_value());
}

TEST(TextureCache, HeadlessGivesNullSilently) {
  LogCapture log;
  // A null renderer is the headless case, which must not count as an error.
  TextureCache cache(nullptr, DefaultTextureRoot());
  EXPECT_EQ(cache.Texture("Textures/glow"), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace gyre
