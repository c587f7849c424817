#pragma once
// A screen-space canvas: the root of a UI hierarchy drawn over the world. Root canvases draw in
// ascending `sortingOrder` (equal orders in the order they were enabled); inside a canvas, objects
// draw in hierarchy order, later siblings on top.
//
// Scale with screen size: the scale factor (output pixels per canvas unit) blends the width and
// height ratios of the output to `referenceResolution` in log space by `matchWidthOrHeight`
// (0 width, 1 height), so a layout authored at the reference size scales with the window.
//
// World space (`worldSpace`): the canvas is a panel in the world (a clock floating by a loop). Its
// own RectTransform's sizeDelta is its size in canvas units, its Transform places it (pivot at the
// position, one canvas unit = lossy scale world units) and the main camera maps it to the screen.
#include "platform/component.h"
#include "platform/math.h"

namespace gyre {

class Canvas : public Component {
 public:
  int sortingOrder = 0;                       ///< drawing order among root canvases
  bool scaleWithScreenSize = true;            ///< false: one canvas unit per output pixel
  Vec2 referenceResolution{1280, 720};        ///< layout size, canvas units
  float matchWidthOrHeight = 0.5f;            ///< 0 matches width, 1 height
  bool worldSpace = false;                    ///< placed in the world instead of over the screen

  /// Output pixels per canvas unit for the current output size.
  float scaleFactor() const;
  /// The canvas size in canvas units (output size / scale factor).
  Vec2 CanvasSize() const;
  /// The output size in pixels (the UI system's screen size).
  Vec2 OutputSize() const;
  /// True when no ancestor carries a canvas.
  bool isRootCanvas() const;
  /// A rectangle in canvas units → output pixels (origin lower-left, y up).
  Rect CanvasToPixels(const Rect& r) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace gyre
