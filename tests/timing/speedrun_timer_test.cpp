/*
 * Exercises the speedrun clock at three levels: the text made from a tick count, the start,
 * elapsed, last and best times kept through FakeDB, and the on-screen clock object with its text
 * and fade. Time is moved by hand through `utc`, so expected values are exact sums rather than
 * measured ones. A run begins by setting the active flag and then stamping the start; later calls
 * measure from that stamp. Clock objects are built after the run state they should show, because
 * the tests read their text and fade straight after the build.
 */
#include "timing/speedrun_timer.h"

#include <memory>
#include <vector>

#include "core/fake_db.h"
#include "core/infinity_manager.h"
#include "platform/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "timing_fixture.h"

namespace gyre::testing {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
// 2026-01-01T12:00:00Z.
constexpr std::int64_t kNoonUnixMillis = 1767268800000;

class SpeedrunTest : public TimingTest {
 protected:
  void SetUp() override {
    TimingTest::SetUp();
    // Without this, Frames() would set `utc` back to its own base plus the frame time and wipe out
    // what a test had set.
    wallClockStopped = true;  // each test sets the wall clock itself
    utc.Set(kNoonUnixMillis);
  }
  /// A scene-less run clock with its text and fade.
  SpeedrunTimer* MakeClock() {
    // Created unbuilt so that both references are in place before the build brings the clock to
    // life.
    GameObject* g = engine.CreateUnbuilt("SpeedrunClock");
    auto* group = g->AddComponent<CanvasGroup>();
    auto* text = g->AddComponent<Text>();
    auto* clock = g->AddComponent<SpeedrunTimer>();
    clock->canvasGroup = Ref<CanvasGroup>(group);
    clock->txt = Ref<Text>(text);
    engine.Build(g);
    return clock;
  }
  void StartRun() {
    SpeedrunTimer::SetSpeedrunActive(engine, true);
    SpeedrunTimer::StartTimer(engine);
  }
};

TEST(SpeedrunFormat, ShortAndLongForms) {
  struct Case {
    std::int64_t ticks;
    const char* shown;
  };
  // Ticks are ten million to the second. 37,234,500,000 ticks are 3723.45 s, which is 1 h, 2 min,
  // 3 s and 450 ms; 25 h and 61 s lose a whole day and leave 1:01:01.
  const std::vector<Case> cases = {
      {0, "00:00:000"},
      {1'872'500'000, "03:07:250"},            // 187.25 s
      {3'599'999 * 10'000LL, "59:59:999"},     // the last moment of the short form
      {3'600 * kTicksPerSecond, "1:00:00:000"},
      {37'234'500'000LL, "1:02:03:450"},
      {(25 * 3600 + 61) * kTicksPerSecond, "1:01:01:000"},  // days are not shown
      {-5 * kTicksPerSecond, "00:00:000"},                   // a clock set back reads as nothing
  };
  for (const Case& c : cases) EXPECT_EQ(SpeedrunTimer::FormatRunTime(c.ticks), c.shown) << c.ticks;
}

TEST_F(SpeedrunTest, StartIsStoredInWholeSecondsSoTheRunReadsLonger) {
  utc.Set(kNoonUnixMillis + 900);  // 12:00:00.900
  StartRun();
  EXPECT_EQ(FakeDB::SpeedrunStartTime(engine), InfinityManager::GetQuendalTime(engine));
  // The stored start is 12:00:00, so the run reads 187.15 s although only 186.25 s have really
  // passed since 12:00:00.900. The result is in seconds, hence the multiplication by ticks per
  // second below.
  utc.Set(kNoonUnixMillis + (3 * 60 + 7) * 1000 + 150);  // 12:03:07.150
  const double elapsed = SpeedrunTimer::GetCurrentRunningTimeInMillis(engine);
  EXPECT_NEAR(elapsed, 187.15, 1e-6);
  EXPECT_EQ(SpeedrunTimer::FormatRunTime(static_cast<std::int64_t>(elapsed * kTicksPerSecond)), "03:07:150");
}

TEST_F(SpeedrunTest, ElapsedIsNeverShorterThanTheRealTime) {
  for (int startMillis : {0, 1, 499, 999}) {
    utc.Set(kNoonUnixMillis + startMillis);
    StartRun();
    for (int later : {0, 1, 250, 1000, 61'999}) {
      utc.Set(kNoonUnixMillis + startMillis + later);
      const double elapsed = SpeedrunTimer::GetCurrentRunningTimeInMillis(engine);
      // Within the rounding of seconds since 2020 in a double (well under a microsecond).
      EXPECT_GE(elapsed + 1e-6, later / 1000.0) << startMillis << " + " << later;
      // The surplus is the part of a second cut from the start. It is largest for a start at 999
      // ms, where a run of no length already reads 0.999 s, so it stays below one second.
      EXPECT_LT(elapsed, later / 1000.0 + 1.0) << startMillis << " + " << later;
    }
  }
}

TEST_F(SpeedrunTest, TheBestTimeIsTheBestCompleteRun) {
  // Each run: seconds to "end1" (the save part-way), then to the end; the best after it.
  struct Run { int toEnd1, toEnd; std::int64_t best; };
  // The first run sets 120 s, the second is slower at 130 s and leaves it, and the third lowers it
  // to 100 s. In the last two runs the part-way time is below the standing best, so a part-way
  // save that touched the record would show up here.
  const Run runs[] = {{90, 120, 120}, {60, 130, 120}, {50, 100, 100}};
  for (const Run& r : runs) {
    SCOPED_TRACE(r.toEnd);
    StartRun();
    utc.Advance(r.toEnd1 * 1000);
    SpeedrunTimer::SaveTime(engine);
    EXPECT_EQ(FakeDB::SpeedrunLastTime(engine), r.toEnd1 * kTicksPerSecond);
    EXPECT_NE(FakeDB::SpeedrunBestTime(engine), r.toEnd1 * kTicksPerSecond) << "a part of a run is no record";
    utc.Advance((r.toEnd - r.toEnd1) * 1000);
    SpeedrunTimer::SaveCompleteRunTime(engine);
    EXPECT_EQ(FakeDB::SpeedrunLastTime(engine), r.toEnd * kTicksPerSecond);
    EXPECT_EQ(FakeDB::SpeedrunBestTime(engine), r.best * kTicksPerSecond);
  }
}

TEST_F(SpeedrunTest, CompletingFinishesTheRunOnlyInTheLastLevel) {
  StartRun();
  FakeDB::SetSpeedRunDeaths(engine, 2);
  ASSERT_TRUE(engine.LoadSceneNow("end1"));
  SpeedrunTimer* clock = MakeClock();
  utc.Advance(40'000);
  // Called in "end1", this must leave the run active and the clock going, since more levels
  // follow.
  clock->CompleteSpeedRun();
  EXPECT_TRUE(FakeDB::SpeedrunActive(engine));
  EXPECT_TRUE(clock->running);
  EXPECT_FALSE(log.Has(LogLevel::Info, "EndRun()"));

  ASSERT_TRUE(engine.LoadSceneNow("theEndFull"));
  clock = MakeClock();
  clock->CompleteSpeedRun();
  EXPECT_TRUE(log.Has(LogLevel::Info, "EndRun()"));
  EXPECT_FALSE(FakeDB::SpeedrunActive(engine));
  EXPECT_EQ(FakeDB::SpeedRunDeaths(engine), 0);
  // The wall clock has not moved since the 40 s before the first call, so the finished run is
  // saved as exactly 40 s.
  EXPECT_EQ(FakeDB::SpeedrunLastTime(engine), 40 * kTicksPerSecond);
  EXPECT_FALSE(clock->running);
  EXPECT_EQ(clock->clockRoutine, 0u);

  log.Clear();
  clock->CompleteSpeedRun();  // no run any more: nothing happens
  EXPECT_FALSE(log.Has(LogLevel::Info, "EndRun()"));
}

TEST_F(SpeedrunTest, ClockShowsOnlyDuringARunAndTicksInGameTime) {
  SpeedrunTimer* idle = MakeClock();
  EXPECT_EQ(idle->txt->text, "0:00");
  EXPECT_EQ(idle->canvasGroup->alpha, 0);
  EXPECT_FALSE(idle->running);
  EXPECT_EQ(idle->clockRoutine, 0u);

  StartRun();
  SpeedrunTimer* clock = MakeClock();
  EXPECT_EQ(clock->canvasGroup->alpha, 1);
  EXPECT_TRUE(clock->running);
  EXPECT_EQ(clock->txt->text, "00:00:000");
  utc.Advance(187'250);
  Frames(10);  // past 0.15 s of game time: the next update
  EXPECT_EQ(clock->txt->text, "03:07:250");
  utc.Advance(1000);
  // Thirty frames are half a second of real time, well beyond the 0.15 s interval. A clock driven
  // by real time would have moved on to 03:08:250.
  engine.SetTimeScale(0);  // the run goes on, but its clock waits for game time
  Frames(30);
  EXPECT_EQ(clock->txt->text, "03:07:250");
}

TEST_F(SpeedrunTest, AbandonedRunRestartsFromZeroCounts) {
  StartRun();
  FakeDB::SetSpeedRunDeaths(engine, 3);
  FakeDB::SetSpeedRunJumps(engine, 12);
  FakeDB::SetSpeedRunReloads(engine, 4);
  // The run is dropped without being completed, so the counters still hold its values until the
  // next start has to clear them.
  SpeedrunTimer::SetSpeedrunActive(engine, false);
  StartRun();
  EXPECT_EQ(FakeDB::SpeedRunDeaths(engine), 0);
  EXPECT_EQ(FakeDB::SpeedRunJumps(engine), 0);
  EXPECT_EQ(FakeDB::SpeedRunReloads(engine), 0);
}

}  // namespace
}  // namespace gyre::testing
