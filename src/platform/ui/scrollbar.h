#pragma once
// A scroll bar: `value` in [0, 1] places a handle `size` (fraction of the track) long; dragging
// the handle or pressing the track sets the value; arrow keys along its axis step it by a tenth.
#include "platform/event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace gyre {

class Scrollbar : public Selectable, public DragHandler {
 public:
  enum class Direction { LeftToRight, BottomToTop };

  Direction direction = Direction::BottomToTop;
  float value = 0;               ///< position in [0, 1]
  float size = 0.2f;             ///< handle length as a fraction of the track, [0, 1]
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;

  /// Sets the value (clamped); raises onValueChanged when it changes.
  void SetValue(float v);
  void SetSize(float s);

  void Awake() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnMove(MoveDirection dir) override;

 private:
  void FromPointer(const PointerEventData& e);
  void UpdateVisuals();
};

}  // namespace gyre
