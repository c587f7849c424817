#include "mechanics/loop_bomb.h"

#include "mechanics/loop.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace gyre {

void LoopBomb::SetTimer(float value) {
  timer = value;
  if (value < 0) active = false;
}

void LoopBomb::Awake() {
  loop = Ref<Loop>(gameObject().GetComponent<Loop>());
  if (Loop* own = loop.Get()) {
    listenedTo_ = loop;
    listener_ = own->OnPlayerInLoopChanged.Subscribe([this](bool inside) { playerIn = inside; });
    playerIn = own->PlayerInLoop();
  }
}

void LoopBomb::Update() {
  if (playerIn && active) SetTimer(timer - engine().time().deltaTime);
}

void LoopBomb::OnDestroy() {
  if (Loop* own = listenedTo_.Get()) own->OnPlayerInLoopChanged.Unsubscribe(listener_);
  listenedTo_ = nullptr;
  listener_ = 0;
}

}  // namespace gyre
