// The shipped camera rig template: its structure as the tracker and holder find it, and a ball
// flying along a row of tracked objects that the rig's camera follows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "camera_scene.h"
#include "app/game_registry.h"
#include "platform/json_content.h"
#include "platform/platform_registry.h"
#include "platform/registry.h"

namespace gyre::camera_test {
namespace {

struct RigTest : ::testing::Test {
  ComponentRegistry registry = [] {
    ComponentRegistry r;
    RegisterPlatformComponents(r);
    RegisterGameComponents(r);
    return r;
  }();
  JsonContentLibrary content{std::make_unique<DirectoryContentFiles>(GYRE_CONTENT_DIR), registry, false};
  ManualRealClock clock;
  MemoryStore store;
  Settings settings{.encryptionKey = kTestKey};
  Engine engine{EngineOptions{.realClock = &clock, .store = &store, .settings = &settings, .content = &content}};

  RigTest() {
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    engine.SetTargetFrameRate(50);
  }
};

TEST_F(RigTest, TemplateBuildsHolderTrackerAndBackgroundCamera) {
  GameObject* rig = engine.Instantiate("Prefabs/CameraRig");
  ASSERT_NE(rig, nullptr);
  for (const ContentProblem& p : content.Problems())
    ADD_FAILURE() << p.file << " " << p.path << ": " << p.reason;
  auto* holder = rig->GetComponent<CameraHolder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(CameraHolder::Instance(), holder);
  auto* tracker = rig->GetComponentInChildren<CameraTracker>();
  ASSERT_NE(tracker, nullptr);
  EXPECT_EQ(holder->camTransform.Get(), &tracker->gameObject());
  ASSERT_TRUE(tracker->cam);
  EXPECT_TRUE(tracker->cam->orthographic);
  EXPECT_EQ(Camera::Main(engine), tracker->cam.Get());  // the background camera draws after it
  ASSERT_TRUE(tracker->cameraPerspectiva);
  EXPECT_FALSE(tracker->cameraPerspectiva->orthographic);
  EXPECT_EQ(tracker->cameraPerspectiva->transform().parent(), &tracker->transform());
  EXPECT_FLOAT_EQ(tracker->boundingBoxPadding, 7);
}

// A ball shot along a row of tracked objects 10 apart: each entry moves the frame on, and the
// camera ends centred on the last two at the size they need.
TEST_F(RigTest, CameraFollowsTheBallAlongTheRow) {
  GameObject* rig = engine.Instantiate("Prefabs/CameraRig");
  ASSERT_NE(rig, nullptr);
  auto* tracker = rig->GetComponentInChildren<CameraTracker>();
  for (int i = 0; i < 5; ++i) {
    GameObject* g = engine.CreateUnbuilt("Tracked" + std::to_string(i));
    g->transform().SetPosition({kSpacing * static_cast<float>(i), 0});
    auto* trigger = g->AddComponent<CircleCollider2D>();
    trigger->SetRadius(1);
    trigger->SetIsTrigger(true);
    g->AddComponent<CameraTrackedObj>()->ordem = i;
    engine.Build(g);
  }
  GameObject* g = engine.CreateUnbuilt("Ball");
  g->SetTag("Player");
  g->transform().SetPosition({-5, 0});
  auto* body = g->AddComponent<Rigidbody2D>();
  body->SetGravityScale(0);
  g->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  g->AddComponent<Player>();
  engine.Build(g);

  engine.StepHeadless(clock);
  ASSERT_EQ(tracker->targets.size(), 2u);  // objects 0 and 1
  body->SetVelocity({10, 0});
  for (int i = 0; i < 250; ++i) engine.StepHeadless(clock);  // 5 s: past the last object
  ASSERT_EQ(tracker->targets.size(), 2u);
  EXPECT_EQ(tracker->targets[0]->name(), "Tracked3");
  EXPECT_EQ(tracker->targets[1]->name(), "Tracked4");
  for (int i = 0; i < 250; ++i) engine.StepHeadless(clock);
  EXPECT_NEAR(tracker->transform().position().x, 35, 1e-2);
  EXPECT_NEAR(tracker->transform().position().y, 0, 1e-2);
  EXPECT_NEAR(tracker->cam->orthographicSize, 8, 1e-2);  // a 24 × 14 box needs half of 14: below the minimum
  EXPECT_FLOAT_EQ(tracker->cameraPerspectiva->transform().z(), -tracker->cam->orthographicSize);
}

}  // namespace
}  // namespace gyre::camera_test
