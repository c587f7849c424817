#pragma once
// The notifications the event system delivers, as small interfaces a component implements.
// Pointer notifications go to the first component implementing the interface on the object hit
// or its nearest ancestor; select/deselect/move/submit/cancel go to the selected object.
#include "platform/math.h"
#include "platform/ref.h"

namespace gyre {

class GameObject;

/// The primary pointer during one notification.
struct PointerEventData {
  Vec2 position;                 ///< output pixels, origin at the lower-left, y up
  Vec2 pressPosition;            ///< where the current press began (same units)
  Vec2 delta;                    ///< movement since the last frame (same units)
  int button = 0;                ///< 0 primary (left), 1 right, 2 middle
  Ref<GameObject> pointerEnter;  ///< the object under the pointer
  Ref<GameObject> pointerPress;  ///< the object that took the press
};

enum class MoveDirection { Left, Up, Right, Down, None };

struct PointerEnterHandler { virtual ~PointerEnterHandler() = default; virtual void OnPointerEnter(const PointerEventData&) = 0; };
struct PointerExitHandler { virtual ~PointerExitHandler() = default; virtual void OnPointerExit(const PointerEventData&) = 0; };
struct PointerDownHandler { virtual ~PointerDownHandler() = default; virtual void OnPointerDown(const PointerEventData&) = 0; };
struct PointerUpHandler { virtual ~PointerUpHandler() = default; virtual void OnPointerUp(const PointerEventData&) = 0; };
struct PointerClickHandler { virtual ~PointerClickHandler() = default; virtual void OnPointerClick(const PointerEventData&) = 0; };
struct DragHandler { virtual ~DragHandler() = default; virtual void OnDrag(const PointerEventData&) = 0; };
struct SelectHandler { virtual ~SelectHandler() = default; virtual void OnSelect() = 0; };
struct DeselectHandler { virtual ~DeselectHandler() = default; virtual void OnDeselect() = 0; };
struct MoveHandler { virtual ~MoveHandler() = default; virtual void OnMove(MoveDirection) = 0; };
struct SubmitHandler { virtual ~SubmitHandler() = default; virtual void OnSubmit() = 0; };
struct CancelHandler { virtual ~CancelHandler() = default; virtual void OnCancel() = 0; };

}  // namespace gyre
