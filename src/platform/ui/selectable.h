#pragma once
// Base of the interactive widgets: an interactable flag (also switched off by a canvas group
// above), tint colours for its states applied to a target graphic, and explicit keyboard /
// controller navigation to neighbours up, down, left and right. A neighbour set to none (also at
// run time, SetSelectOn…(nullptr)) stops navigation in that direction.
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"

namespace gyre {

class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler,
                   public DeselectHandler,
                   public MoveHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

  bool interactable = true;
  Ref<Graphic> targetGraphic;         ///< tinted by state; default: the graphic on this object
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.9f, 0.9f, 0.9f, 1};
  Color pressedColor{0.75f, 0.75f, 0.75f, 1};
  Color selectedColor{0.92f, 0.92f, 0.92f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
  /// Explicit neighbours; none stops navigation that way.
  Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;

  void SetSelectOnUp(Selectable* s) { selectOnUp = s; }
  void SetSelectOnDown(Selectable* s) { selectOnDown = s; }
  void SetSelectOnLeft(Selectable* s) { selectOnLeft = s; }
  void SetSelectOnRight(Selectable* s) { selectOnRight = s; }
  void SetInteractable(bool on) { interactable = on; }

  /// Interactable itself and not switched off by a canvas group above.
  bool IsInteractable() const;
  /// The neighbour in `dir` when it is live, active and interactable; else nullptr.
  Selectable* FindSelectable(MoveDirection dir) const;
  /// Makes this the event system's selection.
  void Select();
  bool isSelected() const { return selected_; }
  bool isPointerInside() const { return pointerInside_; }
  State currentState() const;

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

  void OnPointerEnter(const PointerEventData&) override { pointerInside_ = true; }
  void OnPointerExit(const PointerEventData&) override { pointerInside_ = false; }
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override { pointerDown_ = false; }
  void OnSelect() override { selected_ = true; }
  void OnDeselect() override { selected_ = false; }
  /// Moves the selection to the neighbour in `dir` (widgets override for their own axis).
  void OnMove(MoveDirection dir) override;

 private:
  bool pointerInside_ = false, pointerDown_ = false, selected_ = false;
  mutable GroupLookup groups_;  // asked every frame by the state tint
};

}  // namespace gyre
