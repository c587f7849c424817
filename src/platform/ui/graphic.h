#pragma once
// Base of everything a canvas draws (images, texts): a colour with alpha and whether the pointer
// can hit it. Drawn in hierarchy order with the canvas groups' alpha multiplied in.
#include "platform/component.h"
#include "platform/math.h"

namespace gyre {

class RectTransform;
struct UiDrawContext;

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};      ///< base colour and alpha
  bool raycastTarget = true;    ///< whether the pointer can hit this graphic

  /// Setters for tweens.
  void SetColor(Color c) { color = c; }
  void SetAlpha(float a) { color.a = Clamp01(a); }
  /// A multiplier on `color` set by the selectable that owns this graphic (state tints).
  Color tint{1, 1, 1, 1};

  /// The rectangle this graphic fills (its object's RectTransform), or nullptr.
  RectTransform* rectTransform() const;
  /// Draws over `pixelRect` (output pixels, y up) with the groups' `alpha` multiplied in.
  virtual void Draw(UiDrawContext& ctx, const Rect& pixelRect, float alpha) = 0;

  void Awake() override;

 protected:
  /// `color` × `tint` with `alpha` folded in.
  Color DrawColor(float alpha) const;

 private:
  mutable RectTransform* rect_ = nullptr;
};

}  // namespace gyre
