/*
 * Publishes the press overlay as a singleton and through GameServices, and remembers its canvas's
 * starting order so that menus can restore it.
 */
#include "ui/hud/input_canvas.h"

#include "core/game_services.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"

namespace gyre {

void InputCanvas::Awake() {
  SetInstance(this);
  GameServices::Of(engine()).inputCanvas = this;
  if (!canvas) canvas = Ref<Canvas>(gameObject().GetComponent<Canvas>());
  if (const Canvas* c = canvas.Get()) defaultSortingOrder = c->sortingOrder;
}

void InputCanvas::OnDestroy() {
  // Clears the singleton only if it is still this one, so a replacement stays registered.
  if (InstanceOrNull() == this) SetInstance(nullptr);
}

}  // namespace gyre
