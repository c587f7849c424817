/*
 * Makes the four camera components available to content under fixed names. Each registration pairs
 * a type with a name, and the chained entries expose the fields a scene can set and the methods it
 * can call. It only describes the types; the camera behaviour lives in the components.
 */
#include "camera/camera_components.h"

#include "camera/camera_follow_simple.h"
#include "camera/camera_holder.h"
#include "camera/camera_tracked_obj.h"
#include "camera/camera_tracker.h"
#include "platform/field_codec.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace gyre {

// Content refers to these strings, so a renamed member should keep its old string unless the
// scenes change with it.
void RegisterCameraComponents(ComponentRegistry& registry) {
  registry.Add<CameraTracker>("CameraTracker")
      .Field("targets", &CameraTracker::targets)
      .Field("boundingBoxPadding", &CameraTracker::boundingBoxPadding)
      .Field("minimumOrthographicSize", &CameraTracker::minimumOrthographicSize)
      .Field("maxOrthographicSize", &CameraTracker::maxOrthographicSize)
      .Field("zoomSpeed", &CameraTracker::zoomSpeed)
      .Field("camPosLerpSpeed", &CameraTracker::camPosLerpSpeed)
      .Field("lookAtPlayerLerpSpeed", &CameraTracker::lookAtPlayerLerpSpeed)
      .Field("cameraPerspectiva", &CameraTracker::cameraPerspectiva)
      .Field("backgroundRawImageRect", &CameraTracker::backgroundRawImageRect)
      .Method("ClearCameraTargets", &CameraTracker::ClearCameraTargets)
      .Method("MobileConfig", &CameraTracker::MobileConfig)
      .Method("RotationYOlhaParaPlayer", &CameraTracker::RotationYOlhaParaPlayer);
  registry.Add<CameraTrackedObj>("CameraTrackedObj")
      .Field<int>("ordem", &CameraTrackedObj::ordem)
      .Field("quantosPrev", &CameraTrackedObj::quantosPrev)
      .Field("quantosNext", &CameraTrackedObj::quantosNext);
  // Registered without fields: content can place this component but has no values to set on it.
  registry.Add<CameraHolder>("CameraHolder");
  registry.Add<CameraFollowSimple>("CameraFollowSimple")
      .Field("target", &CameraFollowSimple::target)
      .Field("speed", &CameraFollowSimple::speed);
}

}  // namespace gyre
