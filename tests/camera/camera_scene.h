#pragma once
// A headless level for the camera tests: physics, the main camera with its tracker under a
// holder, a perspective background camera, a ball tagged "Player" that floats (gravity 0) and is
// teleported, and tracked objects with trigger discs along the x axis.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "camera/camera_holder.h"
#include "camera/camera_tracked_obj.h"
#include "camera/camera_tracker.h"
#include "mechanics/player.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "support/test_key.h"

namespace gyre::camera_test {

using testing::kTestKey;

/// Headless output: 1280×720.
inline constexpr float kAspect = 1280.0f / 720.0f;
/// Spacing of the tracked objects along x, world units.
inline constexpr float kSpacing = 10;

struct CameraScene : ::testing::Test {
  ManualRealClock clock;
  MemoryStore store;
  Settings settings{.encryptionKey = kTestKey};
  Engine engine{EngineOptions{.realClock = &clock, .store = &store, .settings = &settings}};
  CameraHolder* holder = nullptr;
  CameraTracker* tracker = nullptr;
  Camera* cam = nullptr;
  Camera* background = nullptr;

  CameraScene() {
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    engine.SetTargetFrameRate(50);  // one physics step per frame
  }
  void SetUp() override { ASSERT_TRUE(CameraTrackedObj::CAMERA_TRACKED_OBJS(engine).empty()); }

  /// Holder → main camera with the tracker → perspective camera, like the rig template.
  void MakeRig() {
    GameObject* h = engine.CreateUnbuilt("CameraHolder");
    holder = h->AddComponent<CameraHolder>();
    GameObject* main = engine.CreateUnbuilt("Main Camera", &h->transform());
    cam = main->AddComponent<Camera>();
    cam->orthographic = false;  // the tracker makes it orthographic
    tracker = main->AddComponent<CameraTracker>();
    GameObject* persp = engine.CreateUnbuilt("BackgroundCamera", &main->transform());
    background = persp->AddComponent<Camera>();
    background->orthographic = false;
    tracker->cameraPerspectiva = background;
    engine.Build(h);
  }

  /// A floating ball (tag "Player") at `at`.
  Player* MakeBall(Vec2 at) {
    GameObject* g = engine.CreateUnbuilt("Ball");
    g->SetTag("Player");
    g->transform().SetPosition(at);
    auto* body = g->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    g->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    auto* player = g->AddComponent<Player>();
    engine.Build(g);
    return player;
  }

  /// Tracked objects numbered 0…n−1 at (kSpacing × i, 0), each with a trigger disc of radius 1.
  std::vector<CameraTrackedObj*> MakeTracked(int n) {
    std::vector<CameraTrackedObj*> out;
    for (int i = 0; i < n; ++i) {
      GameObject* g = engine.CreateUnbuilt("Tracked" + std::to_string(i));
      g->transform().SetPosition({kSpacing * static_cast<float>(i), 0});
      auto* trigger = g->AddComponent<CircleCollider2D>();
      trigger->SetRadius(1);
      trigger->SetIsTrigger(true);
      auto* t = g->AddComponent<CameraTrackedObj>();
      t->ordem = i;
      engine.Build(g);
      out.push_back(t);
    }
    return out;
  }

  GameObject* Marker(const std::string& name, Vec2 at) {
    GameObject* g = engine.CreateObject(name);
    g->transform().SetPosition(at);
    return g;
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.StepHeadless(clock);
  }

  /// The ordem of each current target, in order (−1 for objects without a tracked component).
  std::vector<int> TargetNumbers() const {
    std::vector<int> out;
    for (const Ref<GameObject>& t : tracker->targets) {
      const CameraTrackedObj* c = t ? t->GetComponent<CameraTrackedObj>() : nullptr;
      out.push_back(c ? c->ordem : -1);
    }
    return out;
  }
};

}  // namespace gyre::camera_test
