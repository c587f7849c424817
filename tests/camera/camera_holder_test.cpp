#include "camera/camera_holder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "camera_scene.h"
#include "core/fake_db.h"

namespace gyre::camera_test {
namespace {

struct HolderTest : CameraScene {
  Transform& Pose() { return holder->transform(); }
  /// Runs frames for `seconds` of real time (50 frames a second) and returns the largest
  /// distance of the holder from `rest` seen after any frame.
  float Run(float seconds, Vec2 rest) {
    float widest = 0;
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 50)); ++i) {
      Frames(1);
      widest = std::max(widest, Vec2::Distance(Pose().localPosition(), rest));
    }
    return widest;
  }
};

TEST_F(HolderTest, CreationSetsTheInstanceAndFindsTheCamera) {
  MakeRig();
  EXPECT_EQ(CameraHolder::Instance(), holder);
  EXPECT_EQ(holder->camTransform.Get(), &cam->gameObject());
  engine.Destroy(&holder->gameObject());
  Frames(1);
  EXPECT_EQ(CameraHolder::InstanceOrNull(), nullptr);
}

TEST_F(HolderTest, ShakeStaysWithinItsIntensityAndRestoresThePosition) {
  MakeRig();
  Pose().SetLocalPosition({2, 3});
  holder->Shake(0.35f, 1);
  const float widest = Run(1.2f, {2, 3});
  EXPECT_GT(widest, 0.01f);
  EXPECT_LE(widest, 0.35f * std::sqrt(2.0f) + 1e-4f);  // up to the intensity on each axis
  EXPECT_EQ(Pose().localPosition(), (Vec2{2, 3}));
}

TEST_F(HolderTest, ReducedFlashesKeepTheCameraStill) {
  MakeRig();
  FakeDB::SetReduceFlashes(engine, true);
  Pose().SetLocalPosition({2, 3});
  holder->Shake(0.35f, 1);
  EXPECT_EQ(Run(1.2f, {2, 3}), 0);
}

TEST_F(HolderTest, OverlappingShakesEndAtRest) {
  MakeRig();
  Pose().SetLocalPosition({1, 1});
  holder->Shake(0.5f, 1);
  Frames(7);  // mid-shake: the holder is off its rest position
  ASSERT_NE(Pose().localPosition(), (Vec2{1, 1}));
  holder->Shake(0.2f, 0.5f);
  EXPECT_EQ(Pose().localPosition(), (Vec2{1, 1}));  // the first shake was put back at once
  Run(1.5f, {1, 1});
  EXPECT_EQ(Pose().localPosition(), (Vec2{1, 1}));
}

TEST_F(HolderTest, ShakeHoldsWhilePausedAndFinishesAfter) {
  MakeRig();
  holder->Shake(0.3f, 0.5f);
  Frames(5);
  engine.SetTimeScale(0);
  const Vec2 held = Pose().localPosition();
  Frames(100);  // two seconds of real time
  EXPECT_EQ(Pose().localPosition(), held);
  engine.SetTimeScale(1);
  Run(0.6f, {});
  EXPECT_EQ(Pose().localPosition(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace gyre::camera_test
