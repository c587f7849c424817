#include "mechanics/invisible_loop.h"

#include "mechanics/loop.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace gyre {

void InvisibleLoop::Awake() {
  loop = Ref<Loop>(gameObject().GetComponent<Loop>());
  if (Loop* required = loopRequerido.Get()) {
    listenedTo_ = loopRequerido;
    listener_ = required->OnPlayerInLoopChanged.Subscribe([this](bool inside) { OnRequiredLoopChanged(inside); });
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
  StopListening();
}

void InvisibleLoop::StopListening() {
  if (Loop* required = listenedTo_.Get()) required->OnPlayerInLoopChanged.Unsubscribe(listener_);
  listenedTo_ = nullptr;
  listener_ = 0;
}

void InvisibleLoop::OnDestroy() { StopListening(); }

}  // namespace gyre
