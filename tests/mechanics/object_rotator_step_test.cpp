/*
 * Checks that the object turns by 22.5 degrees once per interval, and that a time scale of zero
 * stops it.
 */
#include "mechanics/object_rotator_step.h"

#include <gtest/gtest.h>

#include "mechanics/mechanics_world.h"

namespace gyre {
namespace {

using testing::MechanicsWorld;

TEST(ObjectRotatorStep, StepsOncePerIntervalAndStopsWhilePaused) {
  MechanicsWorld w;
  GameObject* g = w.Unbuilt("Stepper", {0, 0});
  auto* stepper = g->AddComponent<ObjectRotatorStep>();
  stepper->stepSecs = 1;
  stepper->sentidoAntiHorario = true;
  w.engine.Build(g);
  w.Frames(60 + 1 + 20);  // past the first second and the 0.3 s step
  EXPECT_NEAR(g->transform().rotation(), 22.5f, 1e-3);
  w.engine.SetTimeScale(0);
  w.Frames(180);
  EXPECT_NEAR(g->transform().rotation(), 22.5f, 1e-3);
  w.engine.SetTimeScale(1);
  // One more second completes exactly one more step, so 22.5 becomes 45.
  w.Frames(60);
  EXPECT_NEAR(g->transform().rotation(), 45, 1e-3);
}

}  // namespace
}  // namespace gyre
