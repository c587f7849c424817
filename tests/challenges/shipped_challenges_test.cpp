// The shipped knife challenge and ending, played headless through the level runner: a knife's hit
// gives back a tenth of the whole time, a tap reverses the ball with its launch force × 90, the
// time running out stops the knives and shows the last loop 3 s later; the ending takes the input
// away on the cannon, fires 10.04 s later, completes the level and returns to the main menu,
// which the next launch then opens.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "app/app_context.h"
#include "app/autoplayer.h"
#include "app/level_run.h"
#include "app/play_level.h"
#include "challenges/challenge1_mechanic.h"
#include "challenges/end_game_level.h"
#include "challenges/spike_knife.h"
#include "challenges/spike_knife_spawner.h"
#include "core/fake_db.h"
#include "core/infinity_mode_progression.h"
#include "core/level_catalogue.h"
#include "core/level_loop.h"
#include "core/mec_type.h"
#include "mechanics/player.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store.h"
#include "platform/transform.h"
#include "support/shipped_game.h"

namespace gyre {
namespace {

constexpr int kKnifeLevel = 24;
constexpr int kEndingLevel = 118;

bool Shipped(int level) {
  const LevelData& data = LEVEL::GetLevelData(level);
  return data.levelNumber == level && ShippedGame::Get().content->HasScene(data.buildName);
}

LevelRunResult Play(int level, std::function<void(Engine&, long long)> onFrame, long long frames, KeyValueStore& store) {
  ShippedGame& game = ShippedGame::Get();
  LevelRunner runner(game.settings, *game.content);
  LevelRunOptions run{.level = level, .maxFrames = frames};
  run.onFrame = std::move(onFrame);
  return runner.Run(run, store);
}

TEST(KnifeChallenge, KnivesPerBurstGrowFromNoneToFiveAsTheTimeRunsDown) {
  struct Case {
    float left;
    int knives;
  };
  for (const Case& c : {Case{60, 0}, Case{59, 1}, Case{30, 3}, Case{12, 4}, Case{0.1f, 5}, Case{-1, 5}}) {
    SCOPED_TRACE(c.left);
    EXPECT_EQ(Challenge1Mechanic::KnivesInBurst(c.left, 60), c.knives);
  }
}

TEST(KnifeChallenge, AHitGivesBackATenthOfTheWholeTimeOverAThirdOfASecondEvenWhilePaused) {
  if (!Shipped(kKnifeLevel)) GTEST_SKIP() << "the knife challenge is not in the build";
  struct Case {
    float before, after;
  };
  for (const Case& c : {Case{30, 36}, Case{58, 60}}) {  // never above the whole time
    SCOPED_TRACE(c.before);
    std::optional<float> early, late;
    MemoryStore store;
    Play(kKnifeLevel, [&](Engine& engine, long long frame) {
      Challenge1Mechanic* knives = Challenge1Mechanic::InstanceOrNull();
      if (!knives) return;
      if (frame == 30) {
        knives->timeToWinInitialValue = 60;
        knives->timeToWin = c.before;
        engine.SetTimeScale(0);  // the game stands still; the refund counts in real time
        SpikeKnife* knife = knives->spawner->SpawnKnife();
        ASSERT_NE(knife, nullptr);
        knife->OnPlayerCollision.Invoke();
      }
      if (frame == 30 + 10) early = knives->timeToWin;  // 0.17 s: still counting up
      if (frame == 30 + 25) late = knives->timeToWin;   // 0.42 s: done
    }, 60, store);
    ASSERT_TRUE(early && late);
    EXPECT_GT(*early, c.before);
    EXPECT_LT(*early, c.after);
    EXPECT_NEAR(*late, c.after, 1e-3f);
  }
}

// Records the ball's velocity at every physics step, with whether a reversal was pending.
class VelocityProbe : public Component {
 public:
  Ref<Challenge1Mechanic> knives;
  Ref<Rigidbody2D> body;
  std::vector<std::pair<bool, Vec2>> steps;
  void FixedUpdate() override {
    if (knives && body) steps.emplace_back(knives->invertOnce, body->velocity());
  }
};

TEST(KnifeChallenge, ATapInTheMainLoopReversesTheBallWithItsLaunchForceTimesNinety) {
  if (!Shipped(kKnifeLevel)) GTEST_SKIP() << "the knife challenge is not in the build";
  std::optional<Vec2> before, direction;
  std::optional<float> spinBefore, spinAfter;
  bool tappedOutside = false;
  VelocityProbe* probe = nullptr;
  size_t tapStep = 0;
  std::vector<std::pair<bool, Vec2>> steps;
  MemoryStore store;
  // The sense of travel round the loop's centre: the sign of r × v.
  auto spin = [](const Challenge1Mechanic& knives, const Player& ball) {
    const Vec2 r = ball.transform().position() - knives.mainLoop->transform().position();
    const Vec2 v = ball.rb->velocity();
    return r.x * v.y - r.y * v.x;
  };
  Play(kKnifeLevel, [&](Engine&, long long frame) {
    Challenge1Mechanic* knives = Challenge1Mechanic::InstanceOrNull();
    Player* ball = Player::InstanceOrNull();
    if (!knives || !ball) return;
    if (frame == 2) {
      // Still falling towards the loop: a tap does nothing.
      ASSERT_FALSE(knives->playerInsideLoop);
      knives->OnTap();
      tappedOutside = knives->invertOnce;
      probe = ball->gameObject().AddComponent<VelocityProbe>();
      probe->knives = knives;
      probe->body = ball->rb;
    }
    // Tapped while the ball runs along the wall (no speed towards it or away from it), so the
    // step after the push meets no wall.
    const Vec2 r = ball->transform().position() - knives->mainLoop->transform().position();
    const Vec2 v = ball->rb->velocity();
    const bool alongTheWall = std::fabs(r.x * v.x + r.y * v.y) < 0.1f * r.Length() * v.Length();
    if (!before && frame >= 30 && knives->playerInsideLoop && v.Length() > 3 && alongTheWall) {
      before = ball->rb->velocity();
      spinBefore = spin(*knives, *ball);
      knives->OnTap();
      direction = knives->invertedDir;
      tapStep = probe->steps.size();
    }
    if (before && !spinAfter && probe->steps.size() >= tapStep + 4) {
      spinAfter = spin(*knives, *ball);
      steps = probe->steps;
    }
  }, 240, store);
  EXPECT_FALSE(tappedOutside);
  ASSERT_TRUE(before && spinAfter) << "the ball should be circling in the main loop a second in";
  // The push is against the travel at the tap.
  EXPECT_NEAR(direction->x, -before->Normalized().x, 1e-5f);
  EXPECT_NEAR(direction->y, -before->Normalized().y, 1e-5f);
  // The first step after the reversal: its velocity was zeroed and one step of force × 90
  // (16 × 90 N on 1 kg for 0.02 s) gives 28.8 units/s; gravity and the drive add well under 2.
  size_t i = tapStep;
  while (i < steps.size() && steps[i].first) ++i;
  if (i < steps.size() && steps[i].second.Length() < 1e-3f) ++i;  // the probe ran after the reset
  ASSERT_LT(i, steps.size());
  EXPECT_NEAR(steps[i].second.Length(), 16 * 90 * 0.02f, 2.0f);
  EXPECT_LT(*spinBefore * *spinAfter, 0) << "the ball goes round the other way";
}

TEST(KnifeChallenge, WhenTheTimeIsUpTheKnivesStopAndTheLastLoopAppearsThreeSecondsLaterAndWins) {
  if (!Shipped(kKnifeLevel)) GTEST_SKIP() << "the knife challenge is not in the build";
  long long timeUp = -1, shown = -1;
  int knivesAfter = 0;
  Connection counting;
  MemoryStore store;
  const LevelRunResult run = Play(kKnifeLevel, [&](Engine& engine, long long frame) {
    Challenge1Mechanic* knives = Challenge1Mechanic::InstanceOrNull();
    if (!knives) return;
    if (frame == 40) knives->timeToWin = 0.2f;
    if (timeUp < 0 && !knives->playing) {
      timeUp = frame;
      counting = Connection(SpikeKnifeEvents::Of(engine).OnAwakeEvent, [&](SpikeKnife*) { ++knivesAfter; });
    }
    SpriteRenderer* picture = knives->lastLoopSpriteRender.Get();
    if (shown < 0 && picture && picture->enabled()) {
      shown = frame;
      EXPECT_LT(Vec2::Distance(knives->lastLoop->transform().position(), knives->mainLoop->transform().position()), 1e-3f);
    }
  }, 60 * 8, store);
  ASSERT_GE(timeUp, 40);
  EXPECT_LE(timeUp, 40 + 14);
  EXPECT_EQ(knivesAfter, 0) << "no knife after the time is up";
  ASSERT_GT(shown, 0);
  EXPECT_NEAR(static_cast<double>(shown - timeUp) / 60.0, 3.0, 0.05);
  EXPECT_EQ(run.outcome, LevelOutcome::Won);
}

TEST(Ending, TheCannonTakesTheInputTheRoutineFiresAndTheMainMenuOpensNowAndAtTheNextLaunch) {
  if (!Shipped(kEndingLevel)) GTEST_SKIP() << "the ending is not in the build";
  GlobalOptions globals;
  globals.headless = true;
  AppContext ctx(globals, AppContextOptions{.store = StoreChoice::MemoryUnlessDataDir, .manualClock = true});
  ctx.AddHeadlessSystems();
  Engine& engine = ctx.engine();
  LEVEL::UnlockLevelNumber(engine, kEndingLevel);
  std::string error;
  ASSERT_TRUE(ChooseLevelToPlay(engine, kEndingLevel, error)) << error;
  ASSERT_TRUE(engine.LoadSceneNow(LEVEL::GetLevelData(kEndingLevel).buildName));
  long long caught = -1, fired = -1, menu = -1;
  bool inputOffAtCatch = false;
  for (long long frame = 1; frame <= 60 * 45 && menu < 0; ++frame) {
    engine.StepHeadless(*ctx.manualClock());
    EndGameLevel* ending = engine.FindObjectOfType<EndGameLevel>();
    Player* ball = Player::InstanceOrNull();
    if (ending && ball) {
      if (caught < 0 && ball->InsideSomething()) {
        caught = frame;
        inputOffAtCatch = ending->pInput && !ending->pInput->enabled();
      }
      if (caught > 0 && fired < 0 && ending->playerUpConstantly) fired = frame;
    }
    if (engine.activeSceneName() == "mainMenu") menu = frame;
  }
  ASSERT_GT(caught, 0);
  EXPECT_TRUE(inputOffAtCatch) << "getting into the cannon takes the input away at once";
  ASSERT_GT(fired, 0);
  // Fired 10.04 s after the catch; the scripted rise follows 0.3 s later.
  EXPECT_NEAR(static_cast<double>(fired - caught) / 60.0, 10.34, 0.1);
  ASSERT_GT(menu, 0) << "the ending returns to the main menu";
  // The credits stay up 10 s after the texts come, 23.7 s after the launch.
  EXPECT_NEAR(static_cast<double>(menu - fired) / 60.0, 1 + 12.38 + 10, 0.2);
  for (int i = 0; i < 10; ++i) engine.StepHeadless(*ctx.manualClock());
  EXPECT_TRUE(FakeDB::IsLevelWinned(engine, kEndingLevel)) << "seeing the ending through completes the last level";
  EXPECT_EQ(FakeDB::CurrLevel(engine), LEVEL::kMainMenuLevel);
  EXPECT_EQ(GameStartScene(engine), "mainMenu") << "the next launch opens the main menu, not the intro";
}

// Every challenge is won by the autoplayer (the knives by surviving with reversing taps), its
// schedule replays to the same win, and the win leaves the challenge's endless mechanic unlocked
// under its encrypted flag in the store.
struct ChallengeCase {
  int level;
  const char* scene;
  MecType unlocks;
};

class ShippedChallengeTest : public ::testing::TestWithParam<ChallengeCase> {};

TEST_P(ShippedChallengeTest, TheAutoplayerWinsItAndTheWinUnlocksItsEndlessMechanic) {
  const ChallengeCase c = GetParam();
  if (!Shipped(c.level)) GTEST_SKIP() << c.scene << " is not in the build";
#if defined(__SANITIZE_ADDRESS__)
  // The search runs ten to twenty times slower under the sanitizers and its budget is CPU time:
  // the normal build searches every challenge; here the spiked-wall one covers the code.
  if (c.level != 51) GTEST_SKIP() << c.scene << ": searched in the normal build";
#endif
  ASSERT_EQ(LEVEL::GetLevelData(c.level).buildName, c.scene);
  ASSERT_TRUE(LEVEL::GetLevelData(c.level).isChallengeLevel);
  ShippedGame& game = ShippedGame::Get();
  LevelRunner runner(game.settings, *game.content);
  const AutoplayResult found = Autoplay(runner, {.level = c.level, .budgetSeconds = 120});
  ASSERT_TRUE(found.won) << AutoplayResultJson(c.level, found);
  if (c.unlocks == MecType::LOOPS) {
    EXPECT_GT(found.presses, 0) << "the knives are dodged with taps";
  }
  MemoryStore store;
  {
    Engine before{EngineOptions{.store = &store, .settings = &game.settings}};
    ASSERT_FALSE(InfinityModeProgression::GetMecTypeUnlockState(before, c.unlocks));
  }
  const LevelRunResult replay = runner.Run({.level = c.level, .schedule = found.inputs}, store);
  EXPECT_EQ(replay.outcome, LevelOutcome::Won);
  EXPECT_EQ(replay.frames, found.run.frames);
  Engine after{EngineOptions{.store = &store, .settings = &game.settings}};
  EXPECT_TRUE(InfinityModeProgression::GetMecTypeUnlockState(after, c.unlocks));
}

INSTANTIATE_TEST_SUITE_P(Campaign, ShippedChallengeTest,
                         ::testing::Values(ChallengeCase{24, "challenge0", MecType::LOOPS},
                                           ChallengeCase{42, "movingLoopsChallenge", MecType::MOVING_LOOPS},
                                           ChallengeCase{51, "challenge2", MecType::PLATFORMS},
                                           ChallengeCase{65, "cannonChallenge", MecType::CANNONS},
                                           ChallengeCase{84, "balancoChallenge", MecType::SWING},
                                           ChallengeCase{115, "teleportChallenge", MecType::TELEPORT}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace gyre
