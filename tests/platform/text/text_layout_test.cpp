/*
 * Checks how text is broken into lines, measured and fitted to a box. Each text goes through the
 * rich text parser or comes as ready spans, then through the layout, which returns lines made of
 * runs with a face and a pixel size. Most expectations compare two layouts instead of naming pixel
 * widths, so they hold for whichever version of the font is installed.
 */
#include "platform/text/text_layout.h"

#include <gtest/gtest.h>

#include <limits>

namespace gyre {
namespace {

// The result is dereferenced unchecked, so this path has to be one the library can load.
const FontAsset& Noto() { return *FontLibrary::Instance().Load("Fonts/NotoSans-Regular SDF"); }

TEST(TextLayout, WrapsAtSpacesAndBetweenCjkCharacters) {
  // A width of 0 means no wrapping; the single line's width then provides a limit that is sure to
  // force a break.
  TextBlock one = LayoutText(ParseRichText("one two three four five six", 32), Noto(), 0);
  ASSERT_EQ(one.lines.size(), 1u);
  TextBlock wrapped = LayoutText(ParseRichText("one two three four five six", 32), Noto(), one.width / 2);
  EXPECT_GE(wrapped.lines.size(), 2u);
  for (const TextLine& l : wrapped.lines) EXPECT_LE(l.width, one.width / 2 + 0.5f);
  EXPECT_NEAR(wrapped.height, one.lines[0].height * static_cast<float>(wrapped.lines.size()), 1);

  TextBlock cjk = LayoutText(ParseRichText("关卡关卡关卡关卡关卡关卡", 32), Noto(), 100);
  EXPECT_GE(cjk.lines.size(), 3u);  // no spaces, still wrapped
  // Chinese in a Latin font is drawn by a fallback face.
  EXPECT_NE(cjk.lines[0].runs[0].face, Noto().face());
}

TEST(TextLayout, LineBreaksAndSizeTagsShapeTheLines) {
  TextBlock b = LayoutText(ParseRichText("LEVEL 7\n<size=50%>(0:12.34)", 40), Noto(), 0);
  ASSERT_EQ(b.lines.size(), 2u);
  EXPECT_LT(b.lines[1].height, b.lines[0].height);
  EXPECT_EQ(b.lines[1].runs[0].pixelSize, 20);
  TextBlock blank = LayoutText(ParseRichText("a\n\nb", 40), Noto(), 0);
  // The empty middle line counts and keeps a height, so blank lines leave a visible gap.
  EXPECT_EQ(blank.lines.size(), 3u);
  EXPECT_GT(blank.lines[1].height, 0);
  // Drawing at a canvas scale lays out at the scaled pixel size.
  EXPECT_EQ(LayoutText(ParseRichText("x", 40), Noto(), 0, 1.5f).lines[0].runs[0].pixelSize, 60);
}

TEST(TextLayout, AutoSizeFitsTheBoxAndStaysInRange) {
  struct Case { const char* text; float w, h; bool wrap; };
  const std::vector<Case> cases = {
      {"Play", 300, 80, false},
      {"A much longer sentence that must wrap over several lines to fit", 300, 200, true},
      {"Настройки звука", 200, 60, false},
      {"设置", 120, 100, false},
  };
  for (const Case& c : cases) {
    float size = FitFontSize(c.text, Noto(), 18, 120, c.w, c.h, c.wrap);
    EXPECT_GE(size, 18) << c.text;
    // Staying below the maximum matters for the last check: a size stopped by the maximum could
    // still have room to grow.
    EXPECT_LT(size, 120) << c.text;
    TextBlock fit = LayoutText(ParseRichText(c.text, size), Noto(), c.wrap ? c.w : 0);
    EXPECT_LE(fit.width, c.w + 0.5f) << c.text;
    EXPECT_LE(fit.height, c.h + 0.5f) << c.text;
    // Half a size step bigger would not fit: the size is the largest that does.
    TextBlock over = LayoutText(ParseRichText(c.text, size + 0.5f), Noto(), c.wrap ? c.w : 0);
    EXPECT_TRUE(over.width > c.w + 0.5f || over.height > c.h + 0.5f) << c.text;
  }
  // A box too small for the minimum gives the minimum.
  EXPECT_EQ(FitFontSize("Impossible", Noto(), 18, 72, 10, 10, false), 18);
}

TEST(TextLayout, NonsenseSizesAreClampedNotTrusted) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float size : {nan, -5.0f, 0.0f, 1e9f}) {
    TextBlock b = LayoutText({{"abc", size}}, Noto(), 0);
    ASSERT_EQ(b.lines.size(), 1u) << size;
    EXPECT_GE(b.lines[0].runs[0].pixelSize, 1) << size;
    EXPECT_LE(b.lines[0].runs[0].pixelSize, 1000) << size;
    // The bad number is passed as both minimum and maximum, so neither limit can rescue the other.
    float fit = FitFontSize("abc", Noto(), size, size, 100, 40, false);
    EXPECT_GE(fit, 1) << size;
    EXPECT_LE(fit, 1000) << size;
  }
}

TEST(TextLayout, MalformedUtf8DecodesToReplacementCharacters) {
  // C3 announces a two-byte character but 28 does not continue it, so it becomes one replacement
  // and "(" is kept. F0 9F is cut off by the end, and each of its bytes gives a replacement. The
  // decoder thus always moves forward and the loop ends.
  std::string bad = "a\xC3\x28z\xF0\x9F";
  size_t i = 0;
  std::vector<char32_t> out;
  while (i < bad.size()) out.push_back(DecodeUtf8(bad, i));
  EXPECT_EQ(out, (std::vector<char32_t>{'a', 0xFFFD, '(', 'z', 0xFFFD, 0xFFFD}));
  EXPECT_NO_THROW(LayoutText(ParseRichText(bad, 30), Noto(), 50));
}

}  // namespace
}  // namespace gyre
