#pragma once
// A picture or a plain shape filling its rectangle: a sprite by resource path ("Textures/icon"),
// or a colour; optionally a rounded rectangle with a thin outline (the game's panels). A fill
// amount below 1 draws only the left part (progress bars).
#include <string>

#include "platform/ui/graphic.h"

namespace gyre {

class Image : public Graphic {
 public:
  enum class Shape { Rectangle, RoundedRect };

  std::string sprite;             ///< resource path of the picture; empty for a plain shape
  Shape shape = Shape::Rectangle;
  float cornerRadius = 16;        ///< rounded corners, canvas units
  float outlineWidth = 0;         ///< outline thickness, canvas units (0: none)
  Color outlineColor{1, 1, 1, 1};
  float fillAmount = 1;           ///< fraction drawn, from the left, in [0, 1]

  void SetFillAmount(float f) { fillAmount = Clamp01(f); }
  void Draw(UiDrawContext& ctx, const Rect& pixelRect, float alpha) override;
};

}  // namespace gyre
