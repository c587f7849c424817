/*
 * Checks the floating level clock: how it formats ticks, when it appears and hides, how often its
 * text changes, when it freezes and where it floats. The fixture loads a scene, then builds the
 * timer by hand; each clock test adds its loops first and the clock after them, so that the clock
 * can find the last loop. Frames are a sixtieth of a second, which turns frame counts into the
 * durations checked. Visibility depends on the count of entries still required, on Zen mode and on
 * there being a last loop.
 */
#include "timing/level_timer_display.h"

#include <cmath>
#include <vector>

#include "core/fake_db.h"
#include "core/level_catalogue.h"
#include "core/level_data.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "timing/level_timer_manager.h"
#include "timing_fixture.h"

namespace gyre::testing {
namespace {

TEST(LevelClockFormat, MinutesSecondsAndTruncatedHundredths) {
  struct Case {
    std::int64_t ticks;
    const char* shown;
  };
  // Ten million ticks are one second, so 653'700'000 is 65.37 s, shown as 01:05.37. The hours case
  // is 1 h 2 min 3.45 s and keeps just the minutes and seconds. A negative time reads as zero.
  const std::vector<Case> cases = {
      {122'500'000, "00:12.25"},
      {653'700'000, "01:05.37"},
      {122'599'999, "00:12.25"},                       // truncated, not rounded
      {(3600 + 2 * 60 + 3) * 10'000'000LL + 4'500'000, "02:03.45"},  // hours are not shown
      {0, "00:00.00"},
      {-1, "00:00.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelTimerDisplay::FormatClock(c.ticks), c.shown) << c.ticks;
}

class LevelClockTest : public TimingTest {
 protected:
  void SetUp() override {
    TimingTest::SetUp();
    // Must come before the scene load, or the scene would bring its own managed objects along.
    scenes.managed.clear();  // loops and clock are made by hand below
    ASSERT_TRUE(engine.LoadSceneNow("intro"));
    GameObject* t = engine.CreateUnbuilt("LevelTimerManager");
    timer = t->AddComponent<LevelTimerManager>();
    engine.Build(t);
  }

  // The loop's fields are set between creation and Build, so they are in place when the component
  // starts up.
  Loop* MakeLoop(Vec2 at, bool last, int entries = 1) {
    GameObject* g = engine.CreateUnbuilt(last ? "LastLoop" : "Loop");
    g->transform().SetPosition(at);
    auto* loop = g->AddComponent<Loop>();
    loop->isLastLoop = last;
    loop->entradasNecessarias = entries;
    engine.Build(g);
    return loop;
  }

  /// The clock as the template builds it: holder, world canvas with its fade, text.
  LevelTimerDisplay* MakeClock() {
    GameObject* root = engine.CreateUnbuilt("LevelTimerDisplay");
    auto* display = root->AddComponent<LevelTimerDisplay>();
    GameObject* holder = engine.CreateUnbuilt("Holder", &root->transform());
    // A nonzero resting offset on both axes, which gives the bobbing limits in the floating test
    // something to scale from.
    holder->transform().SetLocalPosition({0.4f, 0.3f});
    GameObject* panel = engine.CreateUnbuilt("Clock", &holder->transform());
    panel->AddComponent<RectTransform>();
    auto* canvas = panel->AddComponent<Canvas>();
    canvas->worldSpace = true;
    auto* group = panel->AddComponent<CanvasGroup>();
    GameObject* label = engine.CreateUnbuilt("Time", &panel->transform());
    label->AddComponent<RectTransform>();
    auto* text = label->AddComponent<Text>();
    // All four references must be set before Build, since the display works through them from its
    // start.
    display->holderTransform = Ref<GameObject>(holder);
    display->canv = Ref<Canvas>(canvas);
    display->canvasGroup = Ref<CanvasGroup>(group);
    display->clockTxt = Ref<Text>(text);
    engine.Build(root);
    return display;
  }

  // True as soon as the clock has begun to appear; a fade still under way also counts.
  static bool Shown(const LevelTimerDisplay& d) {
    return d.clockActive && d.canvasGroup->alpha > 0 && d.canv->transform().localScale().x > 0;
  }
  // Demands exact zeros, so a clock partway through its fade is neither Shown nor Hidden.
  static bool Hidden(const LevelTimerDisplay& d) {
    return !d.clockActive && d.canvasGroup->alpha == 0 && d.canv->transform().localScale().x == 0;
  }

  LevelTimerManager* timer = nullptr;
};

TEST_F(LevelClockTest, AppearsOnceEveryRequiredEntryIsMade) {
  MakeLoop({0, 0}, false, 2);
  Loop* last = MakeLoop({20, 0}, true);
  LevelTimerDisplay* clock = MakeClock();
  Frames(1);
  EXPECT_TRUE(Hidden(*clock));
  // No test code assigned this: the clock found the last loop among the scene's loops itself.
  EXPECT_EQ(clock->endLoop.Get(), last);

  // One of the two entries is still missing. The 30 frames outlast the whole appearance, so a
  // clock wrongly started would be seen.
  Loop::SetENTRADAS_NEC(engine, 1);
  Frames(30);
  EXPECT_TRUE(Hidden(*clock));
  Loop::SetENTRADAS_NEC(engine, 0);
  Frames(30);  // 0.5 s: the fade (0.1 s) and the spring (0.4 s) are done
  EXPECT_TRUE(Shown(*clock));
  EXPECT_FLOAT_EQ(clock->canvasGroup->alpha, 1);
  EXPECT_NEAR(clock->canv->transform().localScale().x, 1, 1e-4);
}

TEST_F(LevelClockTest, ShownAtOnceWhenNothingIsRequired) {
  // The last loop carries the default entry count of 1, yet the clock appears at once: its own
  // entry does not hold the clock back.
  MakeLoop({20, 0}, true);
  LevelTimerDisplay* clock = MakeClock();
  Frames(1);
  EXPECT_TRUE(clock->clockActive);
  Frames(30);
  EXPECT_TRUE(Shown(*clock));
}

TEST_F(LevelClockTest, ZenModeNeverShowsTheClock) {
  FakeDB::SetZenModeOn(engine, true);
  MakeLoop({0, 0}, false, 1);
  MakeLoop({20, 0}, true);
  LevelTimerDisplay* clock = MakeClock();
  Frames(1);
  Loop::SetENTRADAS_NEC(engine, 0);
  Frames(60);
  EXPECT_TRUE(Hidden(*clock));

  // The required count is already 0, so leaving Zen mode is enough to bring the clock back.
  FakeDB::SetZenModeOn(engine, false);  // switched off in the level: the clock comes back
  Frames(30);
  EXPECT_TRUE(Shown(*clock));
  FakeDB::SetZenModeOn(engine, true);
  // No frame runs in between: switching Zen mode on hides the clock at once, without a fade.
  EXPECT_TRUE(Hidden(*clock));
  // Writing the zero count again is what normally shows the clock; in Zen mode it must have no
  // effect.
  Loop::SetENTRADAS_NEC(engine, 0);
  Frames(10);
  EXPECT_TRUE(Hidden(*clock));
}

TEST_F(LevelClockTest, RunsWithTheTimerAndRebuildsItsTextAtMostEightTimesASecond) {
  MakeLoop({20, 0}, true);
  LevelTimerDisplay* clock = MakeClock();
  int rebuilds = 0;
  float lastUpdate = clock->timeLastUpdate;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    // A changed update time is taken as the sign of a rebuild, as the text itself could repeat.
    if (clock->timeLastUpdate != lastUpdate) ++rebuilds;
    lastUpdate = clock->timeLastUpdate;
  }
  // Eight a second over two seconds is at most 16. An eighth of a second is 7.5 frames, so waiting
  // for a whole frame makes it 8, or about 15 rebuilds.
  EXPECT_GE(rebuilds, 14);
  EXPECT_LE(rebuilds, 16);
  // Two seconds of play since the timer's first frame, less the frames since the last rebuild.
  EXPECT_EQ(clock->ts, clock->lastTimeAccumValue);
  // The shown time may lag by one rebuild interval, 8 frames or about 0.133 s, hence the tolerance
  // of 0.14.
  EXPECT_NEAR(static_cast<double>(clock->ts) / 1e7, 2.0, 0.14);
  EXPECT_EQ(clock->clockTxt->text, LevelTimerDisplay::FormatClock(clock->ts));
}

TEST_F(LevelClockTest, FreezesOnTheRecordedTimeWhenTheBallEntersTheLastLoop) {
  Loop* last = MakeLoop({20, 0}, true);
  LevelTimerDisplay* clock = MakeClock();
  Frames(30);
  // The time is recorded before the ball enters, because the clock reads it at the moment of
  // entry.
  LEVEL::GetLevelData(0).SetLastTime(engine, 122'500'000);
  last->SetPlayerInLoop(true);
  EXPECT_FALSE(clock->clockActive);
  EXPECT_EQ(clock->clockTxt->text, "00:12.25");
  // A clock still running would have rebuilt its text several times in this second.
  Frames(60);
  EXPECT_EQ(clock->clockTxt->text, "00:12.25");
  // The clock has let go of the loop's event, so a later change there cannot reach it.
  EXPECT_EQ(last->OnPlayerInLoopChanged.ListenerCount(), 0u);
}

TEST_F(LevelClockTest, FloatsBesideTheLastLoopAndFollowsIt) {
  Loop* last = MakeLoop({20, -3}, true);
  LevelTimerDisplay* clock = MakeClock();
  Frames(1);
  // The clock stands 5 right of and 4 above the loop: (20, -3) gives (25, 1), and (30, 0) below
  // gives (35, 4).
  EXPECT_EQ(clock->transform().position().x, 25);
  EXPECT_EQ(clock->transform().position().y, 1);
  EXPECT_EQ(clock->holderOriginalLocalPos.x, 0.4f);
  EXPECT_GE(clock->xOffset, 0);
  EXPECT_LE(clock->xOffset, 1);

  last->transform().SetPosition({30, 0});
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    const Vec2 bob = clock->holderTransform->transform().localPosition();
    // The bob stays within half the resting offset on each axis: 0.2 across and 0.15 up or down,
    // plus a little for float rounding.
    ASSERT_LE(std::fabs(bob.x), 0.4f * 0.5f + 1e-6f);
    ASSERT_LE(std::fabs(bob.y), 0.3f * 0.5f + 1e-6f);
  }
  EXPECT_EQ(clock->transform().position().x, 35);
  EXPECT_EQ(clock->transform().position().y, 4);
}

TEST_F(LevelClockTest, WithoutALastLoopTheClockStaysInert) {
  MakeLoop({0, 0}, false, 1);
  LevelTimerDisplay* clock = MakeClock();
  // An arbitrary spot, so that any attempt to place the clock would show.
  clock->transform().SetPosition({7, 7});
  Frames(1);
  EXPECT_TRUE(log.Has(LogLevel::Error, "NAO EXISTE UM ENDLOOP NESTE LEVEL!"));
  EXPECT_EQ(clock->transform().position().x, 7);
  EXPECT_EQ(clock->holderTransform->transform().localPosition().x, 0.4f);  // not bobbing
  // Meets the condition that would otherwise show the clock; without a last loop it must stay
  // inactive.
  Loop::SetENTRADAS_NEC(engine, 0);
  Frames(30);
  EXPECT_FALSE(clock->clockActive);
  EXPECT_EQ(clock->endLoop.Get(), nullptr);
}

}  // namespace
}  // namespace gyre::testing
