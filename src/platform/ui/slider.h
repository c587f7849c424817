#pragma once
// A horizontal slider between minValue and maxValue (whole numbers only when wholeNumbers):
// pressing or dragging sets the value from the pointer's position along the slider's rectangle;
// left/right while selected steps it (1 in whole-number mode, a tenth of the range otherwise);
// up/down navigate. The fill rectangle stretches to the value and the handle follows it.
#include "platform/event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace gyre {

class Slider : public Selectable, public DragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;                 ///< read it through `Value()` after changing the range
  Ref<RectTransform> fillRect;     ///< anchored from the left edge to the value
  Ref<RectTransform> handleRect;   ///< anchored at the value
  Event<float> onValueChanged;

  /// The value clamped to the range (and rounded in whole-number mode).
  float Value() const;
  /// Sets the value (clamped, rounded); raises onValueChanged when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// The value as a fraction of the range in [0, 1].
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(Lerp(minValue, maxValue, Clamp01(t))); }

  void Awake() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnMove(MoveDirection dir) override;

 private:
  float Clamp(float v) const;
  void FromPointer(const PointerEventData& e);
  void UpdateVisuals();
};

}  // namespace gyre
