/*
 * On Awake, hands the neighbours named here to the selectable `from`; a direction left empty keeps
 * the neighbour that selectable already has.
 */
#include "platform/ui/navigation_link.h"

#include "platform/game_object.h"
#include "platform/log.h"

namespace gyre {

void NavigationLink::Awake() {
  Selectable* s = from.Get();
  if (!s) {
    Log::Warning("NavigationLink on " + gameObject().name() + " has no selectable to link from");
    return;
  }
  if (up) s->SetSelectOnUp(up.Get());
  if (down) s->SetSelectOnDown(down.Get());
  if (left) s->SetSelectOnLeft(left.Get());
  if (right) s->SetSelectOnRight(right.Get());
}

}  // namespace gyre
