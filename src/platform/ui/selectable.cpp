/*
 * Pointer and selection notifications set three flags, currentState ranks them into one state, and
 * LateUpdate writes that state's colour to the target graphic's tint. The tint is rewritten every
 * time LateUpdate runs, so a value set on it elsewhere does not last.
 */
#include "platform/ui/selectable.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"

namespace gyre {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable && groups_.Resolve(gameObject()).interactable; }

Selectable* Selectable::FindSelectable(MoveDirection dir) const {
  const Ref<Selectable>* link = dir == MoveDirection::Up     ? &selectOnUp
                                : dir == MoveDirection::Down ? &selectOnDown
                                : dir == MoveDirection::Left ? &selectOnLeft
                                : dir == MoveDirection::Right ? &selectOnRight
                                                              : nullptr;
  Selectable* s = link ? link->Get() : nullptr;
  // The search does not look past a neighbour that is inactive or not interactable; navigation
  // stops there.
  return s && s->isActiveAndEnabled() && s->IsInteractable() ? s : nullptr;
}

void Selectable::Select() {
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
}

void Selectable::OnMove(MoveDirection dir) {
  if (Selectable* next = FindSelectable(dir)) next->Select();
}

void Selectable::OnPointerDown(const PointerEventData&) {
  pointerDown_ = true;
  if (IsInteractable()) Select();
}

// Otherwise a widget disabled while held could come back drawn as pressed. The selected flag is
// left alone.
void Selectable::OnDisable() { pointerInside_ = pointerDown_ = false; }

Selectable::State Selectable::currentState() const {
  if (!IsInteractable()) return State::Disabled;
  // Needs both flags, so sliding off a held button drops the pressed look and sliding back
  // restores it.
  if (pointerDown_ && pointerInside_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  if (selected_) return State::Selected;
  return State::Normal;
}

void Selectable::LateUpdate() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  switch (currentState()) {
    case State::Normal: g->tint = normalColor; break;
    case State::Highlighted: g->tint = highlightedColor; break;
    case State::Pressed: g->tint = pressedColor; break;
    case State::Selected: g->tint = selectedColor; break;
    case State::Disabled: g->tint = disabledColor; break;
  }
}

}  // namespace gyre
