// The engine's analytics log: one JSON line per event, a fresh file past the size limit, nothing
// when analytics is off or no log is installed.
#include "platform/analytics_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace gyre {
namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary directory, a clock moved by hand and one engine at a time. The
// engine holds a pointer to utc, so utc is declared first and outlives it.
class AnalyticsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "gyre-analytics-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs a writable buffer, and
    // root is set only once it has succeeded.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
  }
  void TearDown() override { fs::remove_all(root); }

  // Destroys the engine of an earlier call, so a reference returned before must not be used
  // afterwards.
  Engine& MakeEngine(AnalyticsService::Options options) {
    engine = std::make_unique<Engine>(EngineOptions{.utcClock = &utc});
    engine->AddSystem(std::make_unique<AnalyticsService>(std::move(options)));
    return *engine;
  }
  // A file that cannot be opened gives an empty list, not a failure.
  static std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  fs::path root;
  ManualUtcClock utc{1767225600000};
  std::unique_ptr<Engine> engine;
};

TEST_F(AnalyticsServiceTest, EachEventIsOneJsonLineWithItsValuesInOrder) {
  // Neither directory exists under the fresh root, so the lines can only be found if logging
  // creates them.
  const fs::path file = root / "state" / "gyre" / AnalyticsService::kFileName;
  Engine& e = MakeEngine({.file = file});
  std::vector<std::string> raised;
  Connection sink(AnalyticsService::OnCustomEvent, [&](const std::string& name, const AnalyticsData&) { raised.push_back(name); });
  AnalyticsService::CustomEvent(e, "level_win", {{"number", 3}, {"name", std::string("level2")}, {"time_to_win", 12.5f}});
  utc.Advance(1000);
  AnalyticsService::CustomEvent(e, "level_start", {{"number", 4}});
  EXPECT_EQ(Lines(file), (std::vector<std::string>{
                             R"({"event":"level_win","time":1767225600000,"data":{"number":3,"name":"level2","time_to_win":12.5}})",
                             R"({"event":"level_start","time":1767225601000,"data":{"number":4}})"}));
  EXPECT_EQ(raised, (std::vector<std::string>{"level_win", "level_start"}));
}

TEST_F(AnalyticsServiceTest, ALogPastItsLimitStartsAfreshKeepingThePreviousOne) {
  const fs::path file = root / AnalyticsService::kFileName;
  Engine& e = MakeEngine({.file = file, .maxBytes = 200});
  // Each line takes 63 characters plus its newline: three make 192 bytes and a fourth would pass
  // 200, so ten events force several changeovers.
  for (int i = 0; i < 10; ++i) AnalyticsService::CustomEvent(e, "chunk_fail_rate", {{"i", i}});
  const std::vector<std::string> current = Lines(file);
  fs::path previous = file;
  previous += ".1";
  const std::vector<std::string> older = Lines(previous);
  EXPECT_LE(fs::file_size(file), 200u);
  EXPECT_LE(fs::file_size(previous), 200u);
  ASSERT_FALSE(current.empty());
  ASSERT_FALSE(older.empty());
  // No line is lost between the two files and the newest is last.
  EXPECT_NE(current.back().find(R"("i":9)"), std::string::npos);
  // The older file must end just before the current one begins: if current holds only event 9, its
  // size is 1 and older ends with 9 - 1 = 8.
  EXPECT_NE(older.back().find(R"("i":)" + std::to_string(9 - static_cast<int>(current.size()))), std::string::npos);
}

TEST_F(AnalyticsServiceTest, OffOrAbsentItWritesNothingAndAnUnwritableLogIsReportedOnce) {
  const fs::path file = root / AnalyticsService::kFileName;
  Engine& off = MakeEngine({.file = file, .enabled = false});
  AnalyticsService::CustomEvent(off, "level_start", {{"number", 0}});
  EXPECT_FALSE(fs::exists(file));

  Engine bare;
  AnalyticsService::CustomEvent(bare, "level_start", {{"number", 0}});  // only raised

  // A regular file now stands where the log's directory would have to be, so the log cannot be
  // opened for either event.
  std::ofstream(root / "blocker") << "x";
  Engine& blocked = MakeEngine({.file = root / "blocker" / AnalyticsService::kFileName});
  LogCapture log;
  AnalyticsService::CustomEvent(blocked, "a", {});
  AnalyticsService::CustomEvent(blocked, "b", {});
  size_t reports = 0;
  // rfind limited to position 0 is a prefix test, and each matching line adds 1.
  for (const LogLine& l : log.Lines()) reports += l.text.rfind("analytics: cannot write ", 0) == 0;
  EXPECT_EQ(reports, 1u);
}

}  // namespace
}  // namespace gyre
