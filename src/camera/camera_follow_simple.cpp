/*
 * Places itself on the target once, then trails it each frame; Start fixes the offsets that
 * LateUpdate adds to the target's position.
 */
#include "camera/camera_follow_simple.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace gyre {

void CameraFollowSimple::Start() {
  const GameObject* t = target.Get();
  if (!t) return;
  Transform& me = transform();
  me.SetPosition(t->transform().position());
  offset = Vec2{0, -kBelowTarget};
  offsetZ = me.worldZ() - t->transform().worldZ();
}

void CameraFollowSimple::LateUpdate() {
  const GameObject* t = target.Get();
  if (!t) return;
  Transform& me = transform();
  const float f = speed * engine().time().deltaTime;
  me.SetPosition(Vec2::Lerp(me.position(), t->transform().position() + offset, Clamp01(f)));
  // SetZ takes a local depth: with world z −10 and local z −4, the parent's −6 is subtracted.
  const float parentZ = me.worldZ() - me.z();
  me.SetZ(Lerp(me.worldZ(), t->transform().worldZ() + offsetZ, Clamp01(f)) - parentZ);
}

}  // namespace gyre
