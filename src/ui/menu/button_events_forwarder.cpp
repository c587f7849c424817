#include "ui/menu/button_events_forwarder.h"

#include "platform/game_object.h"
#include "platform/ui/selectable.h"

namespace gyre {

// The event system hands select and deselect to the selectable alone, so the forwarder follows
// the selectable's state once per frame.
void ButtonEventsForwarder::LateUpdate() {
  const Selectable* s = gameObject().GetComponent<Selectable>();
  const bool now = s && s->isSelected();
  if (now == wasSelected_) return;
  wasSelected_ = now;
  if (now) OnSelect();
  else OnDeselect();
}

}  // namespace gyre
