#include "camera/camera_tracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "camera_scene.h"
#include "core/fake_db.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace gyre::camera_test {
namespace {

using TrackerTest = CameraScene;

TEST_F(TrackerTest, CreationForcesOrthographicAndMobileConfigAndSquaresTheBackground) {
  GameObject* canvas = engine.CreateUnbuilt("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* img = engine.CreateUnbuilt("BackgroundRawImg", &canvas->transform());
  auto* rect = img->AddComponent<RectTransform>();
  engine.Build(canvas);

  GameObject* main = engine.CreateUnbuilt("Main Camera");
  auto* c = main->AddComponent<Camera>();
  c->orthographic = false;
  auto* t = main->AddComponent<CameraTracker>();
  t->boundingBoxPadding = 3;  // what content might set: creation replaces it
  t->minimumOrthographicSize = 4;
  t->backgroundRawImageRect = rect;
  engine.Build(main);

  EXPECT_TRUE(c->orthographic);
  EXPECT_EQ(t->cam.Get(), c);
  EXPECT_FLOAT_EQ(t->boundingBoxPadding, 7);
  EXPECT_FLOAT_EQ(t->GetMinOrthoSize(), 8);
  EXPECT_FLOAT_EQ(t->maxOrthographicSize, 12);
  EXPECT_EQ(rect->sizeDelta, (Vec2{1280, 1280}));  // the larger side of the headless output
}

TEST_F(TrackerTest, FirstFrameFramesObjectsZeroAndOneByNumberAndTakesTheBall) {
  MakeRig();
  Player* ball = MakeBall({50, 50});
  auto tracked = MakeTracked(3);
  // Numbers out of creation order: the first frame looks them up by number.
  tracked[0]->ordem = 2;
  tracked[2]->ordem = 0;
  GameObject* extra = Marker("SceneTarget", {1, 1});
  tracker->targets = {Ref<GameObject>(extra)};
  Frames(1);
  EXPECT_EQ(TargetNumbers(), (std::vector<int>{0, 1}));
  EXPECT_EQ(tracker->targets[0].Get(), &tracked[2]->gameObject());
  EXPECT_EQ(tracker->p.Get(), &ball->gameObject());
  // Plain entries: the tracker does not listen to their destruction.
  EXPECT_FALSE(tracker->IsSubscribedTo(tracked[2]));
  EXPECT_FALSE(tracker->IsSubscribedTo(tracked[1]));
}

TEST_F(TrackerTest, FirstFrameWithOneTrackedObjectFramesOnlyIt) {
  MakeRig();
  MakeTracked(1);
  Frames(1);
  EXPECT_EQ(TargetNumbers(), (std::vector<int>{0}));
}

// Its own engines, one after the other (one engine lives at a time).
TEST(TrackerSpeedrunTest, SpeedrunSetsBothFactorsOnTheFirstFrame) {
  struct Case { bool speedrun; float lerp, zoom; };
  for (const Case& c : {Case{false, 3, 20}, Case{true, 2.5f, 2.5f}}) {
    ManualRealClock clock;
    MemoryStore store;
    Settings settings{.encryptionKey = kTestKey};
    Engine e{EngineOptions{.realClock = &clock, .store = &store, .settings = &settings}};
    FakeDB::SetSpeedrunActive(e, c.speedrun);
    GameObject* g = e.CreateUnbuilt("Main Camera");
    g->AddComponent<Camera>();
    auto* t = g->AddComponent<CameraTracker>();
    t->camPosLerpSpeed = 3;
    e.Build(g);
    e.StepHeadless(clock);
    EXPECT_FLOAT_EQ(t->camPosLerpSpeed, c.lerp) << "speedrun " << c.speedrun;
    EXPECT_FLOAT_EQ(t->zoomSpeed, c.zoom) << "speedrun " << c.speedrun;
  }
}

// One frame of 0.02 s from a camera at (0, 0), z 0: the position moves a tenth of the way
// (factor 0.02 × 5), the size 0.4 of the way (0.02 × 20) towards half the height the padded
// box needs, judged by whether the box's top-right corner lies further out horizontally.
TEST_F(TrackerTest, OneFrameGlidesAndZoomsByTheFrameFactors) {
  MakeRig();
  Frames(1);  // first frame done: the targets are ours to set
  struct Case {
    const char* name;
    Vec2 a, b;
    float startSize;
    Vec2 position;
    float size;
  };
  const std::vector<Case> cases = {
      // Box 22 × 20: the corner (11, 13) is further out vertically → wanted height 20.
      {"tall box", {-4, 0}, {4, 6}, 11, {0, 0.3f}, 11 + (10 - 11) * 0.4f},
      // Box 44 × 14: the corner (22, 7) is further out horizontally → height 44 / aspect.
      {"wide box", {-15, 0}, {15, 0}, 10, {0, 0}, 10 + (44 / kAspect / 2 - 10) * 0.4f},
      // The interpolated size 5.2 lies below the minimum of 8.
      {"small box", {0, 0}, {0, 0}, 4, {0, 0}, 8},
  };
  for (const Case& c : cases) {
    tracker->transform().SetPosition({0, 0});
    tracker->transform().SetZ(0);
    cam->orthographicSize = c.startSize;
    tracker->camPosLerpSpeed = 5;
    tracker->targets = {Ref<GameObject>(Marker("A", c.a)), Ref<GameObject>(Marker("B", c.b))};
    Frames(1);
    ASSERT_FLOAT_EQ(engine.time().deltaTime, 0.02f);
    EXPECT_NEAR(tracker->camPosTarget.x, (c.a.x + c.b.x) / 2, 1e-5) << c.name;
    EXPECT_NEAR(tracker->camPosTarget.y, (c.a.y + c.b.y) / 2, 1e-5) << c.name;
    EXPECT_NEAR(tracker->transform().position().x, c.position.x, 1e-5) << c.name;
    EXPECT_NEAR(tracker->transform().position().y, c.position.y, 1e-5) << c.name;
    EXPECT_NEAR(tracker->transform().z(), -1, 1e-5) << c.name;  // a tenth of the way to −10
    EXPECT_NEAR(cam->orthographicSize, c.size, 1e-4) << c.name;
    EXPECT_FLOAT_EQ(background->transform().z(), -cam->orthographicSize) << c.name;
  }
}

// Over six seconds the camera settles on the box's centre at the clamped size it needs.
TEST_F(TrackerTest, SizeSettlesWithinTheClamp) {
  MakeRig();
  Frames(1);
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    float minSize;
    float size;
  };
  const std::vector<Case> cases = {
      {"single target: 14 tall, half 7 < 8", {{3, 4}}, 8, 8},
      {"single target, minimum lowered", {{3, 4}}, 6, 7},
      {"single target, minimum raised", {{3, 4}}, 9, 9},
      {"6 apart vertically: 20 tall", {{0, 0}, {0, 6}}, 8, 10},
      {"22 apart horizontally: 36 wide", {{0, 0}, {22, 0}}, 8, 36 / kAspect / 2},
      {"spread beyond the maximum", {{-100, 0}, {100, 0}, {0, 30}}, 8, 12},
      {"minimum raised past the maximum", {{3, 4}}, 14, 14},
  };
  for (const Case& c : cases) {
    tracker->SetMinOrthoSize(c.minSize);
    tracker->targets.clear();
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (Vec2 p : c.points) {
      tracker->targets.emplace_back(Marker("P", p));
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    for (int i = 0; i < 300; ++i) {
      Frames(1);
      ASSERT_FLOAT_EQ(background->transform().z(), -cam->orthographicSize) << c.name << " frame " << i;
      ASSERT_GE(cam->orthographicSize, c.minSize) << c.name;
      ASSERT_LE(cam->orthographicSize, std::max(12.0f, c.minSize)) << c.name;
    }
    EXPECT_NEAR(cam->orthographicSize, c.size, 1e-3) << c.name;
    EXPECT_NEAR(tracker->transform().position().x, (minX + maxX) / 2, 1e-3) << c.name;
    EXPECT_NEAR(tracker->transform().position().y, (minY + maxY) / 2, 1e-3) << c.name;
    EXPECT_NEAR(tracker->transform().z(), CameraTracker::kCameraZ, 1e-3) << c.name;
  }
}

// A long frame (the engine cuts stalls at 0.1 s) moves and zooms at most all the way: the
// factors 0.1 × 15 and 0.1 × 20 count as 1, so the camera never overshoots.
TEST_F(TrackerTest, LongFramesDoNotOvershoot) {
  MakeRig();
  Frames(1);
  tracker->targets = {Ref<GameObject>(Marker("A", {0, 0})), Ref<GameObject>(Marker("B", {0, 6}))};
  tracker->camPosLerpSpeed = 15;
  tracker->transform().SetPosition({-30, 3});
  cam->orthographicSize = 12;
  clock.Advance(0.1);
  engine.Frame();
  ASSERT_FLOAT_EQ(engine.time().deltaTime, 0.1f);
  EXPECT_NEAR(tracker->transform().position().x, 0, 1e-4);
  EXPECT_NEAR(cam->orthographicSize, 10, 1e-4);  // a 14 × 20 box: half its height
}

TEST_F(TrackerTest, NoLiveTargetLeavesTheCameraAlone) {
  MakeRig();
  Frames(1);
  tracker->transform().SetPosition({3, 4});
  cam->orthographicSize = 10;
  tracker->ClearCameraTargets();
  Frames(3);
  EXPECT_EQ(tracker->transform().position(), (Vec2{3, 4}));
  EXPECT_FLOAT_EQ(cam->orthographicSize, 10);

  // A plain entry whose object is gone counts as no target.
  GameObject* gone = Marker("Gone", {50, 50});
  tracker->targets = {Ref<GameObject>(gone)};
  engine.Destroy(gone);
  Frames(1);  // the destroy takes effect at the end of this frame
  tracker->transform().SetPosition({3, 4});
  cam->orthographicSize = 10;
  Frames(3);
  EXPECT_EQ(tracker->targets.size(), 1u);
  EXPECT_EQ(tracker->transform().position(), (Vec2{3, 4}));
  EXPECT_FLOAT_EQ(cam->orthographicSize, 10);
}

TEST_F(TrackerTest, PausedFramesDoNotMoveOrZoom) {
  MakeRig();
  Frames(1);
  tracker->targets = {Ref<GameObject>(Marker("Far", {40, 0}))};
  cam->orthographicSize = 11;
  const Vec2 before = tracker->transform().position();
  engine.SetTimeScale(0);
  Frames(5);
  EXPECT_EQ(tracker->transform().position(), before);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 11);
}

TEST_F(TrackerTest, AddAndRemoveTargetsKeepOneSubscriptionPerTrackedObject) {
  MakeRig();
  auto tracked = MakeTracked(2);
  Frames(1);
  tracker->ClearCameraTargets();
  GameObject* plain = Marker("Plain", {1, 1});
  tracker->AddCameraTarget(&tracked[0]->transform());
  tracker->AddCameraTarget(&tracked[0]->transform());  // duplicates are allowed
  tracker->AddCameraTarget(&plain->transform());
  ASSERT_EQ(tracker->targets.size(), 3u);
  EXPECT_TRUE(tracker->IsSubscribedTo(tracked[0]));
  EXPECT_EQ(tracked[0]->OnCamTrackedObjDestroy.ListenerCount(), 1u);

  tracker->RemoveCameraTarget(&tracked[0]->transform());  // first occurrence only
  EXPECT_EQ(TargetNumbers(), (std::vector<int>{0, -1}));
  EXPECT_FALSE(tracker->IsSubscribedTo(tracked[0]));
  EXPECT_EQ(tracked[0]->OnCamTrackedObjDestroy.ListenerCount(), 0u);

  // Clearing keeps the subscriptions: a later destruction still finds the tracker listening.
  tracker->AddCameraTarget(&tracked[1]->transform());
  tracker->ClearCameraTargets();
  EXPECT_TRUE(tracker->targets.empty());
  EXPECT_TRUE(tracker->IsSubscribedTo(tracked[1]));
  tracker->AddCameraTarget(&tracked[1]->transform());
  EXPECT_EQ(tracked[1]->OnCamTrackedObjDestroy.ListenerCount(), 1u);
}

TEST_F(TrackerTest, DestroyedSubscribedTargetLeavesTheTargets) {
  MakeRig();
  auto tracked = MakeTracked(3);
  Frames(1);  // plain entries 0 and 1
  tracker->AddCameraTarget(&tracked[2]->transform());
  engine.Destroy(&tracked[2]->gameObject());
  engine.Destroy(&tracked[0]->gameObject());
  Frames(1);
  // Object 2 was subscribed and left; object 0 was a plain entry and stays as a dead handle.
  ASSERT_EQ(tracker->targets.size(), 2u);
  EXPECT_FALSE(tracker->targets[0]);
  EXPECT_EQ(tracker->targets[1].Get(), &tracked[1]->gameObject());
  EXPECT_EQ(tracked[1]->ordem, 0);
}

TEST_F(TrackerTest, DestroyedTrackerStopsListening) {
  MakeRig();
  auto tracked = MakeTracked(1);
  Frames(1);
  tracker->AddCameraTarget(&tracked[0]->transform());
  EXPECT_EQ(tracked[0]->OnCamTrackedObjDestroy.ListenerCount(), 1u);
  engine.Destroy(&holder->gameObject());
  Frames(1);
  EXPECT_EQ(tracked[0]->OnCamTrackedObjDestroy.ListenerCount(), 0u);
}

// The look-at turn: towards a ball 10 to the right of a camera 10 in front of it is 45°.
TEST_F(TrackerTest, LookAtTurnsAboutTheVerticalAxisByTheFactor) {
  MakeRig();
  Player* ball = MakeBall({10, 0});
  Frames(1);
  tracker->ClearCameraTargets();
  tracker->transform().SetPosition({0, 0});
  tracker->transform().SetZ(-10);
  ASSERT_EQ(tracker->p.Get(), &ball->gameObject());
  struct Case { float factor, from, yaw; };
  for (const Case& c : {Case{1, 0, 45}, Case{0.5f, 0, 22.5f}, Case{0, 30, 30}, Case{0.5f, 90, 67.5f}}) {
    tracker->lookYaw = c.from;
    tracker->lookAtPlayerLerpSpeed = c.factor;
    tracker->RotationYOlhaParaPlayer();
    EXPECT_NEAR(tracker->lookYaw, c.yaw, 1e-3) << c.factor << " from " << c.from;
  }
}

}  // namespace
}  // namespace gyre::camera_test
