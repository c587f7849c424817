#pragma once
// An object along the level's path that the camera can frame. Tracked objects are numbered
// 0…n−1 by `ordem`; when the ball (tag "Player") enters this object's trigger, the scene's
// tracker frames the objects numbered ordem − quantosPrev … ordem + quantosNext that exist.
// Destroying one renumbers the higher ones down so the sequence stays gap-free.
#include <vector>

#include "core/camera_tracked.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/ref.h"

namespace gyre {

class CameraTracker;
class Engine;
class Collider2D;

class CameraTrackedObj : public CameraTracked {
 public:
  /// Every live tracked object of the engine, in creation order (its level session keeps them).
  static std::vector<Ref<CameraTrackedObj>>& CAMERA_TRACKED_OBJS(Engine& engine);

  /// Raised with this object when it is destroyed (after the renumbering).
  Event<CameraTrackedObj*> OnCamTrackedObjDestroy;
  // `ordem`, the position in the tracking sequence from 0, is the tracked object's face (CameraTracked).
  /// How many objects before this one become targets when the ball enters it.
  int quantosPrev = 1;
  /// How many objects after this one become targets when the ball enters it.
  int quantosNext = 1;
  /// The scene's tracker, looked up on creation (and again on entry if it was missing).
  Ref<CameraTracker> camTracker;

  /// The first live tracked object numbered `ordem`; none when `ordem` < 0, when it is not
  /// below the size of CAMERA_TRACKED_OBJS, or when no live object holds it.
  static CameraTrackedObj* GetByOrdem(Engine& engine, int ordem);

  void Awake() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnDestroy() override;
};

}  // namespace gyre
