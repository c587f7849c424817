/*
 * Keeps a value within a range and shows it through the anchors of a fill and a handle. SetValue
 * stores through SetValueWithoutNotify, which clamps and redraws, and then raises the event only
 * if the stored value changed, so pushing against an end stays silent.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"

namespace gyre {

float Slider::Clamp(float v) const {
  // The limits may be given in reverse, but std::clamp requires lo <= hi.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::Value() const { return Clamp(value); }

void Slider::SetValueWithoutNotify(float v) {
  value = Clamp(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  float old = value;
  SetValueWithoutNotify(v);
  if (value != old) onValueChanged.Invoke(value);
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Works for a reversed range too: from 10 to 0, a value of 2.5 gives −7.5 / −10 = 0.75.
  return Clamp01((Value() - minValue) / (maxValue - minValue));
}

void Slider::Awake() {
  Selectable::Awake();
  SetValueWithoutNotify(value);
}

void Slider::FromPointer(const PointerEventData& e) {
  if (!IsInteractable()) return;
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->PixelRect();
  if (r.w <= 0) return;
  SetNormalizedValue((e.position.x - r.x) / r.w);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  FromPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) { FromPointer(e); }

void Slider::OnMove(MoveDirection dir) {
  if ((dir == MoveDirection::Left || dir == MoveDirection::Right) && IsInteractable()) {
    float step = wholeNumbers ? 1 : (maxValue - minValue) * 0.1f;
    SetValue(Value() + (dir == MoveDirection::Right ? step : -step));
    return;
  }
  Selectable::OnMove(dir);
}

// Writes only the x anchors. Both of the handle's get the same t, so its width comes from its
// sizeDelta alone.
void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin = {0, fill->anchorMin.y};
    fill->anchorMax = {t, fill->anchorMax.y};
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin = {t, handle->anchorMin.y};
    handle->anchorMax = {t, handle->anchorMax.y};
  }
}

}  // namespace gyre
