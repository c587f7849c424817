/*
 * Drives particle systems mostly through Simulate, with chosen time steps, so that counts and
 * positions can be worked out by hand. Covered are emission, lifetime, the particle cap, the
 * emitting disc, outside forces and seeding. Wind and SharedRandom are state outside any one
 * system, so the tests that touch them must reset or reseed them.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/random.h"
#include "render_fixture.h"

namespace gyre {
namespace {

struct ParticleFixture : HeadlessRenderFixture {
  ParticleSystem* Make(const char* name = "Particles") {
    auto* ps = Add<ParticleSystem>(name);
    ps->rateOverTime = 10;
    // Far longer than any test simulates, so particles die only where a test shortens it.
    ps->startLifetime = 100;
    return ps;
  }
  // Wind is static and outlives the fixture. Clearing it here keeps it from reaching the next
  // test, even when a check ends a test early.
  ~ParticleFixture() override { ParticleSystem::SetWind({}); }
};

TEST_F(ParticleFixture, RateAndBurstsEmitInGameTime) {
  auto* ps = Make();
  ps->burstCount = 5;
  ps->Simulate(1.0f);
  EXPECT_EQ(ps->particleCount(), 5 + 10);
  ps->emissionEnabled = false;
  ps->Simulate(1.0f);
  EXPECT_EQ(ps->particleCount(), 15) << "emission off: none added, none lost";
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleFixture, StopEndsEmissionAndLifetimeEndsParticles) {
  auto* ps = Make();
  ps->startLifetime = 0.5f;
  // 10 a second for 0.4 s gives four. They age from the step that made them: another 0.3 s leaves
  // them under the 0.5 s lifetime, and 0.6 s is past it.
  ps->Simulate(0.4f);
  EXPECT_EQ(ps->particleCount(), 4);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  ps->Simulate(0.3f);
  EXPECT_EQ(ps->particleCount(), 4) << "stopping keeps the particles alive";
  ps->Simulate(0.3f);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  ps->Simulate(0.2f);
  EXPECT_EQ(ps->particleCount(), 2);
}

TEST_F(ParticleFixture, MaxParticlesCapsAndAStallCannotFlood) {
  auto* ps = Make();
  ps->maxParticles = 20;
  ps->rateOverTime = 1e6f;
  // Ten million particles would be due in this single step; only the 20 allowed may exist.
  ps->Simulate(10.0f);
  EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleFixture, EmittedInsideTheShapeRadiusAndMovingOutward) {
  auto* ps = Make();
  ps->transform().SetPosition({3, 4});
  ps->shapeRadius = 0.5f;
  ps->startSpeed = 1;
  // Leaves just the 200 emitted by hand, so that the positions before and after the step can be
  // compared index by index.
  ps->emissionEnabled = false;
  ps->Emit(200);
  auto born = ps->ParticlePositions();
  ASSERT_EQ(born.size(), 200u);
  float farthest = 0;
  for (Vec2 p : born) farthest = std::max(farthest, Vec2::Distance(p, {3, 4}));
  EXPECT_LE(farthest, 0.5f + 1e-5f);
  EXPECT_GT(farthest, 0.4f) << "the whole disc is used";
  ps->Simulate(0.5f);
  auto later = ps->ParticlePositions();
  for (size_t i = 0; i < born.size(); ++i)
    EXPECT_NEAR(Vec2::Distance(later[i], {3, 4}), Vec2::Distance(born[i], {3, 4}) + 0.5f, 1e-4);
}

TEST_F(ParticleFixture, SameSeedSameParticles) {
  auto* a = Make("a");
  auto* b = Make("b");
  // Zero makes the seed come from the object's name, so a and b differ while the two systems named
  // "a" agree.
  a->randomSeed = b->randomSeed = 0;
  auto* c = Make("a");  // same name: same derived seed
  a->Simulate(1);
  b->Simulate(1);
  c->Simulate(1);
  EXPECT_EQ(a->ParticlePositions(), c->ParticlePositions());
  EXPECT_NE(a->ParticlePositions(), b->ParticlePositions());
}

TEST_F(ParticleFixture, GravityAndWindTimesTheirMultipliers) {
  struct Case {
    float gravityModifier, externalForcesMultiplier;
    Vec2 wind, expected;  // position after 1 s from rest at the origin, semi-implicit Euler in 10 steps
  };
  // Velocity is updated before position, so ten steps of 0.1 s move a particle by a · 0.01 · (1 +
  // 2 + … + 10) = 0.55a, not the exact 0.5a. In the third case wind 4 times 0.5 is an acceleration
  // of 2, giving 1.1.
  const Case cases[] = {
      {0, 1, {0, 0}, {0, 0}},
      {1, 0, {4, 0}, {0, -9.81f * 0.55f}},
      {0, 0.5f, {4, 0}, {2 * 0.55f, 0}},
      {-0.1f, 1, {0, 0}, {0, 0.981f * 0.55f}},
  };
  for (const Case& c : cases) {
    auto* ps = Make();
    ps->startSpeed = 0;
    ps->shapeRadius = 0;
    ps->emissionEnabled = false;
    ps->gravityModifier = c.gravityModifier;
    ps->externalForcesMultiplier = c.externalForcesMultiplier;
    ParticleSystem::SetWind(c.wind);
    ps->Emit(1);
    for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);
    Vec2 p = ps->ParticlePositions().at(0);
    EXPECT_NEAR(p.x, c.expected.x, 1e-3) << c.gravityModifier << " " << c.externalForcesMultiplier;
    EXPECT_NEAR(p.y, c.expected.y, 1e-3) << c.gravityModifier << " " << c.externalForcesMultiplier;
  }
}

TEST_F(ParticleFixture, ParticlesNeverDrawFromTheSharedGenerator) {
  SharedRandom::InitState(42);
  // Records the first number after seeding. If emitting or simulating drew even one number from
  // the shared generator, the draw at the end would differ.
  const std::uint32_t expected = SharedRandom::Next();
  SharedRandom::InitState(42);
  auto* ps = Make();
  ps->Emit(50);
  ps->Simulate(1);
  EXPECT_EQ(SharedRandom::Next(), expected);
}

TEST_F(ParticleFixture, PlayOnAwakeFollowsTheField) {
  // The object stays unbuilt until playOnAwake is cleared, so the field already has its final
  // value when Build runs.
  GameObject* g = engine.CreateUnbuilt("Quiet");
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  engine.Build(g);
  EXPECT_FALSE(ps->isPlaying());
  Frames(30);
  EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
}  // namespace gyre
