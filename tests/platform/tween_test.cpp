/*
 * Checks animations that move a value from a start to a target over time. A tween is created
 * through the manager, set up by chained calls and advanced by updates that carry both game time
 * and real time; its callbacks report start, steps and completion. Most tests drive the manager
 * directly with chosen times, so the expected values can be worked out by hand, while those about
 * time scale and destroyed objects step the whole engine. Tweens are referred to by id, which
 * stays usable as a question after the tween has ended.
 */
#include "platform/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/random.h"

namespace gyre {
namespace {

// Member order matters: the engine is given the clock's address, and the manager reference and the
// object both come from the engine, so each must be built after what it uses.
struct TweenFixture : ::testing::Test {
  ManualRealClock clock;
  Engine engine{EngineOptions{.realClock = &clock}};
  TweenManager& tweens = engine.tweens();
  GameObject* obj = engine.CreateObject("Target");

  // Advances the tweens alone, by the same game and real time.
  void Run(float seconds, int steps = 1) {
    // Splits the time into equal steps, so a test can choose between one large update and several
    // small ones.
    for (int i = 0; i < steps; ++i) tweens.Update(seconds / steps, seconds / steps);
  }
};

void ExpectNear(Vec2 a, Vec2 b, const std::string& what = {}) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

TEST_F(TweenFixture, TransformTweensGoFromTheCurrentValueToTheTarget) {
  struct Case {
    const char* name;
    std::function<TweenId()> start;
    std::function<Vec2()> read;
    Vec2 from, half, to;
  };
  GameObject* parent = engine.CreateObject("Parent");
  parent->transform().SetPosition({10, 0});
  // With the parent at (10, 0), the local position (2, 4) is the world position (12, 4) from which
  // the first case starts.
  obj->transform().SetParent(&parent->transform());
  obj->transform().SetLocalPosition({2, 4});
  // The cases share one object and depend on their order: the first ends at world (14, 0), which
  // is local (4, 0), the start of the second. Rotation is read into x alone, and its 360 is a full
  // turn, not wrapped to 0.
  const std::vector<Case> cases = {
      {"world position", [&] { return tweens.Move(obj, {14, 0}, 1).Id(); },
       [&] { return obj->transform().position(); }, {12, 4}, {13, 2}, {14, 0}},
      {"local position", [&] { return tweens.MoveLocal(obj, {0, 0}, 1).Id(); },
       [&] { return obj->transform().localPosition(); }, {4, 0}, {2, 0}, {0, 0}},
      {"local scale", [&] { return tweens.Scale(obj, {3, 5}, 1).Id(); },
       [&] { return obj->transform().localScale(); }, {1, 1}, {2, 3}, {3, 5}},
      {"rotation", [&] { return tweens.Rotate(obj, 360, 1).Id(); },
       [&] { return Vec2{obj->transform().localRotation(), 0}; }, {0, 0}, {180, 0}, {360, 0}},
  };
  for (const Case& c : cases) {
    const TweenId id = c.start();
    ExpectNear(c.read(), c.from, std::string(c.name) + " before the first step");
    Run(0.5f);
    ExpectNear(c.read(), c.half, std::string(c.name) + " halfway");
    // Brings the total to 1.1 s, past the end, which also shows that the value does not overshoot.
    Run(0.6f);
    ExpectNear(c.read(), c.to, std::string(c.name) + " at the end");
    EXPECT_FALSE(tweens.IsRunning(id)) << c.name;
  }
}

TEST_F(TweenFixture, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  obj->transform().SetLocalPosition({0, 0});
  tweens.MoveLocal(obj, {10, 0}, 1).SetDelay(0.5f);
  Run(0.4f);
  EXPECT_EQ(obj->transform().localPosition(), Vec2(0, 0));
  obj->transform().SetLocalPosition({5, 0});  // moved while the tween waits
  // The delay ends exactly here with no play time left over, so the object still stands where it
  // was moved. Half a second later it is halfway from 5 to 10, at 7.5.
  Run(0.1f);
  ExpectNear(obj->transform().localPosition(), {5, 0});
  Run(0.5f);
  ExpectNear(obj->transform().localPosition(), {7.5f, 0});
}

TEST_F(TweenFixture, TheTimePastTheDelayCountsTowardsThePlay) {
  float value = -1;
  tweens.Value<float>(nullptr, 0, 1, 1, [&](float v) { value = v; }).SetDelay(0.25f);
  // Of the 0.5 s, 0.25 is spent on the delay and the other 0.25 on a play of 1 s.
  Run(0.5f);
  EXPECT_NEAR(value, 0.25f, 1e-5f);
}

TEST_F(TweenFixture, LoopModesAndCounts) {
  struct Case {
    const char* name;
    LoopMode mode;
    int plays;
    std::vector<std::pair<float, float>> samples;  // (time since start, expected value)
    bool completes;
    float last;
  };
  // Without a loop mode the play count is ignored. Ping-pong at 1.25 is a quarter into the way
  // back, 10 - 2.5 = 7.5; an even number of plays therefore ends at 0 and an odd one at 10. A
  // count of -1 never ends.
  const std::vector<Case> cases = {
      {"none", LoopMode::None, 5, {{0.5f, 5}, {1.5f, 10}}, true, 10},
      {"repeat 3", LoopMode::Repeat, 3, {{0.5f, 5}, {1.25f, 2.5f}, {2.75f, 7.5f}}, true, 10},
      {"ping-pong 2", LoopMode::PingPong, 2, {{0.5f, 5}, {1.25f, 7.5f}, {1.75f, 2.5f}}, true, 0},
      {"ping-pong 3", LoopMode::PingPong, 3, {{1.5f, 5}, {2.5f, 5}}, true, 10},
      {"repeat forever", LoopMode::Repeat, -1, {{0.5f, 5}, {10.5f, 5}, {100.25f, 2.5f}}, false, 2.5f},
      {"ping-pong forever", LoopMode::PingPong, -1, {{1.25f, 7.5f}, {10.25f, 2.5f}, {11.25f, 7.5f}}, false, 7.5f},
  };
  for (const Case& c : cases) {
    float value = -1;
    bool completed = false;
    const TweenId id = tweens.Value<float>(nullptr, 0, 10, 1, [&](float v) { value = v; })
                           .SetLoops(c.mode, c.plays)
                           .OnComplete([&] { completed = true; })
                           .Id();
    float t = 0;
    for (auto [at, expected] : c.samples) {
      Run(at - t, 4);
      t = at;
      EXPECT_NEAR(value, expected, 1e-3f) << c.name << " at " << at;
    }
    // One huge step must still leave a finite loop on its proper last value and complete it, while
    // an endless one keeps running.
    Run(1000, 1);
    EXPECT_EQ(completed, c.completes) << c.name;
    EXPECT_EQ(tweens.IsRunning(id), !c.completes) << c.name;
    if (c.completes) {
      EXPECT_NEAR(value, c.last, 1e-4f) << c.name;
    }
    // The callbacks hold references to this round's local variables, so endless tweens must be
    // gone before the next round.
    tweens.StopAll();
  }
}

TEST_F(TweenFixture, CallbacksRunStartThenEveryStepThenComplete) {
  std::vector<std::string> calls;
  tweens.Value<float>(nullptr, 0, 4, 1, nullptr)
      .SetDelay(0.1f)
      .OnStart([&] { calls.push_back("start"); })
      .OnUpdate([&](float v) { calls.push_back("step " + std::to_string(static_cast<int>(v + 0.5f))); })
      .OnComplete([&] { calls.push_back("complete"); });
  Run(0.05f);
  EXPECT_TRUE(calls.empty()) << "nothing runs during the delay";
  Run(0.3f);  // 0.25 s into the play
  Run(0.5f);
  Run(0.5f);
  // After the 0.1 s delay the updates land at 0.25, 0.75 and 1.25 s of play, which gives 1, 3 and,
  // held at the end, 4. The last value is reported before completion.
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "step 1", "step 3", "step 4", "complete"}));
}

TEST_F(TweenFixture, ValueTweensOfEveryTypeAndGetterReadAtStart) {
  Vec2 size{100, 50};
  // The start is read when the delay ends: halfway from (0, 50) to (200, 150) is (100, 100). Had
  // it been read at creation, x would be 150.
  tweens.Custom(obj, [&] { return size; }, [&](Vec2 v) { size = v; }, Vec2{200, 150}, 1).SetDelay(1);
  size = {0, 50};  // changed before the tween starts: the getter reads it then
  Color tint{1, 0, 0, 1};
  tweens.Value(obj, tint, Color{0, 0, 1, 0}, 1, [&](Color c) { tint = c; });
  Run(1.5f, 3);
  ExpectNear(size, {100, 100});
  EXPECT_NEAR(tint.r, 0, 1e-5f);
  EXPECT_NEAR(tint.b, 1, 1e-5f);
  EXPECT_NEAR(tint.a, 0, 1e-5f);
  Run(0.5f);
  ExpectNear(size, {200, 150});
}

TEST_F(TweenFixture, TimeScaleZeroStopsScaledTweensButNotUnscaledOnes) {
  GameObject* other = engine.CreateObject("Other");
  tweens.MoveLocal(obj, {10, 0}, 1);
  tweens.MoveLocal(other, {10, 0}, 1).SetIgnoreTimeScale(true);
  engine.SetTimeScale(0);
  // Thirty steps take the unscaled tween halfway through its second, so each step is a sixtieth of
  // a second of real time.
  for (int i = 0; i < 30; ++i) engine.StepHeadless(clock);
  EXPECT_EQ(obj->transform().localPosition(), Vec2(0, 0));
  EXPECT_NEAR(other->transform().localPosition().x, 5, 1e-3f);
  engine.SetTimeScale(1);
  for (int i = 0; i < 30; ++i) engine.StepHeadless(clock);
  EXPECT_NEAR(obj->transform().localPosition().x, 5, 1e-3f);
  EXPECT_NEAR(other->transform().localPosition().x, 10, 1e-5f);
}

TEST_F(TweenFixture, FinishJumpsToTheEndAndCompletesCancelStopsWhereItIs) {
  GameObject* other = engine.CreateObject("Other");
  int completions = 0;
  const TweenId finished = tweens.MoveLocal(obj, {10, 0}, 1).OnComplete([&] { ++completions; }).Id();
  const TweenId cancelled = tweens.MoveLocal(other, {10, 0}, 1).OnComplete([&] { ++completions; }).Id();
  Run(0.5f);
  EXPECT_TRUE(tweens.Finish(finished));
  EXPECT_TRUE(tweens.Cancel(cancelled));
  // Only the finished tween calls its completion; the cancelled one ends without a word and leaves
  // its object halfway.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(obj->transform().localPosition(), Vec2(10, 0));
  ExpectNear(other->transform().localPosition(), {5, 0});
  EXPECT_FALSE(tweens.Finish(finished)) << "an ended tween is not running";
  EXPECT_FALSE(tweens.Cancel(cancelled));
  EXPECT_FALSE(tweens.Cancel(0));
  Run(1);
  EXPECT_EQ(completions, 1);
  ExpectNear(other->transform().localPosition(), {5, 0});
}

TEST_F(TweenFixture, FinishingAForeverLoopOrATweenStillInItsDelay) {
  bool started = false, completed = false;
  float value = -1;
  const TweenId id = tweens.Value<float>(nullptr, 0, 3, 1, [&](float v) { value = v; })
                         .SetLoops(LoopMode::Repeat)
                         .SetDelay(5)
                         .OnStart([&] { started = true; })
                         .OnComplete([&] { completed = true; })
                         .Id();
  // There is no last play to jump to, and the delay has not passed. Finishing still runs the start
  // callback, sets the target value 3 and completes.
  EXPECT_TRUE(tweens.Finish(id));
  EXPECT_TRUE(started && completed);
  EXPECT_FLOAT_EQ(value, 3);
}

TEST_F(TweenFixture, StopAllAndCancelAllOnAnObject) {
  GameObject* other = engine.CreateObject("Other");
  int completions = 0;
  tweens.MoveLocal(obj, {1, 0}, 1).OnComplete([&] { ++completions; });
  tweens.Scale(obj, {2, 2}, 1).OnComplete([&] { ++completions; });
  const TweenId kept = tweens.MoveLocal(other, {1, 0}, 1).Id();
  // Ends both tweens of this object, whatever they animate, and leaves the other object's tween
  // alone.
  tweens.CancelAll(obj);
  EXPECT_EQ(tweens.RunningCount(), 1u);
  EXPECT_TRUE(tweens.IsRunning(kept));
  tweens.Value<float>(nullptr, 0, 1, 1, nullptr).OnComplete([&] { ++completions; });
  // Also reaches tweens that belong to no object. As with cancelling, no completion is called.
  tweens.StopAll();
  EXPECT_EQ(tweens.RunningCount(), 0u);
  Run(2);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenFixture, ATweenOfADestroyedObjectEndsSilently) {
  int steps = 0, completions = 0;
  const TweenId id = tweens.Scale(obj, {2, 2}, 1)
                         .OnUpdate([&](Vec2) { ++steps; })
                         .OnComplete([&] { ++completions; })
                         .Id();
  bool valueSet = false;
  tweens.Value<float>(obj, 0, 1, 1, [&](float) { valueSet = true; });
  engine.Destroy(obj);
  engine.StepHeadless(clock);  // the destroy takes effect at the end of this frame
  // The tweens may still have moved during the frame of the destroy, so counting starts again from
  // here.
  steps = 0;
  valueSet = false;
  // A hundred frames are well over the 1 s the tweens would have needed, so a completion would
  // have shown up.
  for (int i = 0; i < 100; ++i) engine.StepHeadless(clock);
  EXPECT_EQ(steps, 0);
  EXPECT_FALSE(valueSet);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(tweens.IsRunning(id));
  EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenFixture, FinishingATweenOfADestroyedObjectDoesNotComplete) {
  int completions = 0;
  const TweenId id = tweens.Shake(obj, 1, 1).OnComplete([&] { ++completions; }).Id();
  engine.Destroy(obj);
  engine.StepHeadless(clock);
  // Finish would normally run the completion, but with its object gone the tween just ends.
  tweens.Finish(id);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(tweens.IsRunning(id));
}

TEST_F(TweenFixture, CallbacksMayCreateAndEndTweens) {
  float second = -1;
  int steps = 0;
  // Declared before the tween so that the callback can refer to it; the id is filled in before the
  // first update can run the callback.
  TweenId self = 0;
  self = tweens.Value<float>(nullptr, 0, 1, 1, nullptr)
             .OnUpdate([&](float) {
               if (++steps == 2) tweens.Cancel(self);
             })
             .Id();
  tweens.Value<float>(nullptr, 0, 1, 0.5f, nullptr).OnComplete([&] {
    tweens.Value<float>(nullptr, 0, 10, 1, [&](float v) { second = v; });
  });
  Run(0.5f);  // the first completion creates a tween; it has not advanced yet
  EXPECT_EQ(second, -1);
  // The new tween advances from this update on: 0.25 s of 1 s towards 10 is 2.5. The same update
  // is the second step of the other tween, which cancels itself.
  Run(0.25f);
  EXPECT_NEAR(second, 2.5f, 1e-4f);
  Run(1);
  EXPECT_EQ(steps, 2) << "a tween cancelled from its own step runs no more";
}

TEST_F(TweenFixture, WobbleScalePulsesAndSettlesWhereItStarted) {
  obj->transform().SetLocalScale({1, 1});
  tweens.Scale(obj, {1.1f, 1.1f}, 1).SetEase(Ease::Wobble);
  // At this moment the scale reaches the full 1.1. By the end it is back at exactly 1, so with
  // this ease the target is a peak and not a resting value.
  Run(0.0805439f);
  EXPECT_NEAR(obj->transform().localScale().x, 1.1f, 1e-4f);
  Run(1);
  EXPECT_EQ(obj->transform().localScale(), Vec2(1, 1));
}

TEST_F(TweenFixture, ShakeStaysWithinItsMagnitudeDecaysAndRestoresThePosition) {
  obj->transform().SetLocalPosition({3, 4});
  SharedRandom::InitState(42);
  // Finds out which number the shared generator gives next after this seed. The seed is then set
  // again, so any draw made by the shake would change the result checked at the end.
  const std::uint32_t expectedNext = [] {
    SharedRandom::InitState(42);
    return SharedRandom::Next();
  }();
  SharedRandom::InitState(42);
  std::vector<Vec2> offsets;
  tweens.Shake(obj, 0.5f, 1).OnUpdate([&](Vec2 o) { offsets.push_back(o); });
  for (int i = 0; i < 10; ++i) {
    Run(0.09f);
    const Vec2 p = obj->transform().localPosition();
    // The limit shrinks with time and is taken from before the step: after the first step it is
    // still 0.5, after the tenth 0.5 * 0.19 = 0.095.
    EXPECT_LE(Vec2::Distance(p, {3, 4}), 0.5f * (1 - 0.09f * i) + 1e-4f) << "step " << i;
  }
  EXPECT_GT(offsets.front().Length(), 0.0f);
  // Takes the total from 0.9 to 1.1 s, past the end, where the position must be restored exactly
  // and not just nearly.
  Run(0.2f);
  EXPECT_EQ(obj->transform().localPosition(), Vec2(3, 4));
  EXPECT_EQ(SharedRandom::Next(), expectedNext) << "a shake draws nothing from the shared generator";

}

TEST_F(TweenFixture, ShakeOffsetsAreDeterministicPerTween) {
  // A fresh manager's shake with the same id repeats the same offsets; another id differs.
  auto offsetsOf = [&](int tweensBefore) {
    TweenManager m;
    // These tweens only use up ids, so that the shake created after them gets a different one.
    for (int i = 0; i < tweensBefore; ++i) m.Value<float>(nullptr, 0, 0, 1, nullptr);
    std::vector<Vec2> out;
    obj->transform().SetLocalPosition({3, 4});
    m.Shake(obj, 0.5f, 1).OnUpdate([&](Vec2 o) { out.push_back(o); });
    for (int i = 0; i < 10; ++i) m.Update(0.09f, 0.09f);
    return out;
  };
  EXPECT_EQ(offsetsOf(0), offsetsOf(0));
  EXPECT_NE(offsetsOf(0), offsetsOf(1));
}

TEST_F(TweenFixture, CancellingAShakeRestoresThePosition) {
  obj->transform().SetLocalPosition({1, 1});
  const TweenId id = tweens.Shake(obj, 2, 1).Id();
  Run(0.3f);
  // A cancelled move stays where it is, but a shake is an offset around a resting place and has to
  // be taken back.
  tweens.Cancel(id);
  EXPECT_EQ(obj->transform().localPosition(), Vec2(1, 1));
}

TEST_F(TweenFixture, ZeroDurationCompletesOnTheFirstStep) {
  bool done = false;
  tweens.MoveLocal(obj, {2, 2}, 0).OnComplete([&] { done = true; });
  // However short the first update is, it sets the target and completes in one go.
  Run(0.016f);
  EXPECT_TRUE(done);
  EXPECT_EQ(obj->transform().localPosition(), Vec2(2, 2));
}

}  // namespace
}  // namespace gyre
