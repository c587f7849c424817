#include "camera/camera_tracked_obj.h"

#include <gtest/gtest.h>

#include <vector>

#include "camera_scene.h"

namespace gyre::camera_test {
namespace {

struct TrackedObjTest : CameraScene {
  Player* ball = nullptr;
  std::vector<CameraTrackedObj*> tracked;

  /// A rig, a floating ball far from everything and `n` tracked objects; first frame done.
  void Level(int n) {
    MakeRig();
    ball = MakeBall({0, 100});
    tracked = MakeTracked(n);
    Frames(1);
  }
  /// Teleports the ball into the trigger of the object at index `i` and runs a physics step.
  void Enter(int i) {
    ball->rb->SetPosition(tracked[static_cast<size_t>(i)]->transform().position());
    Frames(1);
  }
  void Leave() {
    ball->rb->SetPosition({0, 100});
    Frames(1);
  }
  std::vector<int> Numbers() {
    std::vector<int> out;
    for (auto& r : CameraTrackedObj::CAMERA_TRACKED_OBJS(engine)) out.push_back(r ? r->ordem : -99);
    return out;
  }
};

TEST_F(TrackedObjTest, CreationJoinsTheListAndFindsTheTracker) {
  Level(3);
  ASSERT_EQ(CameraTrackedObj::CAMERA_TRACKED_OBJS(engine).size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(CameraTrackedObj::CAMERA_TRACKED_OBJS(engine)[i].Get(), tracked[i]);
    EXPECT_EQ(tracked[i]->camTracker.Get(), tracker);
    EXPECT_EQ(tracked[i]->quantosPrev, 1);
    EXPECT_EQ(tracked[i]->quantosNext, 1);
  }
}

// Entering object k frames k − quantosPrev … k + quantosNext, in ascending order, clipped at
// both ends of the sequence 0…5.
TEST_F(TrackedObjTest, BallEntryRetargetsTheCamera) {
  Level(6);
  struct Case { int k, prev, next; std::vector<int> targets; };
  const std::vector<Case> cases = {
      {0, 1, 1, {0, 1}},
      {3, 1, 1, {2, 3, 4}},
      {5, 1, 1, {4, 5}},
      {3, 2, 1, {1, 2, 3, 4}},
      {1, 3, 0, {0, 1}},
      {4, 0, 3, {4, 5}},
      {2, 0, 0, {2}},
  };
  for (const Case& c : cases) {
    tracked[static_cast<size_t>(c.k)]->quantosPrev = c.prev;
    tracked[static_cast<size_t>(c.k)]->quantosNext = c.next;
    Enter(c.k);
    EXPECT_EQ(TargetNumbers(), c.targets) << "k " << c.k << " prev " << c.prev << " next " << c.next;
    for (const Ref<GameObject>& t : tracker->targets)
      EXPECT_TRUE(tracker->IsSubscribedTo(t->GetComponent<CameraTrackedObj>())) << "k " << c.k;
    Leave();
  }
}

TEST_F(TrackedObjTest, EntryIsIgnoredWhenDisabledOrNotTheBall) {
  Level(4);
  // A floating body of another tag passing through object 2.
  GameObject* other = engine.CreateUnbuilt("Crate");
  other->transform().SetPosition({kSpacing * 2, 0});
  other->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  other->AddComponent<CircleCollider2D>();
  engine.Build(other);
  Frames(1);
  EXPECT_EQ(TargetNumbers(), (std::vector<int>{0, 1}));

  tracked[3]->SetEnabled(false);
  Enter(3);
  EXPECT_EQ(TargetNumbers(), (std::vector<int>{0, 1}));
}

TEST_F(TrackedObjTest, ObjectsCreatedBeforeTheTrackerFindItOnEntry) {
  ball = MakeBall({0, 100});
  tracked = MakeTracked(3);
  EXPECT_FALSE(tracked[1]->camTracker);
  MakeRig();
  Frames(1);
  Enter(1);
  EXPECT_EQ(tracked[1]->camTracker.Get(), tracker);
  EXPECT_EQ(TargetNumbers(), (std::vector<int>{0, 1, 2}));
}

TEST_F(TrackedObjTest, GetByOrdemBounds) {
  Level(4);
  tracked[1]->ordem = 3;  // numbers 0, 3, 2, 3: a duplicate and a gap
  struct Case { int ordem; CameraTrackedObj* expected; };
  const std::vector<Case> cases = {
      {-1, nullptr}, {0, tracked[0]}, {1, nullptr}, {2, tracked[2]},
      {3, tracked[1]},  // the first in the list wins
      {4, nullptr}, {1000, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(CameraTrackedObj::GetByOrdem(engine, c.ordem), c.expected) << c.ordem;
  // A number is in range only while it is below the count of live objects.
  tracked[3]->ordem = 9;
  EXPECT_EQ(CameraTrackedObj::GetByOrdem(engine, 9), nullptr);
}

TEST_F(TrackedObjTest, DestructionRenumbersTheSequenceAndTellsTheTracker) {
  Level(6);
  Enter(3);  // targets 2, 3, 4, subscribed
  ASSERT_EQ(TargetNumbers(), (std::vector<int>{2, 3, 4}));
  std::vector<CameraTrackedObj*> told;
  tracked[3]->OnCamTrackedObjDestroy.Subscribe([&](CameraTrackedObj* o) { told.push_back(o); });
  engine.Destroy(&tracked[3]->gameObject());
  Frames(1);
  EXPECT_EQ(told, (std::vector<CameraTrackedObj*>{tracked[3]}));
  EXPECT_EQ(Numbers(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(tracked[4]->ordem, 3);
  EXPECT_EQ(tracked[5]->ordem, 4);
  EXPECT_EQ(CameraTrackedObj::GetByOrdem(engine, 3), tracked[4]);
  EXPECT_EQ(CameraTrackedObj::GetByOrdem(engine, 5), nullptr);
  // The destroyed object left the targets; the others kept their places.
  ASSERT_EQ(tracker->targets.size(), 2u);
  EXPECT_EQ(tracker->targets[0].Get(), &tracked[2]->gameObject());
  EXPECT_EQ(tracker->targets[1].Get(), &tracked[4]->gameObject());

  // Entering the former 4 (now 3) frames by the new numbers.
  Leave();
  Enter(4);
  EXPECT_EQ(TargetNumbers(), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(tracker->targets[2].Get(), &tracked[5]->gameObject());
}

TEST_F(TrackedObjTest, DestroyingSeveralInOneFrameKeepsTheSequenceGapFree) {
  Level(6);
  engine.Destroy(&tracked[0]->gameObject());
  engine.Destroy(&tracked[4]->gameObject());
  engine.Destroy(&tracked[2]->gameObject());
  Frames(1);
  EXPECT_EQ(Numbers(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(tracked[1]->ordem, 0);
  EXPECT_EQ(tracked[3]->ordem, 1);
  EXPECT_EQ(tracked[5]->ordem, 2);
}

TEST_F(TrackedObjTest, SceneEndEmptiesTheList) {
  Level(3);
  engine.Destroy(&tracked[0]->gameObject());
  engine.Destroy(&tracked[1]->gameObject());
  engine.Destroy(&tracked[2]->gameObject());
  Frames(1);
  EXPECT_TRUE(CameraTrackedObj::CAMERA_TRACKED_OBJS(engine).empty());
}

}  // namespace
}  // namespace gyre::camera_test
