#include "camera/camera_holder.h"

#include "core/fake_db.h"
#include "core/game_events.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"

namespace gyre {

void CameraHolder::Awake() {
  Listen(GameEvents::Of(engine()).CameraShake, [this](float intensity, float duration) {
    if (InstanceOrNull() == this) Shake(intensity, duration);
  });
  SetInstance(this);
  // The first camera below the holder, itself excluded.
  for (Transform* child : transform().children())
    if (Camera* c = child->gameObject().GetComponentInChildren<Camera>(true)) {
      camTransform = &c->gameObject();
      break;
    }
}

void CameraHolder::Shake(float intensity, float duration) {
  // The accessibility setting keeps the camera still.
  if (FakeDB::ReduceFlashes(engine())) return;
  TweenManager& tweens = engine().tweens();
  // Each shake puts back the position it started from: finishing the one still running first
  // returns the holder to rest, so the new one starts (and ends) there.
  if (shake_ != 0) tweens.Finish(shake_);
  shake_ = tweens.Shake(&gameObject(), intensity, duration).Id();
}

void CameraHolder::OnDestroy() {
  if (InstanceOrNull() == this) SetInstance(nullptr);
}

}  // namespace gyre
