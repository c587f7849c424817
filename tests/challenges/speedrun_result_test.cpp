// The ending's speedrun result: the run's time in two formats, deaths, jumps and reloads read
// before the run ends, and " (new record!)" only when the run beats the best stored before it.
#include "challenges/speedrun_result.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "challenge_scene.h"
#include "challenges/end_game_level.h"
#include "core/fake_db.h"
#include "core/speedrun_clock.h"
#include "platform/ui/text.h"

namespace gyre {
namespace {

using challenges_test::ChallengeScene;

constexpr std::int64_t kTicksPerSecond = 10'000'000;

TEST(SpeedrunResult, UnderAnHourMinutesSecondsAndHundredthsElseHoursToMilliseconds) {
  struct Case {
    std::int64_t ticks;
    const char* text;
  };
  for (const Case& c : {Case{83'456 * 10'000LL, "01:23.45"}, Case{0, "00:00.00"},
                        Case{(62 * 60 + 5) * kTicksPerSecond + 7 * 10'000LL, "1:02:05:007"},
                        Case{(59 * 60 + 59) * kTicksPerSecond + 999 * 10'000LL, "59:59.99"}, Case{-5, "00:00.00"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatEndingRunTime(c.ticks), c.text);
  }
}

/// A speedrun clock that ends the run the way the level's clock does: the run's time becomes the
/// last time, and the best when faster.
class FakeClock : public SpeedrunClock {
 public:
  std::int64_t runTicks = 0;
  void CompleteSpeedRun() override {
    FakeDB::SetSpeedrunLastTime(engine(), runTicks);
    if (runTicks < FakeDB::SpeedrunBestTime(engine())) FakeDB::SetSpeedrunBestTime(engine(), runTicks);
    FakeDB::SetSpeedRunDeaths(engine(), 0);
    FakeDB::SetSpeedRunJumps(engine(), 0);
    FakeDB::SetSpeedrunActive(engine(), false);
  }
};

TEST(SpeedrunResult, TheRecordIsShownOnlyWhenTheCompletedRunBeatsTheStoredBest) {
  struct Case {
    const char* name;
    std::int64_t bestBefore;  // 0: none stored
    bool record;
  };
  const std::int64_t run = 90 * kTicksPerSecond;
  for (const Case& c : {Case{"faster", 100 * kTicksPerSecond, true}, Case{"slower", 80 * kTicksPerSecond, false},
                        Case{"a tie", run, false}, Case{"the first run", 0, true}}) {
    SCOPED_TRACE(c.name);
    ChallengeScene s;
    FakeDB::SetSpeedrunActive(s.engine, true);
    if (c.bestBefore) FakeDB::SetSpeedrunBestTime(s.engine, c.bestBefore);
    FakeDB::SetSpeedRunDeaths(s.engine, 7);
    FakeDB::SetSpeedRunJumps(s.engine, 120);
    FakeDB::SetSpeedRunReloads(s.engine, 3);
    auto* clock = s.Make<FakeClock>("Clock");
    clock->runTicks = run;
    auto* status = s.Make<Text>("Status");
    auto* ending = s.Make<EndGameLevel>("Ending");
    ending->speedrunTimer = clock;
    ending->runStatusTxt = status;
    ending->ShowSpeedrunResult();
    const std::string time = std::string("game time: 01:30.00") + (c.record ? " (new record!)" : "");
    EXPECT_EQ(status->text, time + "\ndeaths: 7\njumps: 120\nlevel reloads: 3");
  }
}

}  // namespace
}  // namespace gyre
