#pragma once
// Moving the keyboard and controller focus of the menus.
#include "platform/game_object.h"
#include "platform/ui/event_system.h"

namespace gyre {

/// Clears the UI selection, then selects `object` (nothing when it is none or no event system runs).
inline void FocusOn(GameObject* object) {
  EventSystem* es = EventSystem::current();
  if (!es) return;
  es->SetSelectedGameObject(nullptr);
  if (object) es->SetSelectedGameObject(object);
}

}  // namespace gyre
