// The swing challenge: the first catch of the swing reveals the loops once; an entry hides every
// other loop and counts one off the shared counter; a second after leaving, half the loops come
// back demanding the counter, some free; at zero every loop is a last loop.
#include "challenges/balanco_challenge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "challenge_scene.h"
#include "core/level_swing.h"
#include "platform/random.h"

namespace gyre {
namespace {

using challenges_test::ChallengeScene;
using challenges_test::FakeLoop;

struct SwingChallenge {
  ChallengeScene s;
  LevelSwing* swing = nullptr;
  GameObject* platform = nullptr;
  GameObject* help = nullptr;
  std::vector<FakeLoop*> loops;
  BalancoChallenge* challenge = nullptr;

  SwingChallenge(int loopCount, int counter) {
    s.Ball({0, 0});
    swing = s.Make<LevelSwing>("Swing");
    platform = s.engine.CreateObject("Platform");
    help = s.engine.CreateObject("Help");
    for (int i = 0; i < loopCount; ++i) loops.push_back(s.Make<FakeLoop>("Loop " + std::to_string(i), {2.0f * i, 5}));
    GameObject* o = s.engine.CreateUnbuilt("Challenge");
    challenge = o->AddComponent<BalancoChallenge>();
    challenge->globalEntradasNecessarias = counter;
    challenge->balanco = swing;
    challenge->startPlatformTranform = platform;
    challenge->helpMsgCanvas = help;
    s.engine.Build(o);
    s.Run(0.02);  // the first frame
    challenge->SeedShuffle(7);
  }
  int Shown() const {
    return static_cast<int>(std::count_if(loops.begin(), loops.end(), [](FakeLoop* l) { return !l->hidden; }));
  }
};

TEST(BalancoChallenge, EveryLoopStartsHiddenDemandingTheCounterAndTheFirstCatchRevealsThemOnce) {
  SwingChallenge c(4, 3);
  for (FakeLoop* l : c.loops) {
    EXPECT_TRUE(l->hidden);
    EXPECT_EQ(l->entries, 3);
  }
  Ref<GameObject> platform = c.platform, help = c.help;
  c.swing->OnConnectChanged.Invoke(false);  // whatever the first report says
  c.s.Run(1.1);
  EXPECT_EQ(c.Shown(), 4);
  EXPECT_FALSE(platform) << "the start platform goes";
  EXPECT_FALSE(help) << "the help message goes";
  c.swing->OnConnectChanged.Invoke(true);
  c.s.Run(1.1);
  for (FakeLoop* l : c.loops) EXPECT_EQ(l->shows, 1) << "the reveal runs exactly once";
}

TEST(BalancoChallenge, AnEntryHidesEveryOtherLoopAndCountsOffTheSharedCounter) {
  SwingChallenge c(5, 3);
  c.swing->OnConnectChanged.Invoke(true);
  c.s.Run(1.1);
  c.loops[2]->Report(true);
  EXPECT_EQ(c.challenge->globalEntradasNecessarias, 2);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(c.loops[static_cast<size_t>(i)]->hidden, i != 2) << i;
  // A loop whose demand has already gone below 0 counts nothing.
  c.loops[2]->inside = false;
  c.loops[3]->entries = 0;
  c.loops[3]->hidden = false;
  c.loops[3]->Report(true);  // its demand goes to -1 before the challenge hears of it
  EXPECT_EQ(c.challenge->globalEntradasNecessarias, 2);
}

TEST(BalancoChallenge, LeavingBringsBackHalfTheLoopsASecondLaterWithSomeOfThemFree) {
  struct Case {
    int loops, shown, minFree, maxFree;
  };
  // 8 loops: 4 hidden, 4 shown, floor(0.3..0.5 × 4) = 1 (2 only for a draw of exactly 0.5);
  // 7 loops: 3.5 rounds to 4 hidden, 3 shown, floor(0.9..1.5) = 0 or 1 free.
  for (const Case& k : {Case{8, 4, 1, 2}, Case{7, 3, 0, 1}}) {
    SCOPED_TRACE(k.loops);
    SwingChallenge c(k.loops, 3);
    c.swing->OnConnectChanged.Invoke(true);
    c.s.Run(1.1);
    c.loops[0]->Report(true);
    c.loops[0]->Report(false);
    c.s.Run(0.9);
    EXPECT_EQ(c.Shown(), 1) << "nothing comes back before a second";
    c.s.Run(0.2);
    EXPECT_EQ(c.Shown(), k.shown);
    int free = 0;
    for (FakeLoop* l : c.loops) {
      if (l->hidden) continue;
      if (l->entries == 0) ++free;
      else EXPECT_EQ(l->entries, 2) << "a shown loop demands the counter";
    }
    EXPECT_GE(free, k.minFree);
    EXPECT_LE(free, k.maxFree);
  }
}

TEST(BalancoChallenge, AtZeroEveryLoopBecomesAGreenLastLoopAndAllAreShown) {
  SwingChallenge c(6, 1);
  c.swing->OnConnectChanged.Invoke(true);
  c.s.Run(1.1);
  c.loops[1]->Report(true);
  EXPECT_EQ(c.challenge->globalEntradasNecessarias, 0);
  c.loops[1]->Report(false);
  c.s.Run(1.1);
  EXPECT_EQ(c.Shown(), 6);
  for (FakeLoop* l : c.loops) {
    EXPECT_TRUE(l->isLastLoop);
    EXPECT_EQ(l->entries, 0);
  }
}

}  // namespace
}  // namespace gyre
