#pragma once
// Lays out rich text into lines of runs: word wrap at spaces (and between CJK characters),
// explicit line breaks, per-glyph font fallback, per-span sizes. Units are pixels of the size
// asked for: lay out at size × scale to draw crisply at a canvas scale.
#include <string>
#include <vector>

#include "platform/text/font_library.h"
#include "platform/text/rich_text.h"

namespace gyre {

/// A piece of one line drawn with one face at one size.
struct TextRun {
  std::string text;    ///< UTF-8
  FaceId face = kNoFace;
  int pixelSize = 0;
  float x = 0;         ///< left edge, from the line's left edge
  float width = 0;
  float ascent = 0;    ///< the face's ascent at this size (baseline minus top)
};

struct TextLine {
  std::vector<TextRun> runs;
  float width = 0;     ///< from the first run's left to the last run's right
  float top = 0;       ///< from the block's top, downwards
  float height = 0;    ///< line advance
  float baseline = 0;  ///< from the line's top
};

struct TextBlock {
  std::vector<TextLine> lines;
  float width = 0;   ///< widest line
  float height = 0;  ///< sum of line heights
};

/// The whole pixel size a font size becomes: rounded, at least 1, at most 1000 (NaN gives 1).
int FontPixelSize(float size);

/// Lays out `spans` (sizes in the same units as `wrapWidth`) with `font`; `wrapWidth` <= 0 means
/// no wrapping. `scale` multiplies every size and `wrapWidth` is taken as already scaled; the
/// layout depends on it only through the pixel sizes (FontPixelSize) of the scaled span sizes.
TextBlock LayoutText(const std::vector<RichSpan>& spans, const FontAsset& font, float wrapWidth,
                     float scale = 1);

/// The largest font size in [minSize, maxSize] (to 0.25 units) whose layout of `richText` fits
/// a `width` × `height` box (wrapping at `width` when `wrap`); `minSize` when none fits.
float FitFontSize(const std::string& richText, const FontAsset& font, float minSize, float maxSize,
                  float width, float height, bool wrap);

/// Decodes one UTF-8 code point at `i` and advances `i`; malformed bytes give U+FFFD.
char32_t DecodeUtf8(const std::string& s, size_t& i);
/// Appends `cp` to `out` as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace gyre
