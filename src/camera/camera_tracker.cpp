#include "camera/camera_tracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "camera/camera_tracked_obj.h"
#include "core/fake_db.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"

namespace gyre {

CameraTracker::CameraTracker() = default;
CameraTracker::~CameraTracker() = default;

void CameraTracker::Awake() {
  cam = gameObject().GetComponent<Camera>();
  if (cam) {
    cam->orthographic = true;
  } else {
    Log::Warning("CameraTracker: no Camera on \"" + gameObject().name() + "\"");
  }
  if (RectTransform* bg = backgroundRawImageRect.Get()) {
    const Vec2 screen = ScreenSize(engine());
    const float side = std::max(screen.x, screen.y);
    bg->SetSizeDelta({side, side});
  }
  MobileConfig();
}

void CameraTracker::Start() {
  p = engine().FindWithTag("Player");
  CameraTrackedObj* first = CameraTrackedObj::GetByOrdem(engine(), 0);
  CameraTrackedObj* second = CameraTrackedObj::GetByOrdem(engine(), 1);
  if (FakeDB::SpeedrunActive(engine())) {
    camPosLerpSpeed = kSpeedrunLerpSpeed;
    zoomSpeed = kSpeedrunLerpSpeed;
  }
  // Plain entries: these two are not subscribed to, so their destruction does not remove them.
  targets.clear();
  if (first) targets.emplace_back(&first->gameObject());
  if (second) targets.emplace_back(&second->gameObject());
}

void CameraTracker::LateUpdate() {
  float minX = std::numeric_limits<float>::infinity(), minY = minX;
  float maxX = -std::numeric_limits<float>::infinity(), maxY = maxX;
  bool any = false;
  for (const Ref<GameObject>& t : targets) {
    const GameObject* g = t.Get();
    if (!g) continue;  // a plain entry whose object has been destroyed
    const Vec2 pos = g->transform().position();
    minX = std::min(minX, pos.x);
    minY = std::min(minY, pos.y);
    maxX = std::max(maxX, pos.x);
    maxY = std::max(maxY, pos.y);
    any = true;
  }
  if (!any) return;

  // The box from its corners (minX − m, maxY + m) and (maxX + m, minY − m): height negative.
  const float m = boundingBoxPadding;
  const Rect box{minX - m, maxY + m, maxX - minX + 2 * m, (minY - m) - (maxY + m)};
  camPosTarget = {box.x + box.w / 2, box.y + box.h / 2};

  const float dt = engine().time().deltaTime;
  Transform& tr = transform();
  tr.SetPosition(Vec2::Lerp(tr.position(), camPosTarget, Clamp01(dt * camPosLerpSpeed)));
  // The camera's depth glides with its position; only this object's own z moves.
  const float parentZ = tr.worldZ() - tr.z();
  tr.SetZ(Lerp(tr.worldZ(), kCameraZ, Clamp01(dt * camPosLerpSpeed)) - parentZ);

  Camera* c = cam.Get();
  if (!c) return;
  const CameraView view = c->View();
  const Vec2 corner = view.WorldToScreen({box.x + box.w, box.y});
  const float viewX = view.width > 0 ? corner.x / view.width : 0;
  const float viewY = view.height > 0 ? 1 - corner.y / view.height : 0;
  const float wantedHeight = viewX >= viewY ? std::fabs(box.w) / c->aspect() : std::fabs(box.h);
  // Not std::clamp, undefined when an animated minimum passes the maximum: the minimum wins.
  const float zoomed = Lerp(c->orthographicSize, wantedHeight / 2, Clamp01(dt * zoomSpeed));
  const float size = zoomed < minimumOrthographicSize ? minimumOrthographicSize
                     : zoomed > maxOrthographicSize   ? maxOrthographicSize
                                                      : zoomed;
  c->orthographicSize = size;

  if (Camera* persp = cameraPerspectiva.Get()) persp->transform().SetZ(-size);
}

void CameraTracker::ClearCameraTargets() { targets.clear(); }

void CameraTracker::AddCameraTarget(Transform* o) {
  if (!o) return;
  targets.emplace_back(&o->gameObject());
  CameraTrackedObj* cto = o->gameObject().GetComponent<CameraTrackedObj>();
  if (!cto) return;
  // Entries of objects gone without telling (never woken) would shadow a reused address.
  std::erase_if(subscribedIn_, [](const Subscription& s) { return !s.obj; });
  if (IsSubscribedTo(cto)) return;
  // Through a handle: a tracker that never woke gets no OnDestroy to unsubscribe in.
  Connection connection(cto->OnCamTrackedObjDestroy, [self = Ref<CameraTracker>(this)](CameraTrackedObj* destroyed) {
    if (CameraTracker* t = self.Get()) t->OnSomeCamTrackedObjDestroyed(destroyed);
  });
  subscribedIn_.push_back({Ref<CameraTrackedObj>(cto), cto, std::move(connection)});
}

void CameraTracker::RemoveCameraTarget(Transform* o) {
  if (!o) return;
  RemoveTarget(o->gameObject(), o->gameObject().GetComponent<CameraTrackedObj>());
}

void CameraTracker::OnSomeCamTrackedObjDestroyed(CameraTrackedObj* cto) {
  // Named directly: a component being destroyed no longer shows up in its object's lookups.
  if (cto) RemoveTarget(cto->gameObject(), cto);
}

void CameraTracker::RemoveTarget(GameObject& g, const CameraTrackedObj* cto) {
  auto it = std::find_if(targets.begin(), targets.end(), [&g](const Ref<GameObject>& t) { return t == &g; });
  if (it != targets.end()) targets.erase(it);
  if (cto) Unsubscribe(cto);
}

bool CameraTracker::IsSubscribedTo(const CameraTrackedObj* cto) const {
  return std::any_of(subscribedIn_.begin(), subscribedIn_.end(),
                     [cto](const Subscription& s) { return s.key == cto && s.obj; });
}

void CameraTracker::Unsubscribe(const CameraTrackedObj* cto) {
  auto it = std::find_if(subscribedIn_.begin(), subscribedIn_.end(),
                         [cto](const Subscription& s) { return s.key == cto; });
  if (it != subscribedIn_.end()) subscribedIn_.erase(it);
}

void CameraTracker::MobileConfig() {
  boundingBoxPadding = kMobilePadding;
  minimumOrthographicSize = kMobileMinOrthoSize;
}

void CameraTracker::RotationYOlhaParaPlayer() {
  const GameObject* ball = p.Get();
  if (!ball) return;
  const Transform& me = transform();
  const Vec2 flat = ball->transform().position() - me.position();
  const float dz = ball->transform().worldZ() - me.worldZ();
  const float len = std::sqrt(flat.x * flat.x + dz * dz + flat.y * flat.y);
  if (len <= 0) return;
  const float yaw = std::atan2(flat.x / len, dz / len) * 57.29578f;
  // Normalised lerp of two rotations about the up axis, along the shorter way round.
  const float a0 = lookYaw * kDeg2Rad / 2, a1 = yaw * kDeg2Rad / 2;
  float y1 = std::sin(a1), w1 = std::cos(a1);
  const float y0 = std::sin(a0), w0 = std::cos(a0);
  if (y0 * y1 + w0 * w1 < 0) {
    y1 = -y1;
    w1 = -w1;
  }
  const float t = Clamp01(lookAtPlayerLerpSpeed);
  const float y = Lerp(y0, y1, t), w = Lerp(w0, w1, t);
  lookYaw = 2 * std::atan2(y, w) * kRad2Deg;
}

void CameraTracker::OnDestroy() { subscribedIn_.clear(); }

}  // namespace gyre
