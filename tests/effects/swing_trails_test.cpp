// The swing's trails: both rotators turn and both trails emit exactly while the ball is in the
// swing's range.
#include "effects/trail_rotator_test.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/game_registry.h"
#include "core/level_rotator.h"
#include "core/level_swing.h"
#include "effect_scene.h"
#include "platform/json_content.h"
#include "platform/platform_registry.h"
#include "platform/render/trail_renderer.h"

namespace gyre::effects_test {
namespace {

// A swing built in code, with the effect below it, two arms below the effect and a trail at the
// tip of each arm.
struct SwingTrails {
  EffectScene scene;
  LevelSwing* swing = nullptr;
  LevelRotator* arms[2] = {};
  TrailRenderer* trails[2] = {};
  TrailRotatorTest* effect = nullptr;

  SwingTrails() {
    GameObject* s = scene.engine.CreateObject("Swing");
    swing = s->AddComponent<LevelSwing>();
    // Left unbuilt until both arms are assigned, since the effect does its wiring during Build.
    // Only t0 and t1 are set by hand; the swing and the two trail renderers must be found by the
    // effect itself.
    GameObject* t = scene.engine.CreateUnbuilt("Trails", &s->transform());
    for (int i = 0; i < 2; ++i) {
      GameObject* arm = scene.engine.CreateObject(i == 0 ? "Arm0" : "Arm1", &t->transform());
      arms[i] = arm->AddComponent<LevelRotator>();
      // Arms and trails start switched off, so the check for the state before the ball comes has a
      // known starting point.
      arms[i]->ativo = false;
      GameObject* tip = scene.engine.CreateObject("Tip", &arm->transform());
      trails[i] = tip->AddComponent<TrailRenderer>();
      trails[i]->emitting = false;
    }
    effect = t->AddComponent<TrailRotatorTest>();
    effect->t0 = arms[0];
    effect->t1 = arms[1];
    scene.engine.Build(t);
  }
  void ExpectOn(bool on, const char* when) const {
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(arms[i]->Ativo(), on) << when << ", arm " << i;
      EXPECT_EQ(trails[i]->emitting, on) << when << ", trail " << i;
    }
  }
};

TEST(TrailRotatorTest, TurnsAndEmitsExactlyWhileTheBallIsInRange) {
  SwingTrails s;
  EXPECT_EQ(s.effect->balanco.Get(), s.swing);
  EXPECT_EQ(s.effect->r0.Get(), s.trails[0]);
  EXPECT_EQ(s.effect->r1.Get(), s.trails[1]);
  s.ExpectOn(false, "before the ball comes");
  // The event is raised directly, so the test needs neither a ball nor any frames: the effect must
  // react within the call.
  s.swing->OnInRangeChanged.Invoke(true);
  s.ExpectOn(true, "in range");
  s.swing->OnInRangeChanged.Invoke(false);
  s.ExpectOn(false, "out of range");
}

TEST(TrailRotatorTest, StopsListeningWhenDestroyed) {
  SwingTrails s;
  s.scene.engine.Destroy(&s.effect->gameObject());
  // Run(0.01) is one frame: 0.01 * 100 + 0.5 = 1.5, cut to 1. The listeners are counted after it,
  // when the destroyed object has been dealt with.
  s.scene.Run(0.01);
  EXPECT_EQ(s.swing->OnInRangeChanged.ListenerCount(), 0u);
}

TEST(TrailRotatorTest, TheShippedSwingCirclesItsTrailsOnlyWhileInRange) {
  ComponentRegistry registry;
  RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
  JsonContentLibrary content(std::make_unique<DirectoryContentFiles>(GYRE_CONTENT_DIR), registry, false);
  ManualRealClock clock;
  MemoryStore store;
  Settings settings{.encryptionKey = testing::kTestKey};
  Engine engine{EngineOptions{.realClock = &clock, .store = &store, .settings = &settings, .content = &content}};
  engine.SetTargetFrameRate(100);
  GameObject* swing = engine.Instantiate("Prefabs/Swing", {3, 2});
  ASSERT_NE(swing, nullptr);
  auto* face = swing->GetComponent<LevelSwing>();
  auto* trails = swing->GetComponentInChildren<TrailRotatorTest>();
  ASSERT_NE(face, nullptr);
  ASSERT_NE(trails, nullptr);
  // These must be assertions that stop the test, because the code below dereferences the trails
  // without checking again.
  ASSERT_TRUE(trails->t0 && trails->t1 && trails->r0 && trails->r1) << "the prefab wires both arms and trails";
  // Reads the position anew at each call, so the same lambda gives both the resting place and the
  // later ones.
  auto tip = [&] { return trails->r0->transform().position(); };

  const Vec2 still = tip();
  // Twenty frames at 100 per second make 0.2 s of game time, the same span as in the run with the
  // ball in range, so the two results can be compared.
  for (int i = 0; i < 20; ++i) engine.StepHeadless(clock);
  EXPECT_EQ(tip(), still) << "out of range the arms stand still";
  EXPECT_FALSE(trails->r0->emitting);

  face->OnInRangeChanged.Invoke(true);
  for (int i = 0; i < 20; ++i) engine.StepHeadless(clock);
  EXPECT_GT(Vec2::Distance(tip(), still), 0.5f) << "in range the arms turn";
  // An unchanged distance to the swing's origin, together with the movement above, means the tip
  // turned about the anchor and did not drift away.
  EXPECT_NEAR(Vec2::Distance(tip(), swing->transform().position()), Vec2::Distance(still, swing->transform().position()), 1e-3f)
      << "on a circle about the anchor";
  EXPECT_TRUE(trails->r0->emitting && trails->r1->emitting);
  // Emitting is just a flag; a recorded position shows that the trail really gathered points while
  // the arm moved.
  EXPECT_GT(trails->r0->positionCount(), 0);
}

}  // namespace
}  // namespace gyre::effects_test
