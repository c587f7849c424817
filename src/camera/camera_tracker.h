#pragma once
// The main camera's framing: glides to the centre of its targets' bounding box and zooms so the
// box fits, within a size range. Targets are replaced when the ball enters a tracked object
// (camera_tracked_obj.h); a tracked object destroyed while a subscribed target leaves the list.
//
// Per frame (LateUpdate, after every update): box of the targets' world positions padded by
// `boundingBoxPadding`; position lerps towards its centre at Δt × camPosLerpSpeed; the
// orthographic size lerps towards half the height the box needs at Δt × zoomSpeed, clamped to
// [minimumOrthographicSize, maxOrthographicSize]; the perspective camera's local z = −size.
#include <vector>

#include "core/camera_framing.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace gyre {

class Camera;
class CameraTrackedObj;
class GameObject;
class RectTransform;
class Transform;

class CameraTracker : public CameraFraming {
 public:
  /// Depth (world z) the camera glides to.
  static constexpr float kCameraZ = -10;
  /// Padding and minimum size applied on creation, replacing the construction defaults.
  static constexpr float kMobilePadding = 7;
  static constexpr float kMobileMinOrthoSize = 8;
  /// Position and zoom factor while a speedrun is active.
  static constexpr float kSpeedrunLerpSpeed = 2.5f;

  CameraTracker();
  ~CameraTracker() override;

  /// Objects framed now (their transforms' world positions), in the order added; duplicates
  /// allowed; destroyed entries are skipped.
  std::vector<Ref<GameObject>> targets;
  /// Margin on every side of the targets' box, world units (7 after creation).
  float boundingBoxPadding = 2;
  /// Upper clamp of the orthographic size, world units.
  float maxOrthographicSize = 12;
  /// Per-second factor of the zoom interpolation (multiplied by the frame's scaled Δt).
  float zoomSpeed = 20;
  /// The camera on this object, taken and made orthographic on creation.
  Ref<Camera> cam;
  /// World position (x, y) the camera glides to; its depth is kCameraZ.
  Vec2 camPosTarget{};
  /// The ball (the object tagged "Player"), taken on the first frame (none when absent).
  Ref<GameObject> p;
  /// Factor (per call, not per second) of the look-at interpolation.
  float lookAtPlayerLerpSpeed = 0.1f;
  /// The perspective background camera; its local z follows −orthographic size.
  Ref<Camera> cameraPerspectiva;
  /// The full-screen background image, made a square of the screen's larger side on creation.
  Ref<RectTransform> backgroundRawImageRect;
  /// Camera yaw about the vertical axis, degrees, written by RotationYOlhaParaPlayer. The 2D
  /// renderer does not turn cameras about that axis, so it is kept here for whoever reads it.
  float lookYaw = 0;

  /// The current targets (read/write property).
  const std::vector<Ref<GameObject>>& Targets() const { return targets; }
  void SetTargets(std::vector<Ref<GameObject>> value) { targets = std::move(value); }

  /// Empties `targets`; subscriptions to tracked objects stay as they are.
  void ClearCameraTargets() override;
  /// Appends `o`; a CameraTrackedObj on its object not yet subscribed is subscribed to.
  void AddCameraTarget(Transform* o) override;
  /// Removes the first occurrence of `o`; its CameraTrackedObj (if any) is unsubscribed.
  void RemoveCameraTarget(Transform* o);
  /// Listener of a subscribed tracked object's destruction: removes its transform.
  void OnSomeCamTrackedObjDestroyed(CameraTrackedObj* cto);
  /// Whether the tracker listens to `cto`'s destruction.
  bool IsSubscribedTo(const CameraTrackedObj* cto) const;

  /// Sets `minimumOrthographicSize` (world units).
  void SetMinimumOrthographicSize(float v) { minimumOrthographicSize = v; }
  void SetMinOrthoSize(float v) { minimumOrthographicSize = v; }
  float GetMinOrthoSize() const { return minimumOrthographicSize; }
  /// Padding 7, minimum size 8.
  void MobileConfig();
  /// Turns `lookYaw` towards the ball by `lookAtPlayerLerpSpeed` (not called per frame).
  void RotationYOlhaParaPlayer();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Subscription {
    Ref<CameraTrackedObj> obj;    // none once the object is gone
    const CameraTrackedObj* key;  // identity, valid for comparison after the object is gone
    Connection connection;
  };
  void RemoveTarget(GameObject& g, const CameraTrackedObj* cto);
  void Unsubscribe(const CameraTrackedObj* cto);
  std::vector<Subscription> subscribedIn_;
};

}  // namespace gyre
