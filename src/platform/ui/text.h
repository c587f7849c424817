#pragma once
// A text element: UTF-8 text with rich-text size tags ("<size=60%>"), drawn with a font asset
// ("Fonts/NotoSans-Regular SDF") inside its rectangle, aligned, optionally wrapped, and optionally
// sized automatically (the largest size in [fontSizeMin, fontSizeMax] that fits the rectangle;
// `fontSize` reports the size chosen once the text is drawn, measured or ForceMeshUpdate is
// called, so a run that draws nothing never lays text out). Glyphs the font lacks come from the
// Noto fallbacks. Layout is redone only when something it depends on changes; rendered runs are
// cached.
#include <string>
#include <vector>

#include "platform/text/text_layout.h"
#include "platform/ui/graphic.h"

namespace gyre {

class Text : public Graphic {
 public:
  enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

  std::string text;                       ///< UTF-8, with optional size tags
  std::string font = "Fonts/NotoSans-Regular SDF";  ///< font asset resource path
  float fontSize = 36;                    ///< canvas units (with auto size: the size chosen)
  bool enableAutoSizing = false;
  float fontSizeMin = 18;                 ///< auto-size lower bound, canvas units
  float fontSizeMax = 72;                 ///< auto-size upper bound, canvas units
  Alignment alignment = Alignment::Center;
  bool wordWrap = true;

  void SetText(std::string t) { text = std::move(t); }
  /// The font asset in use (the default font when `font` names none).
  const FontAsset* fontAsset() const;
  void SetFont(const FontAsset* asset);
  void SetFontSize(float s) { fontSize = s; }

  /// Re-runs auto sizing and layout now if anything changed (otherwise free).
  void ForceMeshUpdate();
  /// Size of the laid-out text at the current font size, canvas units.
  Vec2 preferredSize();

  void Draw(UiDrawContext& ctx, const Rect& pixelRect, float alpha) override;

 private:
  struct LayoutKey {
    std::string text, font;
    float size = 0, width = 0, height = 0, scale = 0;
    bool wrap = false, autoSize = false;
    float minSize = 0, maxSize = 0;
    bool operator==(const LayoutKey&) const = default;
  };
  // Whether `key` was built from exactly these inputs (compared in place: no string copies).
  static bool Same(const LayoutKey& key, const std::string& text, const std::string& font, float size, float width,
                   float height, float scale, bool wrap, bool autoSize, float minSize, float maxSize);
  const TextBlock& LayoutAt(float scale, float widthPx);
  // Whether `spans_` at `scale` gives the pixel sizes `block_` was laid out at.
  bool SamePixelSizes(float scale) const;

  LayoutKey autoKey_;       // inputs of the last auto size
  // Inputs of `block_` but the scale, which counts only through the pixel sizes it gives the
  // spans: a world-space canvas whose scale drifts by a millionth lays nothing out again.
  LayoutKey drawKey_;
  std::vector<RichSpan> spans_;   // the text parsed at the font size of `drawKey_`
  std::vector<int> pixelSizes_;   // of `spans_` at the scale `block_` was laid out at
  TextBlock block_;
};

}  // namespace gyre
