/*
 * Checks which installed font face draws a given character, and how text made from it is scaled.
 * The font library is one shared instance, so what it has loaded or already reported carries over
 * from test to test in the same process. A path leads to a font asset, the asset to a face, and a
 * character the face lacks to another face in the fallback chain. The texture test takes the last
 * step, from a face and a string to an SDL texture.
 */
#include "platform/text/font_library.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/log.h"
#include "platform/text/text_layout.h"
#include "platform/text/text_texture_cache.h"

namespace gyre {
namespace {

TEST(FontLibrary, EveryTableFontResolvesToAnInstalledFaceWithItsFamilyName) {
  FontLibrary& lib = FontLibrary::Instance();
  for (const FontLibrary::TableRow& row : FontLibrary::Table()) {
    const FontAsset* f = lib.Load(row.resourcePath);
    ASSERT_NE(f, nullptr) << row.resourcePath;
    EXPECT_EQ(f->familyName, row.familyName);
    EXPECT_NE(f->face(), kNoFace) << row.resourcePath;
    EXPECT_NE(lib.Font(f->face(), 24), nullptr) << lib.FaceDescription(f->face());
    EXPECT_EQ(lib.Load(row.resourcePath), f);  // loaded once
  }
  EXPECT_EQ(lib.Load("Fonts/NotoSansSC-Regular SDF")->familyName, "Noto Sans SC");
  EXPECT_EQ(lib.Load("Fonts/VPPixel-Simplified SDF")->familyName, "VP Pixel");
}

TEST(FontLibrary, UnknownPathIsAnErrorAndTextFallsBackToTheDefault) {
  // The error is given once per path, so this path must be one that no earlier test in the process
  // has asked for.
  LogCapture log;
  EXPECT_EQ(FontLibrary::Instance().Load("Fonts/Missing SDF"), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Text: no font asset at \"Fonts/Missing SDF\""));
  log.Clear();
  EXPECT_EQ(FontLibrary::Instance().Load("Fonts/Missing SDF"), nullptr);
  EXPECT_TRUE(log.Lines().empty());  // said once, not on every layout
  EXPECT_EQ(FontLibrary::Instance().Default()->familyName, "Noto Sans");
}

// Each script's sample must be drawable by some face in the fallback chain of every font, and by
// the font meant for it on its own.
TEST(FontLibrary, ScriptsHaveGlyphsDirectlyOrThroughFallback) {
  struct Case {
    const char* font;
    const char* sample;
    // False does not demand that a fallback is used; it only drops the check that the font manages
    // alone.
    bool ownFace;  // the font itself covers the sample
  };
  const std::vector<Case> cases = {
      {"Fonts/NotoSansSC-Regular SDF", "你好世界关卡", true},
      {"Fonts/NotoSansJP-Regular SDF", "こんにちはレベル", true},
      {"Fonts/NotoSansKR-Regular SDF", "안녕하세요레벨", true},
      {"Fonts/NotoSans-Regular SDF", "Привет, уровень", true},
      {"Fonts/NotoSans-Regular SDF", "Ação, café, niño, Über", true},
      {"Fonts/VPPixel-Simplified SDF", "Level", true},
      {"Fonts/VPPixel-Simplified SDF", "关卡你好", false},
      {"Fonts/VPPixel-Simplified SDF", "안녕하세요", false},
      {"Fonts/AmaticSC-Regular SDF", "Привет 你好", false},
  };
  FontLibrary& lib = FontLibrary::Instance();
  for (const Case& c : cases) {
    const FontAsset* font = lib.Load(c.font);
    ASSERT_NE(font, nullptr);
    std::string s = c.sample;
    bool allOwn = true;
    // DecodeUtf8 moves the index past the character it read, so the loop has no step of its own.
    for (size_t i = 0; i < s.size();) {
      char32_t cp = DecodeUtf8(s, i);
      // Spaces and commas are left out because they say nothing about the script being tested.
      if (cp == ' ' || cp == ',') continue;
      FaceId face = lib.FaceFor(*font, cp);
      // FaceFor returns a face in any case, so whether that face really has the glyph is asked
      // separately.
      EXPECT_TRUE(lib.Provides(face, cp)) << c.font << " U+" << std::hex << static_cast<unsigned>(cp);
      allOwn = allOwn && face == font->face();
    }
    if (c.ownFace) {
      EXPECT_TRUE(allOwn) << c.font << " " << c.sample;
    }
  }
}

TEST(TextTextures, OnlyThePixelFontKeepsHardEdgesWhenScaled) {
  // A software renderer on a surface: no window needed.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(target, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  {
    // The inner block ends the cache's life before the renderer it works with is destroyed.
    TextTextureCache cache(renderer);
    struct Case { const char* font; SDL_ScaleMode mode; };
    for (const Case& c : {Case{FontLibrary::kPixelFont, SDL_ScaleModeNearest}, Case{FontLibrary::kDefaultFont, SDL_ScaleModeLinear},
                          Case{"Fonts/AmaticSC-Regular SDF", SDL_ScaleModeLinear}}) {
      SCOPED_TRACE(c.font);
      const FontAsset* asset = FontLibrary::Instance().Load(c.font);
      ASSERT_NE(asset, nullptr);
      if (asset->face() == kNoFace) continue;  // not installed: covered by the table test
      EXPECT_EQ(FontLibrary::Instance().IsPixelFace(asset->face()), c.mode == SDL_ScaleModeNearest);
      const TextTextureCache::Entry& e = cache.Get(asset->face(), 24, "Gyre 12");
      ASSERT_NE(e.texture, nullptr);
      // Starts as a mode that no case expects, so a query that left it untouched could not pass.
      SDL_ScaleMode mode = SDL_ScaleModeBest;
      ASSERT_EQ(SDL_GetTextureScaleMode(e.texture, &mode), 0);
      EXPECT_EQ(mode, c.mode);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

}  // namespace
}  // namespace gyre
