/*
 * Keeps a scroll position and draws it by moving the handle's anchors. Pointer presses, drags and
 * arrow keys all go through SetValue, which clamps, updates the handle and then raises
 * onValueChanged if the stored value changed.
 */
#include "platform/ui/scrollbar.h"

#include <cmath>

#include "platform/game_object.h"

namespace gyre {

void Scrollbar::Awake() {
  Selectable::Awake();
  value = Clamp01(value);
  size = Clamp01(size);
  UpdateVisuals();
}

void Scrollbar::SetValue(float v) {
  float old = value;
  // NaN compares unequal to everything, so if stored it would raise the event on each call and
  // spoil the anchors.
  value = std::isnan(v) ? 0 : Clamp01(v);
  UpdateVisuals();
  if (value != old) onValueChanged.Invoke(value);
}

void Scrollbar::SetSize(float s) {
  size = std::isnan(s) ? 0 : Clamp01(s);
  UpdateVisuals();
}

void Scrollbar::FromPointer(const PointerEventData& e) {
  if (!IsInteractable()) return;
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->PixelRect();
  bool horizontal = direction == Direction::LeftToRight;
  float track = horizontal ? r.w : r.h;
  float travel = track * (1 - size);
  // A handle as long as the track has nowhere to go, and the division below would be by zero.
  if (travel <= 0) return;
  // The pointer holds the handle by its middle.
  float along = (horizontal ? e.position.x - r.x : e.position.y - r.y) - track * size / 2;
  // On a 200 pixel track with size 0.2 the travel is 160; a press at 100 puts the handle's start
  // at 80, which is value 0.5.
  SetValue(along / travel);
}

void Scrollbar::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  FromPointer(e);
}

void Scrollbar::OnDrag(const PointerEventData& e) { FromPointer(e); }

void Scrollbar::OnMove(MoveDirection dir) {
  bool horizontal = direction == Direction::LeftToRight;
  if (IsInteractable()) {
    if (horizontal && (dir == MoveDirection::Left || dir == MoveDirection::Right)) {
      SetValue(value + (dir == MoveDirection::Right ? 0.1f : -0.1f));
      return;
    }
    if (!horizontal && (dir == MoveDirection::Up || dir == MoveDirection::Down)) {
      SetValue(value + (dir == MoveDirection::Up ? 0.1f : -0.1f));
      return;
    }
  }
  Selectable::OnMove(dir);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handleRect.Get();
  if (!h) return;
  // Scaling by 1 − size keeps the handle on the track: value 1 with size 0.2 spans 0.8 to 1.
  float lo = value * (1 - size), hi = lo + size;
  if (direction == Direction::LeftToRight) {
    h->anchorMin = {lo, 0};
    h->anchorMax = {hi, 1};
  } else {
    h->anchorMin = {0, lo};
    h->anchorMax = {1, hi};
  }
}

}  // namespace gyre
