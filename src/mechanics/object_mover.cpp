/*
 * Starts one endless back-and-forth tween in Start and leaves all the motion to it, so the
 * destination is read once and moving the marker later does not change the path.
 */
#include "mechanics/object_mover.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"

namespace gyre {

GameObject* ObjectMover::Moved() const { return scriptInObject ? &gameObject() : obj.Get(); }

Vec2 ObjectMover::EndPosition() const {
  const GameObject* end = endPos.Get();
  return end ? end->transform().position() : transform().position();
}

void ObjectMover::Awake() {
  // With no marker, this object's own place becomes the far end, which suits a mover that carries
  // a separate `obj`.
  if (!endPos) endPos = Ref<GameObject>(&gameObject());
}

void ObjectMover::Start() {
  GameObject* moved = Moved();
  if (!moved) {
    Log::Warning("ObjectMover " + gameObject().name() + ": nothing to move (obj is not set)");
    return;
  }
  tween_ = engine()
               .tweens()
               .Move(moved, EndPosition(), time)
               .SetEase(isLinearMovement ? Ease::Linear : Ease::EaseInOutQuad)
               .SetLoops(LoopMode::PingPong, -1)
               .Id();
}

}  // namespace gyre
