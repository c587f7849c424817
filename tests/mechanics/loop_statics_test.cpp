/*
 * Covers the state behind Loop's static functions: the count of entries still required, its change
 * event and the registry of loops by order. That state belongs to an engine and is cleared on a
 * scene change, so the fixture needs just an engine and its clock.
 */
#include <gtest/gtest.h>

#include "core/game_events.h"
#include "mechanics/loop.h"
#include "platform/engine.h"

namespace gyre {
namespace {

struct LoopStaticsFixture : ::testing::Test {
  ManualRealClock clock;
  Engine engine{EngineOptions{.realClock = &clock}};
};

TEST_F(LoopStaticsFixture, EveryWriteOfTheRequiredEntriesIsAnnounced) {
  std::vector<int> seen;
  Connection c(Loop::OnEntradaNecChanged(engine), [&](int v) { seen.push_back(v); });
  Loop::SetENTRADAS_NEC(engine, 5);
  Loop::SetENTRADAS_NEC(engine, 5);
  Loop::SetENTRADAS_NEC(engine, -1);
  EXPECT_EQ(seen, (std::vector<int>{5, 5, -1}));
  EXPECT_EQ(Loop::ENTRADAS_NEC(engine), -1);
}

TEST_F(LoopStaticsFixture, EachEngineAndEachRunOfALevelHasItsOwnLoops) {
  ManualRealClock otherClock;
  Engine other{EngineOptions{.realClock = &otherClock}};
  Loop::SetENTRADAS_NEC(engine, 4);
  // A null entry is enough to make the registry non-empty for the checks that follow.
  Loop::DIC_LOOPS(engine)[1] = nullptr;
  EXPECT_EQ(Loop::ENTRADAS_NEC(other), 0) << "another engine";
  EXPECT_TRUE(Loop::DIC_LOOPS(other).empty());
  // A scene change through the catalogue begins a new run: no entries, no loops.
  GameEvents::Of(engine).SceneChanging.Invoke("next");
  EXPECT_EQ(Loop::ENTRADAS_NEC(engine), 0);
  EXPECT_TRUE(Loop::DIC_LOOPS(engine).empty());
}

TEST_F(LoopStaticsFixture, RegistryAnswersNoneForMissingAndDestroyedLoops) {
  EXPECT_EQ(Loop::GetLoopByOrdem(engine, 0), nullptr);
  GameObject* g = engine.CreateObject("Loop");
  Loop* loop = g->AddComponent<Loop>();
  Loop::DIC_LOOPS(engine)[3] = loop;
  EXPECT_EQ(Loop::GetLoopByOrdem(engine, 3), loop);
  EXPECT_EQ(Loop::GetLoopByOrdem(engine, 2), nullptr);
  engine.Destroy(g);
  // The frame lets the destruction finish. The test never erases key 3 itself, so the answer must
  // turn from the loop to null without the caller's help.
  engine.StepHeadless(clock);
  EXPECT_EQ(Loop::GetLoopByOrdem(engine, 3), nullptr);
}

}  // namespace
}  // namespace gyre
