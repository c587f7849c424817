/*
 * Keeps a per-level list of numbered objects and turns the ball's arrival at one of them into a
 * new target set for the camera tracker. Awake adds to the list, GetByOrdem searches it, and
 * OnDestroy closes the gap in the numbering before announcing the loss.
 */
#include "camera/camera_tracked_obj.h"

#include <algorithm>

#include "camera/camera_tracker.h"
#include "core/level_session.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/collider2d.h"

namespace gyre {

namespace {
struct TrackedObjs {
  std::vector<Ref<CameraTrackedObj>> all;
};
}  // namespace

std::vector<Ref<CameraTrackedObj>>& CameraTrackedObj::CAMERA_TRACKED_OBJS(Engine& engine) {
  return LevelSession::Of(engine).Get<TrackedObjs>().all;
}

CameraTrackedObj* CameraTrackedObj::GetByOrdem(Engine& engine, int ordem) {
  const std::vector<Ref<CameraTrackedObj>>& all = CAMERA_TRACKED_OBJS(engine);
  if (ordem < 0 || ordem >= static_cast<int>(all.size())) return nullptr;
  for (const Ref<CameraTrackedObj>& r : all)
    if (CameraTrackedObj* o = r.Get(); o && o->ordem == ordem) return o;
  return nullptr;
}

void CameraTrackedObj::Awake() {
  camTracker = engine().FindObjectOfType<CameraTracker>();
  CAMERA_TRACKED_OBJS(engine()).emplace_back(this);
}

void CameraTrackedObj::OnTriggerEnter2D(Collider2D& other) {
  if (!enabled() || !other.gameObject().CompareTag("Player")) return;
  if (!camTracker) camTracker = engine().FindObjectOfType<CameraTracker>();
  CameraTracker* tracker = camTracker.Get();
  if (!tracker) return;
  tracker->ClearCameraTargets();
  // With ordem 0 and quantosPrev 1, j starts at −1; GetByOrdem returns null there, so the ends of
  // the sequence need no special case.
  for (int j = ordem - quantosPrev; j < ordem; ++j)
    if (CameraTrackedObj* o = GetByOrdem(engine(), j)) tracker->AddCameraTarget(&o->transform());
  if (CameraTrackedObj* self = GetByOrdem(engine(), ordem)) tracker->AddCameraTarget(&self->transform());
  for (int j = ordem + 1; j <= ordem + quantosNext; ++j)
    if (CameraTrackedObj* o = GetByOrdem(engine(), j)) tracker->AddCameraTarget(&o->transform());
}

void CameraTrackedObj::OnDestroy() {
  std::vector<Ref<CameraTrackedObj>>& all = CAMERA_TRACKED_OBJS(engine());
  // Destroying 1 out of 0, 1, 2, 3 turns 2 and 3 into 1 and 2; without this, number 3 would fail
  // GetByOrdem's check against a list of three.
  for (const Ref<CameraTrackedObj>& r : all)
    if (CameraTrackedObj* o = r.Get(); o && o != this && o->ordem > ordem) --o->ordem;
  // Also drops entries of objects that went away without waking (none in normal play).
  std::erase_if(all, [this](const Ref<CameraTrackedObj>& r) { return !r || r == this; });
  // Listeners run last and find the list already without this object.
  OnCamTrackedObjDestroy.Invoke(this);
}

}  // namespace gyre
