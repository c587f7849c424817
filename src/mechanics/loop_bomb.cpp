/*
 * Subtracts each frame's game time from the timer while the loop reports the ball inside.
 */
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
    Listen(own->OnPlayerInLoopChanged, [this](bool inside) { playerIn = inside; });
    // The event reports only changes, so the present state is read once.
    playerIn = own->PlayerInLoop();
  }
}

void LoopBomb::Update() {
  if (playerIn && active) SetTimer(timer - engine().time().deltaTime);
}

}  // namespace gyre
