#include <gtest/gtest.h>

#include "mechanics/loop.h"
#include "platform/engine.h"

namespace gyre {
namespace {

struct LoopStaticsFixture : ::testing::Test {
  ManualRealClock clock;
  Engine engine{EngineOptions{.realClock = &clock}};
  void TearDown() override {
    Loop::DIC_LOOPS.clear();
    Loop::SetENTRADAS_NEC(0);
  }
};

TEST_F(LoopStaticsFixture, EveryWriteOfTheRequiredEntriesIsAnnounced) {
  std::vector<int> seen;
  Connection c(Loop::OnEntradaNecChanged, [&](int v) { seen.push_back(v); });
  Loop::SetENTRADAS_NEC(5);
  Loop::SetENTRADAS_NEC(5);
  Loop::SetENTRADAS_NEC(-1);
  EXPECT_EQ(seen, (std::vector<int>{5, 5, -1}));
  EXPECT_EQ(Loop::ENTRADAS_NEC(), -1);
}

TEST_F(LoopStaticsFixture, RegistryAnswersNoneForMissingAndDestroyedLoops) {
  EXPECT_EQ(Loop::GetLoopByOrdem(0), nullptr);
  GameObject* g = engine.CreateObject("Loop");
  Loop* loop = g->AddComponent<Loop>();
  Loop::DIC_LOOPS[3] = loop;
  EXPECT_EQ(Loop::GetLoopByOrdem(3), loop);
  EXPECT_EQ(Loop::GetLoopByOrdem(2), nullptr);
  engine.Destroy(g);
  engine.StepHeadless(clock);
  EXPECT_EQ(Loop::GetLoopByOrdem(3), nullptr);
}

}  // namespace
}  // namespace gyre
