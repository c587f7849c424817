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

RectTransform::Frame RectTransform::ComputeFrame() const {
  RectTransform* parent = ParentRect();
  Canvas* own = gameObject().GetComponent<Canvas>();
  if (own && (!parent || own->isRootCanvas())) {
    Vec2 size = own->CanvasSize();
    return {{0, 0, size.x, size.y}, {0, 0}, {1, 1}};
  }
  Frame parentFrame;
  if (parent) {
    parentFrame = parent->ComputeFrame();
    // The parent's own scale maps its rectangle into the canvas; children live in its local frame.
    Rect pr = parentFrame.rect;
    Vec2 pivotAt{pr.x + pr.w * parent->pivot.x, pr.y + pr.h * parent->pivot.y};
    Vec2 s = parent->OwnScale();
    parentFrame.offset = parentFrame.offset + Vec2{parentFrame.scale.x * pivotAt.x * (1 - s.x),
                                                   parentFrame.scale.y * pivotAt.y * (1 - s.y)};
    parentFrame.scale = {parentFrame.scale.x * s.x, parentFrame.scale.y * s.y};
  } else if (Canvas* c = canvas()) {
    Vec2 size = c->CanvasSize();
    parentFrame = {{0, 0, size.x, size.y}, {0, 0}, {1, 1}};
  }
  const Rect& pr = parentFrame.rect;
  Vec2 aMin{pr.x + pr.w * anchorMin.x, pr.y + pr.h * anchorMin.y};
  Vec2 aMax{pr.x + pr.w * anchorMax.x, pr.y + pr.h * anchorMax.y};
  Vec2 size = (aMax - aMin) + sizeDelta;
  Vec2 pivotAt{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
               aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
  Frame f = parentFrame;
  f.rect = {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
  return f;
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

Rect RectTransform::CanvasRect() const {
  Frame f = ComputeFrame();
  Vec2 pivotAt{f.rect.x + f.rect.w * pivot.x, f.rect.y + f.rect.h * pivot.y};
  Vec2 s = OwnScale();
  // Own scale about the pivot, then the ancestors' mapping.
  Rect local{pivotAt.x - f.rect.w * pivot.x * s.x, pivotAt.y - f.rect.h * pivot.y * s.y, f.rect.w * s.x,
             f.rect.h * s.y};
  Rect out{f.offset.x + f.scale.x * local.x, f.offset.y + f.scale.y * local.y, f.scale.x * local.w,
           f.scale.y * local.h};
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

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vec2 parent = ParentSize();
  if (axis == Axis::Horizontal)
    sizeDelta.x = size - parent.x * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - parent.y * (anchorMax.y - anchorMin.y);
}

}  // namespace gyre
