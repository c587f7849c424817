#pragma once
// The layout rectangle of a UI object, placed inside its parent's rectangle (or the canvas):
//   anchors  = parent.min + parent.size × anchorMin / anchorMax
//   size     = (anchorMax − anchorMin) × parent.size + sizeDelta
//   pivot at = anchorMin corner + (anchor span) × pivot + anchoredPosition
// Units are canvas units (output pixels divided by the canvas scale factor), origin at the
// canvas's lower-left corner, y up. The object's Transform local scale scales the rectangle and
// its children about the pivot.
#include "platform/component.h"
#include "platform/math.h"

namespace gyre {

class Canvas;

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  Vec2 anchorMin{0.5f, 0.5f};       ///< lower-left anchor, fraction of the parent rectangle
  Vec2 anchorMax{0.5f, 0.5f};       ///< upper-right anchor, fraction of the parent rectangle
  Vec2 pivot{0.5f, 0.5f};           ///< fraction of this rectangle that sits at the anchored position
  Vec2 anchoredPosition{0, 0};      ///< pivot offset from the anchor reference point, canvas units
  Vec2 sizeDelta{100, 100};         ///< size beyond the anchor span, canvas units

  /// Setters for tweens and game code.
  void SetAnchoredPosition(Vec2 p) { anchoredPosition = p; }
  void SetSizeDelta(Vec2 s) { sizeDelta = s; }
  /// Lower-left corner offset from the lower-left anchor, canvas units.
  Vec2 offsetMin() const;
  void SetOffsetMin(Vec2 v);
  /// Upper-right corner offset from the upper-right anchor, canvas units.
  Vec2 offsetMax() const;
  void SetOffsetMax(Vec2 v);
  /// Sets the size along `axis` (canvas units) keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// This rectangle relative to its pivot, unscaled: x,y = −pivot × size.
  Rect rect() const;
  /// This rectangle on the canvas, with the local scales of it and its ancestors, canvas units.
  Rect CanvasRect() const;
  /// This rectangle in output pixels, origin at the lower-left of the output, y up.
  Rect PixelRect() const;
  /// The size of the parent rectangle (or the canvas), canvas units.
  Vec2 ParentSize() const;
  /// The canvas this rectangle belongs to (nearest Canvas up the hierarchy), or nullptr.
  Canvas* canvas() const;

  /// A rectangle in a local coordinate space and that space's mapping to the canvas
  /// (canvas = offset + scale × local). Lets a walk of the hierarchy place every rectangle from
  /// its parent's frame instead of recomputing the ancestors of each.
  struct Frame {
    Rect rect;
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
  };
  /// The frame of a root canvas: its whole area, unscaled.
  static Frame CanvasFrame(const Canvas& canvas);
  /// This rectangle placed in `parentSpace` (what ChildSpace of the parent gives).
  Frame PlaceIn(const Frame& parentSpace) const;
  /// The space this rectangle's children are placed in, given its own frame.
  Frame ChildSpace(const Frame& mine) const;
  /// The canvas-unit rectangle of a frame of this rectangle (its own scale applied).
  Rect CanvasRectOf(const Frame& mine) const;

 private:
  Frame ComputeFrame() const;
  Vec2 OwnScale() const;
  RectTransform* ParentRect() const;
};

}  // namespace gyre
