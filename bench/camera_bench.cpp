// Cost of the camera: the tracker's per-frame framing step over its targets, and the
// retargeting when the ball enters a tracked object (a scan of the tracked objects per neighbour).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "camera/camera_tracked_obj.h"
#include "camera/camera_tracker.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"

namespace gyre {
namespace {

struct Rig {
  ManualRealClock clock;
  Engine engine{EngineOptions{.realClock = &clock}};
  CameraTracker* tracker = nullptr;

  Rig() {
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    GameObject* cam = engine.CreateUnbuilt("Main Camera");
    cam->AddComponent<Camera>();
    tracker = cam->AddComponent<CameraTracker>();
    engine.Build(cam);
    engine.StepHeadless(clock);  // first frame done
  }
};

// One framing step (box, glide, zoom, background camera) over `range(0)` targets.
void BM_TrackerStep(benchmark::State& state) {
  Rig r;
  for (int i = 0; i < state.range(0); ++i) {
    std::string name = "T";  // appended, not "T" + …: GCC 12 at -O3 misreports that (-Wrestrict)
    name += std::to_string(i);
    r.tracker->targets.emplace_back(r.engine.CreateObject(name));
  }
  for (auto _ : state) r.tracker->LateUpdate();
}
BENCHMARK(BM_TrackerStep)->Arg(1)->Arg(3)->Arg(50);

// The ball entering the middle one of `range(0)` tracked objects (the defaults: three targets).
void BM_RetargetOnEntry(benchmark::State& state) {
  Rig r;
  const int n = static_cast<int>(state.range(0));
  std::vector<CameraTrackedObj*> tracked;
  for (int i = 0; i < n; ++i) {
    GameObject* g = r.engine.CreateObject("Tracked" + std::to_string(i));
    auto* t = g->AddComponent<CameraTrackedObj>();
    t->ordem = i;
    tracked.push_back(t);
  }
  GameObject* ball = r.engine.CreateUnbuilt("Ball");
  ball->SetTag("Player");
  ball->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  auto* collider = ball->AddComponent<CircleCollider2D>();
  r.engine.Build(ball);
  for (auto _ : state) tracked[static_cast<size_t>(n / 2)]->OnTriggerEnter2D(*collider);
}
BENCHMARK(BM_RetargetOnEntry)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace gyre
