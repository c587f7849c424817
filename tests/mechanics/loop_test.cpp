/*
 * Exercises loops that catch the ball, close a wall round it and let it go on a press, with the
 * counters, hidden loops, bombs and informers built on them. An entry lowers the loop's own
 * counter and, while it is still demanded, a count shared by the engine's loops; at 0 the last
 * loop opens and entering it wins. LoopWorld moves a weightless ball by hand, LoopLevel adds a
 * game manager for wins and reloads, and the final tests load loops from scene descriptions and
 * prefabs.
 */
#include <algorithm>
#include <fstream>
#include <sstream>
#include <map>
#include <memory>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ball_world.h"
#include "core/fake_db.h"
#include "app/game_registry.h"
#include "core/game_manager.h"
#include "core/level_catalogue.h"
#include "platform/content.h"
#include "platform/json_content.h"
#include "platform/platform_registry.h"
#include "timing/level_timer_manager.h"
#include "mechanics/invisible_loop.h"
#include "mechanics/loop.h"
#include "mechanics/loop_bomb.h"
#include "mechanics/on_loop_collide_informer.h"
#include "mechanics/player_input.h"
#include "platform/input/input_schedule.h"
#include "platform/log.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/hud/game_menu.h"

namespace gyre {
namespace {

using testing::BallWorld;

// The trigger lies inside the wall's ring, so the front of a ball coming from outside is already
// past the wall's line when the loop notices it and closes the wall.
constexpr float kTriggerRadius = 2.0f;
constexpr float kWallRadius = 2.5f;
// Points 15 degrees apart make straight edges whose middles are 2.5 * cos(7.5°), about 2.48, from
// the centre, still well outside the trigger.
constexpr int kWallPoints = 24;
constexpr Color kOpenColor{0.2f, 0.9f, 0.3f, 1};
constexpr Color kClosedColor{0.4f, 0.4f, 0.4f, 0.5f};

struct LoopSpec {
  Vec2 at;
  int demand = 1;
  bool last = false;
  bool ice = false;
  bool picture = true;
};

// A loop built as a level holds it: trigger on the loop, ring wall, picture and counter on children.
struct LoopWorld : ::testing::Test {
  BallWorld w;
  Player* ball = nullptr;
  PlayerInput* input = nullptr;


  // Wall, picture and counter are attached before Build, because the loop looks for its parts when
  // it starts. edgeColl is not assigned here: the loop finds the collider on its child by itself.
  // Without a picture spriteRender stays null, which the loop reports as an error.
  Loop* MakeLoop(const LoopSpec& spec) {
    GameObject* g = w.engine.CreateUnbuilt("Loop");
    g->SetTag("Loop");
    g->transform().SetPosition(spec.at);
    auto* trigger = g->AddComponent<CircleCollider2D>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(kTriggerRadius);

    GameObject* wall = w.engine.CreateUnbuilt("Wall", &g->transform());
    std::vector<Vec2> ring;
    for (int i = 0; i < kWallPoints; ++i) {
      const float a = 2 * 3.14159265f * static_cast<float>(i) / kWallPoints;
      ring.push_back({kWallRadius * std::cos(a), kWallRadius * std::sin(a)});
    }
    auto* edge = wall->AddComponent<EdgeCollider2D>();
    edge->SetPoints(ring);
    // Joins the last point back to the first, so the ring needs no repeated point and has no gap
    // for the ball to slip through.
    edge->SetClosed(true);

    SpriteRenderer* sprite = nullptr;
    if (spec.picture) {
      GameObject* picture = w.engine.CreateUnbuilt("Picture", &g->transform());
      sprite = picture->AddComponent<SpriteRenderer>();
      sprite->shape = SpriteShape::Ring;
      sprite->color = {1, 1, 1, 1};
    }
    GameObject* counter = w.engine.CreateUnbuilt("Counter", &g->transform());
    counter->AddComponent<RectTransform>();
    auto* text = counter->AddComponent<Text>();

    auto* loop = g->AddComponent<Loop>();
    loop->entradasNecessarias = spec.demand;
    loop->isLastLoop = spec.last;
    loop->isIceLoop = spec.ice;
    loop->triggerColl = trigger;
    loop->spriteRender = sprite;
    loop->entradasNecessariasTxt = text;
    loop->lastLoopColor = kOpenColor;
    loop->lastLoopInactiveColor = kClosedColor;
    w.engine.Build(g);
    return loop;
  }

  // A ball without gravity that the tests move by hand, and the press source.
  void MakeBallAndInput(Vec2 at = {0, 20}, float gravityScale = 0) {
    GameObject* in = w.engine.CreateObject("Input");
    input = in->AddComponent<PlayerInput>();
    ball = w.MakeBall(at, [&](GameObject&, Player& p) {
      // The ice test expects exactly this friction back once the ball has left.
      p.minFriction = 0.4f;
      p.fullBounciness = 0.5f;
    });
    ball->rb->SetGravityScale(gravityScale);
  }

  // Speed is cleared so that the ball stays where it is put. The loop learns of the move from a
  // later physics step, so callers have to run frames before they read anything.
  void Teleport(Vec2 to) {
    ball->rb->SetPosition(to);
    ball->rb->SetVelocity({0, 0});
  }
  // In, then out again with time for the trigger to come back.
  void EnterAndLeave(const Loop& loop) {
    Teleport(loop.transform().position());
    // Physics steps are 0.02 s and a frame about 0.017 s, so two frames hold at least one step and
    // the trigger sees the ball.
    w.Frames(2);
    Teleport(loop.transform().position() + Vec2{0, 30});
    // Twelve frames are 0.2 s, twice the time the trigger stays off after the ball leaves, so the
    // next entry is counted.
    w.Frames(12);
  }
  // The schedule works with absolute frame numbers, so the press lies inFrames ahead of now and is
  // released one frame later. The caller has to run at least that many frames for it to happen.
  void Press(int inFrames = 1) {
    InputSchedule schedule;
    const long long at = w.engine.time().frameCount + inFrames;
    schedule.Press(at, "Fire1");
    schedule.Release(at + 1, "Fire1");
    w.input->SetSchedule(schedule);
  }
  static bool Near(Vec2 a, Vec2 b, float eps = 1e-3f) { return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps; }
  static const Transform& Picture(const Loop& loop) { return loop.spriteRender->gameObject().transform(); }
  static GameObject& Counter(const Loop& loop) { return loop.entradasNecessariasTxt->gameObject(); }
};

TEST_F(LoopWorld, DemandsAddUpAndOnlyDemandedEntriesCount) {
  MakeBallAndInput();
  Loop* two = MakeLoop({.at = {0, 0}, .demand = 2});
  Loop* three = MakeLoop({.at = {10, 0}, .demand = 3});
  MakeLoop({.at = {20, 0}, .last = true});
  // 2 + 3: the last loop has the default demand of 1, but it stays out of the shared count, or the
  // count could never reach 0 before that loop opens.
  EXPECT_EQ(Loop::ENTRADAS_NEC(w.engine), 5);
  w.Frames();

  struct Step {
    Loop* loop;
    int counter;
    int global;
  };
  // Starting from 5, two entries into the first loop give 4 and 3. Its third entry was not
  // demanded: the loop's own counter goes on to -1 while the shared count stays at 3. The other
  // loop then takes it to 2.
  const Step steps[] = {{two, 1, 4}, {two, 0, 3}, {two, -1, 3}, {three, 2, 2}};
  for (const Step& s : steps) {
    EnterAndLeave(*s.loop);
    EXPECT_EQ(s.loop->EntradasNecessarias(), s.counter);
    EXPECT_EQ(Loop::ENTRADAS_NEC(w.engine), s.global);
  }
  EXPECT_EQ(three->entradasNecessariasTxt->text, "2");
  // The satisfied counter has shrunk away and is switched off.
  EXPECT_FALSE(Counter(*two).activeSelf());
}

TEST_F(LoopWorld, TheFifthEntryOpensTheLastLoopWhichCanBeEnteredAtOnce) {
  MakeBallAndInput();
  Loop* two = MakeLoop({.at = {0, 0}, .demand = 2});
  Loop* three = MakeLoop({.at = {10, 0}, .demand = 3});
  Loop* last = MakeLoop({.at = {20, 0}, .last = true});
  w.Frames();
  // Being closed shows in several places together: the flag, the disabled trigger, the zero scale
  // and the inactive counter. Opening has to undo the first three before the ball can enter.
  EXPECT_TRUE(last->hiden);
  EXPECT_FALSE(last->triggerColl->enabled());
  EXPECT_TRUE(Near(last->transform().localScale(), {0, 0}));
  EXPECT_FALSE(Counter(*last).activeSelf());

  EnterAndLeave(*two);
  EnterAndLeave(*two);
  // Four of the five demanded entries are made now, so the last loop must still be closed. The
  // fifth is made by hand below, without leaving, to read the state right after it.
  for (int i = 0; i < 2; ++i) EnterAndLeave(*three);
  EXPECT_TRUE(last->hiden);
  Teleport(three->transform().position());
  w.Frames(2);
  EXPECT_EQ(Loop::ENTRADAS_NEC(w.engine), 0);
  EXPECT_FALSE(last->hiden);
  EXPECT_TRUE(last->triggerColl->enabled());
  // The loop itself is back at full size at once; just the picture on its child is animated, so
  // the trigger's reach does not depend on the animation.
  EXPECT_TRUE(Near(last->transform().localScale(), last->originalScale));
  EXPECT_EQ(last->spriteRender->color.r, kOpenColor.r);

  // The picture grows back, wobbles round its size and settles on it; the trigger stays open.
  float widest = 0;
  for (int i = 0; i < 40; ++i) {
    w.Frames();
    widest = std::max(widest, Picture(*last).localScale().x);
    EXPECT_TRUE(last->triggerColl->enabled());
  }
  // Going more than a tenth beyond the original size proves the overshoot. Forty frames, about
  // 0.67 s, are enough for it to settle again.
  EXPECT_GT(widest, 1.1f * last->spriteOriginalScale.x);
  EXPECT_TRUE(Near(Picture(*last).localScale(), last->spriteOriginalScale));
}

TEST_F(LoopWorld, AnOpenedLastLoopIsEnterableBeforeItsAnimationEnds) {
  MakeBallAndInput();
  Loop* one = MakeLoop({.at = {0, 0}, .demand = 1});
  Loop* last = MakeLoop({.at = {20, 0}, .last = true});
  w.Frames();
  Teleport(one->transform().position());
  w.Frames(2);
  ASSERT_FALSE(last->hiden);
  Teleport(last->transform().position());
  // Far fewer frames have passed since the opening than the animation needs, so this entry depends
  // on the trigger being on from the start.
  w.Frames();
  EXPECT_TRUE(last->PlayerInLoop());
  // Entering the open last loop is a win, which takes the ball out of the simulation.
  EXPECT_FALSE(ball->rb->simulated());
}

TEST_F(LoopWorld, ALevelWithoutDemandsShowsItsLastLoopOnTheFirstFrame) {
  MakeBallAndInput();
  MakeLoop({.at = {0, 0}, .demand = 0});
  Loop* last = MakeLoop({.at = {20, 0}, .last = true});
  // The sum of demands is 0 from the start, so no entry will ever bring it down to 0; the last
  // loop has to notice this by itself in its first frame.
  EXPECT_EQ(Loop::ENTRADAS_NEC(w.engine), 0);
  w.Frames();
  EXPECT_FALSE(last->hiden);
  EXPECT_TRUE(last->triggerColl->enabled());
  EXPECT_EQ(last->spriteRender->color.g, kOpenColor.g);
}

TEST_F(LoopWorld, TheTriggerIgnoresTheBallForATenthOfASecondAfterItLeaves) {
  MakeBallAndInput();
  Loop* loop = MakeLoop({.at = {0, 0}, .demand = 5});
  w.Frames();
  Teleport({0, 0});
  w.Frames(2);
  ASSERT_EQ(loop->EntradasNecessarias(), 4);
  Teleport({0, 30});
  w.Frames();
  ASSERT_FALSE(ball->InsideSomething());
  ASSERT_FALSE(loop->triggerColl->enabled());

  // Back inside at once: not seen while the trigger is off (0.1 s = five physics steps).
  Teleport({0, 0});
  // With the frame after leaving, these three make about 0.067 s, short of the 0.1 s. The four
  // that follow bring it to about 0.133 s, when the trigger is back.
  w.Frames(3);
  EXPECT_EQ(loop->EntradasNecessarias(), 4);
  EXPECT_FALSE(ball->InsideSomething());
  // Once the trigger is back, the ball inside it counts as an entry.
  w.Frames(4);
  EXPECT_TRUE(loop->triggerColl->enabled());
  EXPECT_EQ(loop->EntradasNecessarias(), 3);
  EXPECT_TRUE(ball->InsideSomething());
}

TEST_F(LoopWorld, EntryClosesTheWallAndAPressReleasesTheBall) {
  MakeBallAndInput({0, 6}, 1);
  Loop* loop = MakeLoop({.at = {0, 0}, .demand = 2});
  std::vector<bool> inLoop;
  Connection c(loop->OnPlayerInLoopChanged, [&](bool v) { inLoop.push_back(v); });
  // The wall was found by the loop, not assigned. While no ball is inside, it is off and the
  // picture is drawn with kOpenAlpha; closing the wall makes the picture opaque.
  EdgeCollider2D* wall = loop->edgeColl.Get();
  ASSERT_NE(wall, nullptr);
  EXPECT_FALSE(wall->enabled());
  EXPECT_FLOAT_EQ(loop->spriteRender->color.a, Loop::kOpenAlpha);

  w.Frames(120);  // falls through the open wall into the trigger, then rests on the closed wall
  EXPECT_TRUE(loop->CollsEnabled());
  EXPECT_TRUE(wall->enabled());
  EXPECT_FLOAT_EQ(loop->spriteRender->color.a, 1);
  EXPECT_EQ(ball->CurrentLoop(), loop);
  EXPECT_EQ(ball->InsideWhatGO(), &loop->gameObject());
  EXPECT_FLOAT_EQ(ball->lowestPoint, 0);
  EXPECT_LT(ball->transform().position().y, -1);  // held inside, not fallen through
  // One event for the whole stay: resting on the wall inside the trigger must not announce the
  // entry again.
  EXPECT_EQ(inLoop, (std::vector<bool>{true}));

  // A press just opens the wall. The ball is counted as out after it has fallen through, which is
  // why the leaving is checked 40 frames later and not here.
  Press();
  w.Frames(2);
  EXPECT_FALSE(loop->CollsEnabled());
  EXPECT_FALSE(wall->enabled());
  w.Frames(40);
  EXPECT_EQ(ball->CurrentLoop(), nullptr);
  EXPECT_FALSE(ball->InsideSomething());
  EXPECT_LT(ball->transform().position().y, -kWallRadius);
  EXPECT_EQ(inLoop, (std::vector<bool>{true, false}));
  // The loop listens for presses while it holds the ball and has to let go of the event
  // afterwards, or a later press would reach a loop without a ball.
  EXPECT_FALSE(loop->subscribed);
}

TEST_F(LoopWorld, APressWithTheBallInNoLoopChangesNoLoop) {
  MakeBallAndInput();
  Loop* a = MakeLoop({.at = {0, 0}, .demand = 2});
  Loop* b = MakeLoop({.at = {10, 0}, .demand = 1});
  w.Frames();
  // One loop has held the ball before and the other has not, so the press tests both a dropped
  // listener and one that was never added.
  EnterAndLeave(*a);
  int changes = 0;
  Connection ca(a->OnPlayerInLoopChanged, [&](bool) { ++changes; });
  Connection cb(b->OnPlayerInLoopChanged, [&](bool) { ++changes; });
  Press();
  w.Frames(5);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(a->EntradasNecessarias(), 1);
  EXPECT_EQ(b->EntradasNecessarias(), 1);
  EXPECT_FALSE(a->subscribed || b->subscribed);
  EXPECT_EQ(input->OnPlayerClickDown.ListenerCount(), 0u);
}

TEST_F(LoopWorld, AnIceLoopTakesTheFrictionAwayUntilTheBallLeaves) {
  MakeBallAndInput();
  Loop* ice = MakeLoop({.at = {0, 0}, .ice = true});
  EXPECT_FLOAT_EQ(ice->spriteRender->color.r, Loop::kIceColor.r);
  EXPECT_FLOAT_EQ(ice->spriteRender->color.b, Loop::kIceColor.b);
  w.Frames();
  Teleport({0, 0});
  w.Frames(2);
  ASSERT_NE(ball->CurrentMaterial(), nullptr);
  EXPECT_FLOAT_EQ(ball->CurrentMaterial()->friction, 0);
  // The friction must stay at 0 for the whole stay, not just on entry, so it is read again a third
  // of a second later.
  w.Frames(20);
  EXPECT_FLOAT_EQ(ball->CurrentMaterial()->friction, 0);
  Teleport({0, 30});
  w.Frames();
  EXPECT_FLOAT_EQ(ball->CurrentMaterial()->friction, 0.4f);
}

TEST_F(LoopWorld, AfterAWinTheBallStaysAtTheLastLoopsCentreOutOfTheSimulation) {
  // The ball starts about 1.1 units from the last loop's centre, inside its trigger, and nothing
  // is demanded. It is therefore caught as soon as the loop opens.
  MakeBallAndInput({20.5f, 1}, 1);
  Loop* last = MakeLoop({.at = {20, 0}, .demand = 0, .last = true});
  w.Frames(5);
  ASSERT_TRUE(last->PlayerInLoop());
  EXPECT_FALSE(ball->rb->simulated());
  // Unlike an ordinary loop, the last loop takes no press listener after a win. That is why the
  // press further down leaves the wall closed and the ball where it is.
  EXPECT_FALSE(last->subscribed);
  EXPECT_EQ(input->OnPlayerClickDown.ListenerCount(), 0u);
  w.Frames(60);
  EXPECT_TRUE(Near(ball->transform().position(), {20, 0}));
  EXPECT_TRUE(Near(last->transform().localScale(), {0, 0}));
  Press();
  w.Frames(30);
  EXPECT_TRUE(last->CollsEnabled());
  EXPECT_TRUE(Near(ball->transform().position(), {20, 0}));
}

TEST_F(LoopWorld, ADeadBallLeavesTheLastLoopClosedWhenTheCountIsReset) {
  MakeBallAndInput();
  MakeLoop({.at = {0, 0}, .demand = 1});
  Loop* last = MakeLoop({.at = {20, 0}, .last = true});
  w.Frames();
  // The one demanded entry was never made. Whatever the death does to the shared count, the last
  // loop must not take it for a level whose demands are met.
  ball->SetAlive(false);
  w.Frames(30);
  EXPECT_TRUE(last->hiden);
  EXPECT_FALSE(last->triggerColl->enabled());
}

TEST_F(LoopWorld, TheReminderFollowsTheFiveUnitRule) {
  MakeBallAndInput();
  Loop* behind = MakeLoop({.at = {0, 0}, .demand = 2});
  struct Case {
    float x;
    bool reminds;
  };
  // The ball's x is compared with the waiting loop at x 0: 5.0 does not remind and 6.0 does, so
  // the distance must be more than 5. Height plays no part, as the ball is 40 units up in all
  // cases. The -3 case after 6.0 also checks that a running reminder stops.
  const Case cases[] = {{4.9f, false}, {5.0f, false}, {6.0f, true}, {-3.0f, false}, {8.0f, true}};
  std::vector<Loop*> ahead;
  // A demand of 9 outlasts the six visits made in this test, so none of these loops is satisfied
  // on the way.
  for (const Case& c : cases) ahead.push_back(MakeLoop({.at = {c.x, 40}, .demand = 9}));
  w.Frames(20);  // the counters' first pulse ends
  for (size_t i = 0; i < std::size(cases); ++i) {
    EnterAndLeave(*ahead[i]);
    // An id of 0 stands for no tween, so it is ruled out before the tween system is asked.
    const bool running = behind->tweenWobble != 0 && w.engine.tweens().IsRunning(behind->tweenWobble);
    EXPECT_EQ(running, cases[i].reminds) << "ball at x " << cases[i].x;
    const Color c = behind->entradasNecessariasTxt->color;
    if (cases[i].reminds) {
      EXPECT_EQ(c.r, kOpenColor.r);
    } else {
      // A stopped reminder has to put the counter back to its plain colour and size, not leave it
      // halfway through a wobble.
      EXPECT_EQ(c.r, 1);
      EXPECT_TRUE(Near(Counter(*behind).transform().localScale(), {1, 1}));
    }
  }
  // The reminder ignores the pause.
  EnterAndLeave(*ahead[2]);
  const Vec2 before = Counter(*behind).transform().localScale();
  w.engine.SetTimeScale(0);
  w.Frames(7);
  EXPECT_FALSE(Near(Counter(*behind).transform().localScale(), before, 1e-4f));
}

TEST_F(LoopWorld, ASatisfiedLoopNeverReminds) {
  MakeBallAndInput();
  Loop* done = MakeLoop({.at = {0, 0}, .demand = 1});
  Loop* far = MakeLoop({.at = {30, 0}, .demand = 3});
  w.Frames();
  EnterAndLeave(*done);
  EnterAndLeave(*far);
  // The ball was 30 units past this loop, far beyond the five of the rule, so a loop with entries
  // left would have started its reminder.
  EXPECT_EQ(done->tweenWobble, 0u);
}

TEST_F(LoopWorld, TheWallWithoutAPictureLogsAndKeepsWorking) {
  LogCapture log;
  MakeBallAndInput();
  Loop* bare = MakeLoop({.at = {0, 0}, .picture = false});
  // The error is there before the first frame, so the picture is looked for while the loop is
  // built. The wall must work all the same.
  EXPECT_TRUE(log.Has(LogLevel::Error, "Loop sRender é NULL!!!!"));
  w.Frames();
  Teleport({0, 0});
  w.Frames(2);
  EXPECT_TRUE(bare->CollsEnabled());
  EXPECT_TRUE(bare->edgeColl->enabled());
}

TEST_F(LoopWorld, OnlyTheBallIsNoticed) {
  MakeBallAndInput();
  Loop* loop = MakeLoop({.at = {0, 0}, .demand = 2});
  // The rock has a body and a collider as the ball has, but no Player component and no player's
  // tag, so falling through the trigger must change nothing.
  GameObject* rock = w.engine.CreateUnbuilt("Rock");
  rock->transform().SetPosition({0, 5});
  rock->AddComponent<Rigidbody2D>();
  rock->AddComponent<CircleCollider2D>();
  w.engine.Build(rock);
  w.Frames(60);
  EXPECT_EQ(loop->EntradasNecessarias(), 2);
  EXPECT_FALSE(loop->CollsEnabled());
}

TEST_F(LoopWorld, CounterComesBackWhenADemandIsWrittenAgain) {
  LogCapture log;
  MakeBallAndInput();
  Loop* loop = MakeLoop({.at = {0, 0}, .demand = 0});
  w.Frames();
  EXPECT_FALSE(Counter(*loop).activeSelf());
  // Writing a positive demand switches the inactive counter back on as well as changing its text.
  loop->SetEntradasNecessarias(2);
  EXPECT_TRUE(log.Has(LogLevel::Info, "ShowEntradasTxt"));
  EXPECT_TRUE(Counter(*loop).activeSelf());
  EXPECT_EQ(loop->entradasNecessariasTxt->text, "2");
  EXPECT_EQ(Loop::ENTRADAS_NEC(w.engine), 0);  // writes never add to the global count
}

TEST_F(LoopWorld, LeavingALoopDuringASpeedrunCountsAJump) {
  MakeBallAndInput();
  Loop* loop = MakeLoop({.at = {0, 0}, .demand = 3});
  w.Frames();
  FakeDB::SetSpeedrunActive(w.engine, true);
  FakeDB::SetSpeedRunJumps(w.engine, 0);
  // No press is made in this test, so the two jumps come from the ball leaving the loop.
  EnterAndLeave(*loop);
  EnterAndLeave(*loop);
  EXPECT_EQ(FakeDB::SpeedRunJumps(w.engine), 2);
  FakeDB::SetSpeedrunActive(w.engine, false);
}

TEST_F(LoopWorld, AHiddenLoopAppearsOnceTheBallIsInTheRequiredLoop) {
  MakeBallAndInput();
  Loop* required = MakeLoop({.at = {0, 0}, .demand = 1});
  GameObject* g = w.engine.CreateUnbuilt("Hidden");
  g->transform().SetPosition({10, 0});
  auto* trigger = g->AddComponent<CircleCollider2D>();
  trigger->SetIsTrigger(true);
  trigger->SetRadius(kTriggerRadius);
  auto* hiddenLoop = g->AddComponent<Loop>();
  hiddenLoop->triggerColl = trigger;
  auto* invisible = g->AddComponent<InvisibleLoop>();
  invisible->loopRequerido = required;
  w.engine.Build(g);
  w.Frames();
  EXPECT_TRUE(hiddenLoop->hiden);
  EXPECT_FALSE(trigger->enabled());

  Teleport({0, 0});
  w.Frames(2);
  EXPECT_FALSE(hiddenLoop->hiden);
  // InvisibleLoop has done its work once the loop is shown, so it must have dropped its listener;
  // later entries into the required loop no longer concern it.
  EXPECT_EQ(required->OnPlayerInLoopChanged.ListenerCount(), 0u);
  // Without a picture to grow, it still opens when its appearance would have ended.
  EXPECT_FALSE(trigger->enabled());
  // With the two frames before, this makes half a second since the ball was moved, past the point
  // at which an appearing loop becomes enterable.
  w.Frames(28);
  EXPECT_TRUE(trigger->enabled());
  Teleport({10, 0});
  w.Frames(2);
  EXPECT_TRUE(hiddenLoop->PlayerInLoop());
}

TEST_F(LoopWorld, AHiddenLoopWithoutARequiredLoopSaysSo) {
  LogCapture log;
  MakeBallAndInput();
  GameObject* g = w.engine.CreateUnbuilt("Orphan");
  // This loop has no trigger, picture or counter either, so hiding it has to get by with null
  // references.
  g->AddComponent<Loop>();
  g->AddComponent<InvisibleLoop>();
  w.engine.Build(g);
  w.Frames();
  EXPECT_TRUE(g->GetComponent<Loop>()->hiden);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "InvisibleLoop: Orphan has no required loop and stays hidden"));
}

TEST_F(LoopWorld, AShownLoopBecomesEnterableAfterItsAppearance) {
  MakeBallAndInput();
  Loop* loop = MakeLoop({.at = {0, 0}, .demand = 1});
  w.Frames();
  loop->HideLoop();
  EXPECT_TRUE(Near(loop->transform().localScale(), {0, 0}));
  EXPECT_TRUE(Near(Picture(*loop).localScale(), {0, 0}));
  // ShowLoop keeps the trigger off until the picture has grown, whereas a last loop can be entered
  // at once. The change must fall between 25 and 28 frames, about 0.42 to 0.47 s.
  loop->ShowLoop();
  w.Frames(25);  // 0.42 s
  EXPECT_FALSE(loop->triggerColl->enabled());
  w.Frames(3);
  EXPECT_TRUE(loop->triggerColl->enabled());
  EXPECT_TRUE(Near(Picture(*loop).localScale(), loop->spriteOriginalScale));
}

TEST_F(LoopWorld, TheBombCountsDownOnlyWhileTheBallIsInside) {
  MakeBallAndInput();
  Loop* loop = MakeLoop({.at = {0, 0}, .demand = 3});
  // The bomb joins a loop that is already built, so it has to find that loop and its event without
  // being part of the original tree.
  auto* bomb = loop->gameObject().AddComponent<LoopBomb>();
  bomb->SetTimer(0.5f);
  EXPECT_FALSE(bomb->playerIn);
  w.Frames(10);
  EXPECT_FLOAT_EQ(bomb->Timer(), 0.5f);
  Teleport({0, 0});
  w.Frames(2);
  ASSERT_TRUE(bomb->playerIn);
  // About 0.7 s have passed since the entry, more than the timer's 0.5 s. The bomb stops in the
  // frame that crosses zero, so the rest is below 0 by no more than about one frame's length.
  w.Frames(40);
  EXPECT_FALSE(bomb->active);
  EXPECT_LT(bomb->Timer(), 0);
  EXPECT_GT(bomb->Timer(), -0.05f);
  const float stopped = bomb->Timer();
  w.Frames(10);
  EXPECT_FLOAT_EQ(bomb->Timer(), stopped);

  bomb->active = true;
  // A negative timer switches the bomb off within the call itself; no frame runs between this and
  // the check.
  bomb->SetTimer(-1);
  EXPECT_FALSE(bomb->active);
}

TEST_F(LoopWorld, TheInformerReportsTheLoopsItMeets) {
  MakeBallAndInput();
  Loop* loop = MakeLoop({.at = {0, 0}, .demand = 1});
  // Loop and wall both carry the tag now, yet the probe must report the loop a single time.
  loop->edgeColl->gameObject().SetTag("Loop");
  GameObject* probe = w.engine.CreateUnbuilt("Probe");
  probe->transform().SetPosition({0, 10});
  auto* body = probe->AddComponent<Rigidbody2D>();
  // Without gravity the probe waits at y 10 until the test moves it into the trigger.
  body->SetGravityScale(0);
  auto* sensor = probe->AddComponent<CircleCollider2D>();
  sensor->SetIsTrigger(true);
  sensor->SetRadius(0.3f);
  auto* informer = probe->AddComponent<OnLoopCollideInformer>();
  w.engine.Build(probe);
  std::vector<Loop*> met;
  Connection c(informer->OnLoopCollide, [&](Loop* l) { met.push_back(l); });
  w.Frames();
  body->SetPosition({0, 0});
  w.Frames(2);
  EXPECT_EQ(met, (std::vector<Loop*>{loop}));
}

// --- In a level under its game manager ------------------------------------------------------------

// Scenes built in code: "level0" (level 1) holds the cover, the game manager, the input, the
// ball, one loop demanding an entry and the last loop; every other scene the cover and a manager.
class LoopLevels : public ContentLibrary {
 public:
  std::vector<std::string> SceneNames() const override { return {"intro", "level0", "mainMenu"}; }
  // Claims any name, so that whichever scene the manager asks for can be loaded.
  bool HasScene(std::string_view) const override { return true; }
  bool BuildScene(Engine& engine, std::string_view name) override {
    GameObject* cover = engine.CreateUnbuilt("NextLevelTransition");
    cover->AddComponent<RectTransform>()->sizeDelta = {0, 0};
    engine.Build(cover);
    GameObject* manager = engine.CreateUnbuilt("GameManager");
    manager->AddComponent<GameManager>()->levelTimerManagerPf = {"Prefabs/LevelTimerManager"};
    engine.Build(manager);
    // Other scenes end here: with no loops in them, the shared count stays at 0 after the menu has
    // loaded.
    if (name != "level0") return true;
    engine.CreateObject("GameMenu")->AddComponent<GameMenu>();
    engine.CreateObject("Input")->AddComponent<PlayerInput>();
    GameObject* ball = engine.CreateUnbuilt("Ball");
    ball->SetTag("Player");
    ball->transform().SetPosition({0, 20});
    ball->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    ball->AddComponent<CircleCollider2D>();
    ball->AddComponent<Player>();
    engine.Build(ball);
    // Both loops keep the default demand of 1, and the last one stays out of the count, so a
    // single entry opens it. Neither has a picture or counter.
    for (bool last : {false, true}) {
      GameObject* g = engine.CreateUnbuilt(last ? "LastLoop" : "Loop");
      g->transform().SetPosition({last ? 10.0f : 0.0f, 0});
      auto* trigger = g->AddComponent<CircleCollider2D>();
      trigger->SetIsTrigger(true);
      trigger->SetRadius(kTriggerRadius);
      auto* loop = g->AddComponent<Loop>();
      loop->isLastLoop = last;
      loop->triggerColl = trigger;
      engine.Build(g);
    }
    return true;
  }
  // Answers the one path that the manager's levelTimerManagerPf names and returns null for others,
  // in agreement with HasTemplate. The copy is built before it is handed back.
  GameObject* InstantiateTemplate(Engine& engine, std::string_view path, Vec2, float, Transform*) override {
    if (path != "Prefabs/LevelTimerManager") return nullptr;
    GameObject* copy = engine.CreateUnbuilt("LevelTimerManager(Clone)");
    copy->AddComponent<LevelTimerManager>();
    engine.Build(copy);
    return copy;
  }
  bool HasTemplate(std::string_view path) const override { return path == "Prefabs/LevelTimerManager"; }
};

// The engine holds pointers to the clock, store, settings and scenes. They are declared before it
// so that they are destroyed after it.
struct LoopLevel : ::testing::Test {
  ManualRealClock clock;
  MemoryStore store;
  Settings settings{.encryptionKey = testing::kTestKey};
  LoopLevels scenes;
  Engine engine{EngineOptions{.realClock = &clock, .store = &store, .settings = &settings, .content = &scenes}};
  LogCapture log;

  void SetUp() override {
    // The systems are added before the scene is loaded, so that its bodies and input have
    // something to work with as soon as they are built.
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    engine.AddSystem(std::make_unique<InputSystem>(InputMap::Defaults()));
    LEVEL::UnlockLevelNumber(engine, 1);
    ASSERT_TRUE(engine.LoadSceneNow("level0"));
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.StepHeadless(clock);
  }
  Loop* Find(std::string_view name) const {
    GameObject* g = engine.Find(name);
    return g ? g->GetComponent<Loop>() : nullptr;
  }
  void PutBallAt(Vec2 at) {
    // The pointer is not checked, so a scene with a ball must be loaded. It is fetched anew on
    // each call because a reload replaces the ball.
    Player* ball = Player::InstanceOrNull();
    ball->rb->SetPosition(at);
    ball->rb->SetVelocity({0, 0});
  }
};

TEST_F(LoopLevel, TheWinIsRecordedAndTheMenuTakesTheNextLevel) {
  // With level 2 unlocked the win has somewhere to go, which the transition target of 2 below
  // confirms.
  LEVEL::UnlockLevelNumber(engine, 2);
  int wins = 0;
  GameManager::InstanceOrNull()->OnLevelWin.Subscribe([&] { ++wins; });  // ends with the scene
  PutBallAt({0, 0});
  Frames(2);
  ASSERT_EQ(Loop::ENTRADAS_NEC(engine), 0);
  PutBallAt({0, 30});
  Frames(30);
  PutBallAt({10, 0});
  Frames(1);
  EXPECT_EQ(wins, 1);
  EXPECT_FALSE(GameMenu::InstanceOrNull()->allowEnterMenu);
  EXPECT_TRUE(FakeDB::LevelTransitionActive(engine));
  EXPECT_EQ(FakeDB::LevelTransitionTo(engine), 2);
  // With the frame of the win these are 46 frames, about 0.77 s, so the old scene must still be
  // active. Ten more make about 0.93 s, past the 0.8 s.
  Frames(45);  // the load waits 0.8 s of real time
  EXPECT_EQ(engine.activeSceneName(), "level0");
  Frames(10);
  EXPECT_EQ(engine.activeSceneName(), "mainMenu");
  EXPECT_EQ(Loop::ENTRADAS_NEC(engine), 0);
}

TEST_F(LoopLevel, AReloadLeavesTheDyingScenesLastLoopClosed) {
  // A Ref turns false once its loop is destroyed, so it can be asked after the scene has gone; a
  // plain pointer could not.
  Ref<Loop> last = Find("LastLoop");
  ASSERT_TRUE(last);
  ASSERT_TRUE(last->hiden);
  bool hiddenAtUnload = false, triggerOffAtUnload = false;
  // The flags are recorded while the old scene is being torn down, as the loop cannot be read
  // afterwards. They start as false, so the checks also fail if the loop is gone before this
  // event.
  Connection c(engine.onSceneUnloading, [&](const std::string&) {
    if (!last) return;
    hiddenAtUnload = last->hiden;
    triggerOffAtUnload = !last->triggerColl->enabled();
  });
  GameManager::InstanceOrNull()->ReloadCurrentLevel(0);
  Frames(2);
  EXPECT_TRUE(hiddenAtUnload);
  EXPECT_TRUE(triggerOffAtUnload);
  // The new scene counts its demands afresh.
  EXPECT_EQ(Loop::ENTRADAS_NEC(engine), 1);
}

TEST_F(LoopLevel, ALastLoopEnteredTooEarlyLosesAndReloads) {
  Ref<Loop> last = Find("LastLoop");
  last->transform().SetLocalScale({1, 1});  // as another mechanic could open it
  last->triggerColl->SetEnabled(true);
  PutBallAt({10, 0});
  Frames(1);
  // One entry is still demanded, so this must not count as a win: the ball stays in the simulation
  // and no level transition begins.
  EXPECT_TRUE(Player::InstanceOrNull()->rb->simulated());
  EXPECT_FALSE(FakeDB::LevelTransitionActive(engine));
  // With the frame before, these are 56 frames, about 0.93 s, so the old loop still exists. Ten
  // more pass the 1 s, after which the Ref is empty and a new loop bears the name.
  Frames(55);
  EXPECT_TRUE(last);
  Frames(10);  // the reload waits 1 s of real time
  EXPECT_FALSE(last);
  EXPECT_EQ(engine.activeSceneName(), "level0");
  EXPECT_NE(Find("LastLoop"), nullptr);
}

TEST_F(LoopWorld, TheInformerReportsContactsWithLoopWalls) {
  MakeBallAndInput();
  Loop* loop = MakeLoop({.at = {0, 0}, .demand = 1});
  // With the tag moved from the loop to its wall, contact with the wall is the one thing left to
  // report, and the informer has to get from the wall to the loop above it.
  loop->gameObject().SetTag("Untagged");
  loop->edgeColl->gameObject().SetTag("Loop");
  // The wall is closed by hand because no ball enters to do it; an open wall would let the probe
  // fall through.
  loop->SetCollsEnabled(true);
  GameObject* probe = w.engine.CreateUnbuilt("Probe");
  probe->AddComponent<Rigidbody2D>();
  probe->AddComponent<CircleCollider2D>();
  auto* informer = probe->AddComponent<OnLoopCollideInformer>();
  w.engine.Build(probe);
  std::vector<Loop*> met;
  Connection c(informer->OnLoopCollide, [&](Loop* l) { met.push_back(l); });
  w.Frames(60);  // falls from the centre onto the closed wall
  EXPECT_EQ(met, (std::vector<Loop*>{loop}));
}

// --- From content -----------------------------------------------------------------------------------

// A loop, a hidden loop that waits for it, a bomb and an informer bound to a loop's HideLoop.
constexpr const char* kContentScene = R"({"objects": [
  {"name": "First", "tag": "Loop", "position": [0, 0], "components": [
    {"type": "CircleCollider2D", "fields": {"isTrigger": true, "radius": 2}},
    {"type": "Loop", "fields": {"entradasNecessarias": 2, "isIceLoop": true,
      "triggerColl": {"ref": "First", "component": "CircleCollider2D"},
      "spriteRender": {"ref": "First/Picture", "component": "SpriteRenderer"},
      "entradasNecessariasTxt": {"ref": "First/Counter", "component": "Text"},
      "lastLoopColor": "#3DDC97"}},
    {"type": "LoopBomb", "fields": {"timer": 3}}],
   "children": [
    {"name": "Wall", "components": [{"type": "EdgeCollider2D", "fields": {"points": [[2.5, 0], [0, 2.5], [-2.5, 0], [0, -2.5]], "closed": true}}]},
    {"name": "Picture", "components": [{"type": "SpriteRenderer", "fields": {"shape": "Ring"}}]},
    {"name": "Counter", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
  {"name": "Hidden", "position": [10, 0], "components": [
    {"type": "CircleCollider2D", "fields": {"isTrigger": true, "radius": 2}},
    {"type": "Loop", "fields": {"triggerColl": {"ref": "Hidden", "component": "CircleCollider2D"}}},
    {"type": "InvisibleLoop", "fields": {"loopRequerido": {"ref": "First", "component": "Loop"}}}]},
  {"name": "Probe", "position": [0, 20], "components": [
    {"type": "Rigidbody2D", "fields": {"gravityScale": 0}},
    {"type": "CircleCollider2D", "fields": {"isTrigger": true}},
    {"type": "OnLoopCollideInformer", "fields": {"OnLoopCollide": [{"ref": "First", "component": "Loop", "method": "HideLoop"}]}}]}
]})";

TEST(LoopContent, FieldsReferencesAndBindingsComeFromTheSceneDescription) {
  ManualRealClock clock;
  ComponentRegistry registry;
  // Both sets of components are registered before the scene is loaded, since the type names in its
  // description are looked up in this registry.
  RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
  std::map<std::string, std::string> files = {{"index.json", R"({"scenes": ["loops"]})"},
                                              {"scenes/loops.json", kContentScene}};
  LogCapture log;
  JsonContentLibrary content(std::make_unique<MemoryContentFiles>(std::move(files)), registry);
  Engine engine{EngineOptions{.realClock = &clock, .content = &content}};
  engine.AddSystem(std::make_unique<PhysicsWorld>());
  ASSERT_TRUE(engine.LoadSceneNow("loops"));
  // Nothing refused by the loader (the hidden loop has no picture, by design).
  for (const LogLine& line : log.Lines()) {
    if (line.level == LogLevel::Error) {
      EXPECT_EQ(line.text, "Hidden sRender é NULL!!!!");  // no picture: by design
    }
  }

  Loop* first = engine.Find("First")->GetComponent<Loop>();
  Loop* hidden = engine.Find("Hidden")->GetComponent<Loop>();
  EXPECT_EQ(Loop::ENTRADAS_NEC(engine), 3);  // the hidden loop demands its default single entry
  EXPECT_TRUE(first->isIceLoop);
  ASSERT_TRUE(first->edgeColl);
  EXPECT_EQ(first->edgeColl->gameObject().name(), "Wall");
  EXPECT_EQ(first->entradasNecessariasTxt->text, "2");
  EXPECT_FLOAT_EQ(engine.Find("First")->GetComponent<LoopBomb>()->Timer(), 3);
  engine.StepHeadless(clock);
  EXPECT_TRUE(hidden->hiden);
  // The scene has no ball, so the entry is announced directly; InvisibleLoop reacts to that change
  // and shows its loop within the call.
  first->SetPlayerInLoop(true);
  EXPECT_FALSE(hidden->hiden);

  // The probe meets the first loop's trigger: the bound HideLoop runs.
  engine.Find("Probe")->GetComponent<Rigidbody2D>()->SetPosition({0, 0});
  // Two frames again, so that at least one physics step sees the probe in its new place.
  engine.StepHeadless(clock);
  engine.StepHeadless(clock);
  EXPECT_TRUE(first->hiden);
}

// --- With the shipped ball and loop -----------------------------------------------------------------

std::string ShippedFile(const std::string& relPath) {
  // A file that cannot be opened gives an empty string and no error, so GYRE_CONTENT_DIR has to
  // point at the shipped content.
  std::ifstream in(std::string(GYRE_CONTENT_DIR) + "/" + relPath);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LoopShipped, TheRingHoldsTheDrivenBallUntilAPressFlingsItOut) {
  ManualRealClock clock;
  ComponentRegistry registry;
  RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
  std::map<std::string, std::string> files = {
      {"index.json", R"({"scenes": ["ring"]})"},
      {"scenes/ring.json", R"({"objects": [
         {"name": "Input", "components": [{"type": "PlayerInput"}]},
         {"template": "Prefabs/Ball", "position": [-0.6, 5]},
         {"template": "Prefabs/Loop", "position": [0, 0]}]})"},
      {"prefabs/Ball.json", ShippedFile("prefabs/Ball.json")},
      {"prefabs/Loop.json", ShippedFile("prefabs/Loop.json")},
  };
  JsonContentLibrary content(std::make_unique<MemoryContentFiles>(std::move(files)), registry);
  MemoryStore store;
  Settings settings{.encryptionKey = testing::kTestKey};
  Engine engine{EngineOptions{.realClock = &clock, .store = &store, .settings = &settings, .content = &content}};
  engine.AddSystem(std::make_unique<PhysicsWorld>());
  auto inputSystem = std::make_unique<InputSystem>(InputMap::Defaults());
  // The engine takes ownership two lines below, so the plain pointer is kept for scheduling the
  // press and is valid as long as the engine lives.
  InputSystem* input = inputSystem.get();
  engine.AddSystem(std::move(inputSystem));
  ASSERT_TRUE(engine.LoadSceneNow("ring"));
  Loop* loop = engine.FindObjectOfType<Loop>();
  Player* ball = engine.FindObjectOfType<Player>();
  ASSERT_TRUE(loop && ball);

  auto distance = [&] { return (ball->transform().position() - loop->transform().position()).Length(); };
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) engine.StepHeadless(clock);
  };
  // The wait ends after 120 frames, about 2 s, so a ball that misses the ring fails the check
  // below and does not hang the test.
  int frame = 0;
  while (!loop->PlayerInLoop() && frame++ < 120) frames(1);
  ASSERT_TRUE(loop->PlayerInLoop()) << "the ball never fell into the loop";
  // The largest distance over three seconds is kept, not the final one, so that a short escape
  // through the wall would show too.
  float farthest = 0;
  for (int i = 0; i < 180; ++i) {
    frames(1);
    farthest = std::max(farthest, distance());
  }
  EXPECT_LT(farthest, 2.0f) << "the driven ball stays inside the ring wall";
  EXPECT_GT(ball->rb->velocity().Length(), 1.0f) << "the drive keeps it moving";

  InputSchedule schedule;
  // Frame numbers are absolute: the press falls on the next frame and ends on the one after, and
  // the second of simulation that follows gives the ball time to leave.
  schedule.Press(engine.time().frameCount + 1, "Fire1");
  schedule.Release(engine.time().frameCount + 2, "Fire1");
  input->SetSchedule(schedule);
  frames(60);
  EXPECT_FALSE(ball->InsideSomething());
  EXPECT_GT(distance(), 2.0f) << "flung out of the ring";
}

}  // namespace
}  // namespace gyre
