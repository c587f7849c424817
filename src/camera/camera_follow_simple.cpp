#include "camera/camera_follow_simple.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace gyre {

namespace {
float WorldZ(const Transform& t) {
  float z = 0;
  for (const Transform* q = &t; q; q = q->parent()) z += q->z();
  return z;
}
}  // namespace

void CameraFollowSimple::Start() {
  const GameObject* t = target.Get();
  if (!t) return;
  Transform& me = transform();
  me.SetPosition(t->transform().position());
  offset = Vec2{0, -kBelowTarget};
  offsetZ = WorldZ(me) - WorldZ(t->transform());
}

void CameraFollowSimple::LateUpdate() {
  const GameObject* t = target.Get();
  if (!t) return;
  Transform& me = transform();
  const float f = speed * engine().time().deltaTime;
  me.SetPosition(Vec2::Lerp(me.position(), t->transform().position() + offset, Clamp01(f)));
  const float parentZ = WorldZ(me) - me.z();
  me.SetZ(Lerp(WorldZ(me), WorldZ(t->transform()) + offsetZ, Clamp01(f)) - parentZ);
}

}  // namespace gyre
