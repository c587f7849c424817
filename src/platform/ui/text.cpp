/*
 * Turns rich text into runs of cached textures placed inside a rectangle. Draw first settles the
 * font size through ForceMeshUpdate, then takes a block from LayoutAt, aligns it and tints each
 * run into place. Two keys guard the costly steps: autoKey_ the size search, drawKey_ with
 * pixelSizes_ the parsing and layout. The search has to come first because the size it writes to
 * fontSize is part of the second key.
 */
#include "platform/ui/text.h"

#include <cmath>

#include "platform/text/text_texture_cache.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_draw.h"

namespace gyre {

const FontAsset* Text::fontAsset() const {
  FontLibrary& lib = FontLibrary::Instance();
  const FontAsset* f = font.empty() ? nullptr : lib.Load(font);
  return f ? f : lib.Default();
}

void Text::SetFont(const FontAsset* asset) {
  if (asset) font = asset->resourcePath;
}

void Text::ForceMeshUpdate() {
  if (!enableAutoSizing) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  // The size is keyed as 0 because fontSize is the result here, not an input.
  if (Same(autoKey_, text, font, 0, r.w, r.h, 1, wordWrap, true, fontSizeMin, fontSizeMax)) return;
  autoKey_ = LayoutKey{text, font, 0, r.w, r.h, 1, wordWrap, true, fontSizeMin, fontSizeMax};
  fontSize = FitFontSize(text, *fontAsset(), fontSizeMin, fontSizeMax, r.w, r.h, wordWrap);
}

Vec2 Text::preferredSize() {
  ForceMeshUpdate();
  TextBlock b = LayoutText(ParseRichText(text, fontSize), *fontAsset(), 0);
  return {b.width, b.height};
}

bool Text::Same(const LayoutKey& key, const std::string& text, const std::string& font, float size, float width,
                float height, float scale, bool wrap, bool autoSize, float minSize, float maxSize) {
  // Numbers are compared before strings, so a resized rectangle is rejected without scanning the
  // text.
  return key.size == size && key.width == width && key.height == height && key.scale == scale && key.wrap == wrap &&
         key.autoSize == autoSize && key.minSize == minSize && key.maxSize == maxSize && key.text == text &&
         key.font == font;
}

bool Text::SamePixelSizes(float scale) const {
  if (spans_.size() != pixelSizes_.size()) return false;
  for (size_t i = 0; i < spans_.size(); ++i)
    if (FontPixelSize(spans_[i].size * scale) != pixelSizes_[i]) return false;
  return true;
}

const TextBlock& Text::LayoutAt(float scale, float widthPx) {
  const bool sameText = Same(drawKey_, text, font, fontSize, widthPx, 0, 0, wordWrap, false, 0, 0);
  if (sameText && SamePixelSizes(scale)) return block_;
  // Passing the key's own width and wrap back makes those two match, so the spans are parsed again
  // only for a new text, font or size; a mere width change reuses them. This has to run before
  // drawKey_ is overwritten.
  if (!Same(drawKey_, text, font, fontSize, drawKey_.width, 0, 0, drawKey_.wrap, false, 0, 0))
    spans_ = ParseRichText(text, fontSize);
  drawKey_ = LayoutKey{text, font, fontSize, widthPx, 0, 0, wordWrap, false, 0, 0};
  pixelSizes_.clear();
  for (const RichSpan& span : spans_) pixelSizes_.push_back(FontPixelSize(span.size * scale));
  block_ = LayoutText(spans_, *fontAsset(), wordWrap ? widthPx : 0, scale);
  return block_;
}

void Text::Draw(UiDrawContext& ctx, const Rect& pixelRect, float alpha) {
  if (text.empty() || !ctx.text) return;
  ForceMeshUpdate();
  // Flooring the width lets 200.2 and 200.9 share one layout.
  const TextBlock& b = LayoutAt(ctx.scaleFactor, std::floor(pixelRect.w));
  Color c = DrawColor(alpha);
  // Right is 5, giving column 2 and row 1, so the enum has to stay ordered row by row.
  int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
  int row = static_cast<int>(alignment) / 3;     // 0 top, 1 middle, 2 bottom
  // Top of the block, in y-down pixels from the output's top.
  float rectTop = ctx.outputHeight - (pixelRect.y + pixelRect.h);
  float top = row == 0 ? rectTop : row == 1 ? rectTop + (pixelRect.h - b.height) / 2 : rectTop + pixelRect.h - b.height;
  for (const TextLine& line : b.lines) {
    float left = column == 0 ? pixelRect.x
                 : column == 1 ? pixelRect.x + (pixelRect.w - line.width) / 2
                               : pixelRect.x + pixelRect.w - line.width;
    for (const TextRun& run : line.runs) {
      const TextTextureCache::Entry& e = ctx.text->Get(run.face, run.pixelSize, run.text);
      if (!e.texture) continue;
      // Baseline minus ascent is the texture's top; whole pixels keep the run from being smeared
      // between two rows.
      float y = std::round(top + line.top + line.baseline - run.ascent);
      float x = std::round(left + run.x);
      // Back to the y-up rectangle DrawTinted takes.
      Rect dst{x, ctx.outputHeight - (y + static_cast<float>(e.height)), static_cast<float>(e.width),
               static_cast<float>(e.height)};
      DrawTinted(ctx, e.texture, dst, c);
    }
  }
}

}  // namespace gyre
