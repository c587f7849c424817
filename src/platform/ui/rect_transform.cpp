/*
 * Turns anchors, pivot, size and scale into a rectangle on the canvas. ComputeFrame climbs the
 * parents recursively and alternates ChildSpace and PlaceIn on the way back; a walk down the
 * hierarchy can call the same two steps itself. A Frame's rect leaves out the object's own scale,
 * which CanvasRectOf applies for the object and ChildSpace folds into the mapping for its
 * children. Nothing is cached, so each rect, CanvasRect or PixelRect call repeats the climb.
 */
#include "platform/ui/rect_transform.h"

#include "platform/game_object.h"
#include "platform/ui/canvas.h"

namespace gyre {

RectTransform* RectTransform::ParentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Vec2 RectTransform::OwnScale() const {
  // A root canvas is scaled by its scaler (or, in the world, by its placement), not by layout.
  Canvas* own = gameObject().GetComponent<Canvas>();
  return own && own->isRootCanvas() ? Vec2{1, 1} : transform().localScale();
}

RectTransform::Frame RectTransform::CanvasFrame(const Canvas& canvas) {
  Vec2 size = canvas.CanvasSize();
  return {{0, 0, size.x, size.y}, {0, 0}, {1, 1}};
}

RectTransform::Frame RectTransform::ChildSpace(const Frame& mine) const {
  // Children live in this rectangle's local frame, which its own scale maps about the pivot.
  Vec2 pivotAt{mine.rect.x + mine.rect.w * pivot.x, mine.rect.y + mine.rect.h * pivot.y};
  Vec2 s = OwnScale();
  // Scaling about the pivot maps p to pivotAt × (1 − s) + s × p, so the first term joins the
  // offset. From an unscaled space, a pivot at 100 with scale 0.5 gives offset 50, and 100 still
  // maps to 100.
  return {mine.rect,
          mine.offset + Vec2{mine.scale.x * pivotAt.x * (1 - s.x), mine.scale.y * pivotAt.y * (1 - s.y)},
          {mine.scale.x * s.x, mine.scale.y * s.y}};
}

RectTransform::Frame RectTransform::PlaceIn(const Frame& parentSpace) const {
  if (Canvas* own = gameObject().GetComponent<Canvas>(); own && own->isRootCanvas()) return CanvasFrame(*own);
  const Rect& pr = parentSpace.rect;
  Vec2 aMin{pr.x + pr.w * anchorMin.x, pr.y + pr.h * anchorMin.y};
  Vec2 aMax{pr.x + pr.w * anchorMax.x, pr.y + pr.h * anchorMax.y};
  // In a parent 800 wide at 0, anchors 0 to 1 with sizeDelta −40 give a width of 760; a centred
  // pivot lands at 400, so the left edge is at 20.
  Vec2 size = (aMax - aMin) + sizeDelta;
  Vec2 pivotAt{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
               aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
  Frame f = parentSpace;
  f.rect = {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
  return f;
}

RectTransform::Frame RectTransform::ComputeFrame() const {
  RectTransform* parent = ParentRect();
  Frame space;
  // A nested canvas that has a parent rectangle is laid out by its anchors like any other object.
  if (Canvas* own = gameObject().GetComponent<Canvas>(); own && (!parent || own->isRootCanvas())) {
    return CanvasFrame(*own);
  } else if (parent) {
    space = parent->ChildSpace(parent->ComputeFrame());
  } else if (Canvas* c = canvas()) {
    space = CanvasFrame(*c);
  }
  return PlaceIn(space);
}

Vec2 RectTransform::ParentSize() const {
  if (RectTransform* parent = ParentRect()) {
    Rect r = parent->rect();
    return {r.w, r.h};
  }
  if (Canvas* c = canvas()) return c->CanvasSize();
  return {0, 0};
}

Rect RectTransform::rect() const {
  Rect r = ComputeFrame().rect;
  return {-pivot.x * r.w, -pivot.y * r.h, r.w, r.h};
}

Rect RectTransform::CanvasRect() const { return CanvasRectOf(ComputeFrame()); }

Rect RectTransform::CanvasRectOf(const Frame& f) const {
  Vec2 pivotAt{f.rect.x + f.rect.w * pivot.x, f.rect.y + f.rect.h * pivot.y};
  Vec2 s = OwnScale();
  // Own scale about the pivot, then the ancestors' mapping.
  Rect local{pivotAt.x - f.rect.w * pivot.x * s.x, pivotAt.y - f.rect.h * pivot.y * s.y, f.rect.w * s.x,
             f.rect.h * s.y};
  Rect out{f.offset.x + f.scale.x * local.x, f.offset.y + f.scale.y * local.y, f.scale.x * local.w,
           f.scale.y * local.h};
  // A negative scale mirrors the rectangle; x 100 with width −50 becomes x 50 with width 50.
  if (out.w < 0) { out.x += out.w; out.w = -out.w; }
  if (out.h < 0) { out.y += out.h; out.h = -out.h; }
  return out;
}

Rect RectTransform::PixelRect() const {
  Rect r = CanvasRect();
  Canvas* c = canvas();
  return c ? c->CanvasToPixels(r) : r;
}

Vec2 RectTransform::offsetMin() const {
  return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

// Moves one corner and leaves offsetMax alone. With pivot 0.5, position 0 and sizeDelta 100,
// setting −30 in place of −50 gives sizeDelta 80 and position 10, so the far corner stays at 50.
void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 offset = v - offsetMin();
  sizeDelta -= offset;
  anchoredPosition += Vec2{offset.x * (1 - pivot.x), offset.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 offset = v - offsetMax();
  sizeDelta += offset;
  anchoredPosition += Vec2{offset.x * pivot.x, offset.y * pivot.y};
}

// Solves the size formula for sizeDelta: a size of 300 across a full 800 span stores −500. It uses
// the parent's size at the time of the call, so a stretched rectangle changes size again when its
// parent does.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vec2 parent = ParentSize();
  if (axis == Axis::Horizontal)
    sizeDelta.x = size - parent.x * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - parent.y * (anchorMax.y - anchorMin.y);
}

}  // namespace gyre
