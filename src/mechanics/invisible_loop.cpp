/*
 * Hides its own loop in Start and shows it once the required loop reports the ball inside. The
 * subscription is made in Awake.
 */
#include "mechanics/invisible_loop.h"

#include "mechanics/loop.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace gyre {

void InvisibleLoop::Awake() {
  loop = Ref<Loop>(gameObject().GetComponent<Loop>());
  if (Loop* required = loopRequerido.Get()) {
    listener_ = Connection(required->OnPlayerInLoopChanged, [this](bool inside) { OnRequiredLoopChanged(inside); });
  } else {
    Log::Warning("InvisibleLoop: " + gameObject().name() + " has no required loop and stays hidden");
  }
}

void InvisibleLoop::Start() {
  if (Loop* own = loop.Get()) own->HideLoop();
}

void InvisibleLoop::OnRequiredLoopChanged(bool playerInside) {
  if (!playerInside) return;
  if (Loop* own = loop.Get()) own->ShowLoop();
  // One entry is enough: dropping the connection means later entries and exits no longer reach
  // this object.
  listener_.Reset();
}

}  // namespace gyre
