#include "platform/input/input_schedule.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace gyre {
namespace {

TEST(InputScheduleTest, ParsesAndSortsByFrameKeepingTheOrderWithinAFrame) {
  std::string error;
  auto s = InputSchedule::FromJson(
      R"([{"frame": 20, "release": "Fire1"}, {"frame": 12, "press": "Fire1"},
          {"frame": 20, "press": "surface", "x": 400, "y": 300.5}])",
      &error);
  ASSERT_TRUE(s) << error;
  const std::vector<ScheduledInput> expected = {
      {12, true, "Fire1", std::nullopt},
      {20, false, "Fire1", std::nullopt},
      {20, true, "surface", Vec2{400, 300.5f}},
  };
  EXPECT_EQ(s->entries(), expected);
}

TEST(InputScheduleTest, JsonRoundTrip) {
  InputSchedule s;
  s.Press(3, "Fire1");
  s.Release(9, "Fire1");
  s.Add({5, true, std::string(kPressSurface), Vec2{10, 20}});
  s.Add({6, false, std::string(kPressSurface), std::nullopt});
  auto back = InputSchedule::FromJson(s.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->entries(), s.entries());
  EXPECT_EQ(back->ToJson(), s.ToJson());
  EXPECT_EQ(InputSchedule().ToJson(), "[]");
}

TEST(InputScheduleTest, AcceptsAnObjectHoldingTheInputs) {
  auto s = InputSchedule::FromJson(R"({"level": 3, "inputs": [{"frame": 4, "press": "Fire1"}]})");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->entries(), (std::vector<ScheduledInput>{{4, true, "Fire1", std::nullopt}}));
}

TEST(InputScheduleTest, ReadsFilesAndNamesTheFileOnFailure) {
  const std::string dir = ::testing::TempDir();
  const std::string good = dir + "/gyre_schedule_good.json", bad = dir + "/gyre_schedule_bad.json";
  std::ofstream(good) << R"([{"frame": 2, "release": "Cancel"}])";
  std::ofstream(bad) << R"([{"frame": 2}])";
  std::string error;
  auto s = InputSchedule::FromFile(good, &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->entries().size(), 1u);
  EXPECT_FALSE(InputSchedule::FromFile(bad, &error));
  EXPECT_EQ(error, bad + ": entry 0: needs exactly one of \"press\" and \"release\"");
  EXPECT_FALSE(InputSchedule::FromFile(dir + "/gyre_no_such_schedule.json", &error));
  EXPECT_EQ(error, "cannot read " + dir + "/gyre_no_such_schedule.json");
  std::remove(good.c_str());
  std::remove(bad.c_str());
}

TEST(InputScheduleTest, RejectsMalformedSchedulesWithAReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"[{\"frame\": 1, \"press\": ", "not valid JSON"},
      {"{\"frame\": 1}", "an input schedule is a JSON array"},
      {"{\"inputs\": 5}", "an input schedule is a JSON array"},
      {"[3]", "entry 0: not an object"},
      {"[{\"press\": \"Fire1\"}]", "entry 0: \"frame\" must be a non-negative integer"},
      {"[{\"frame\": -1, \"press\": \"Fire1\"}]", "entry 0: \"frame\" must be a non-negative integer"},
      {"[{\"frame\": 1.5, \"press\": \"Fire1\"}]", "entry 0: \"frame\" must be a non-negative integer"},
      {"[{\"frame\": 1, \"press\": \"A\"}, {\"frame\": 2}]", "entry 1: needs exactly one of \"press\" and \"release\""},
      {"[{\"frame\": 1, \"press\": \"A\", \"release\": \"A\"}]", "entry 0: needs exactly one of \"press\" and \"release\""},
      {"[{\"frame\": 1, \"press\": 7}]", "entry 0: the button name must be a non-empty string"},
      {"[{\"frame\": 1, \"press\": \"\"}]", "entry 0: the button name must be a non-empty string"},
      {"[{\"frame\": 1, \"press\": \"surface\", \"x\": 3}]", "entry 0: \"x\" and \"y\" go together"},
      {"[{\"frame\": 1, \"press\": \"surface\", \"x\": 3, \"y\": \"4\"}]", "entry 0: \"x\" and \"y\" must be numbers"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InputSchedule::FromJson(c.json, &error)) << c.json;
    EXPECT_EQ(error, c.reason) << c.json;
  }
}

}  // namespace
}  // namespace gyre
