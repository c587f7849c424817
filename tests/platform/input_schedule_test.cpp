/*
 * Checks input schedules: lists of presses and releases tied to frame numbers, read from JSON or
 * built in code. FromJson validates each entry, sorts by frame and returns nothing plus a reason
 * when one entry is bad; FromFile adds the limits on the file and puts its path in the message.
 * Whether a button name exists is a separate question, asked through CheckButtons after parsing.
 * Callers can also mix in entries of their own kind by passing a key and a reader.
 */
#include "platform/input/input_schedule.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/file_read.h"

namespace gyre {
namespace {

// The sort has to be stable: the release and the surface press share frame 20 and must stay in
// written order, while the press at 12 moves ahead of both.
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

// Entries are added as frames 3, 9, 5, 6. Parsing returns them in frame order, so the comparison
// holds only if a schedule built in code is kept in that order too.
TEST(InputScheduleTest, JsonRoundTrip) {
  InputSchedule s;
  s.Press(3, "Fire1");
  s.Release(9, "Fire1");
  s.Add({5, true, std::string(kPressSurface), Vec2{10, 20}});
  // A surface entry without a position must come back without one, not as 0, 0.
  s.Add({6, false, std::string(kPressSurface), std::nullopt});
  auto back = InputSchedule::FromJson(s.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->entries(), s.entries());
  EXPECT_EQ(back->ToJson(), s.ToJson());
  EXPECT_EQ(InputSchedule().ToJson(), "[]");
}

// Other members of the object, here "level", are passed over, so a larger record can hold its
// schedule under "inputs".
TEST(InputScheduleTest, AcceptsAnObjectHoldingTheInputs) {
  auto s = InputSchedule::FromJson(R"({"level": 3, "inputs": [{"frame": 4, "press": "Fire1"}]})");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->entries(), (std::vector<ScheduledInput>{{4, true, "Fire1", std::nullopt}}));
}

// An entry error is prefixed with the path, while a file that can't be read gives "cannot read",
// the path and the cause.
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
  EXPECT_EQ(error, "cannot read " + dir + "/gyre_no_such_schedule.json: no such file");
  std::remove(good.c_str());
  std::remove(bad.c_str());
}

TEST(InputScheduleTest, ReadsOnlyRegularFilesOfBoundedSize) {
  const std::string big = ::testing::TempDir() + "/gyre_schedule_big.json";
  {
    std::ofstream out(big, std::ios::binary);
    out << "[";
    // Spaces between brackets are valid JSON, so this file of two bytes over the limit can be
    // refused for its size alone.
    out << std::string(kMaxScheduleFileBytes, ' ');
    out << "]";
  }
  struct Case {
    std::string path;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"/dev/zero", "not a regular file"},
      {::testing::TempDir(), "a folder, not a file"},
      {big, "too large"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InputSchedule::FromFile(c.path, &error)) << c.path;
    // Looks for part of the message, because the full text also holds the path and, for the large
    // file, may hold sizes.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::remove(big.c_str());
}

// Plain names must match a known one exactly, so "fire1" is refused although "Fire1" is known.
// Names starting with "pad:" are checked as controller buttons instead, in any case and without
// being in the list.
TEST(InputScheduleTest, UnknownButtonNamesAreRefusedWithTheKnownOnesAndControllerButtonsPass) {
  const std::vector<std::string> known = {"Fire1", "Cancel", std::string(kPressSurface)};
  struct Case {
    const char* json;
    bool ok;
  };
  for (const Case& c : {Case{R"([{"frame": 1, "press": "Fire1"}, {"frame": 2, "press": "surface"}])", true},
                        Case{R"([{"frame": 1, "press": "Jump"}])", false},
                        Case{R"([{"frame": 1, "press": "Fire1"}, {"frame": 3, "release": "fire1"}])", false},
                        Case{R"([{"frame": 1, "press": "pad:A"}, {"frame": 3, "release": "pad:dpadleft"}])", true},
                        Case{R"([{"frame": 1, "press": "pad:Z"}])", false},
                        Case{R"([{"frame": 1, "press": "pad:"}])", false}}) {
    auto s = InputSchedule::FromJson(c.json);
    // Parsing accepts every one of these, even the unknown names; only the check below refuses
    // them.
    ASSERT_TRUE(s) << c.json;
    std::string error;
    EXPECT_EQ(s->CheckButtons(known, &error), c.ok) << c.json;
    if (!c.ok) {
      // The message lists the known names in the order given and then the controller buttons, so
      // the author of a schedule can correct it from the text alone.
      EXPECT_NE(error.find("unknown button"), std::string::npos) << error;
      EXPECT_NE(error.find("Fire1, Cancel, surface"), std::string::npos) << error;
      EXPECT_NE(error.find("controller buttons: pad:a|b|x|y|"), std::string::npos) << error;
    }
  }
}

TEST(InputScheduleTest, AReversedLongScheduleIsSortedOnceInFrameOrder) {
  // 200,000 entries in falling frame order: inserting one by one would move every entry each time.
  constexpr int kCount = 200000;
  std::string json = "[";
  // Halving i puts two entries on most frames: 199999 and 199998 both give 99999, the odd one a
  // press and the even one a release. The press comes first in the file, which the loop below
  // relies on.
  for (int i = kCount; i > 0; --i)
    json += R"({"frame": )" + std::to_string(i / 2) + (i % 2 ? R"(, "press": "A"})" : R"(, "release": "A"})") +
            (i > 1 ? "," : "");
  json += "]";
  auto s = InputSchedule::FromJson(json);
  ASSERT_TRUE(s);
  ASSERT_EQ(s->entries().size(), static_cast<size_t>(kCount));
  for (size_t i = 1; i < s->entries().size(); ++i) {
    // Asserts rather than expects, so a broken sort stops at the first bad pair instead of
    // printing up to 200,000 failures.
    ASSERT_LE(s->entries()[i - 1].frame, s->entries()[i].frame) << i;
    // Within a frame the file's order holds: the press (odd i) was written before the release.
    if (s->entries()[i - 1].frame == s->entries()[i].frame) {
      ASSERT_TRUE(s->entries()[i - 1].press) << i;
    }
  }
}

// One bad entry refuses the whole schedule, and the reason gives its index counted from 0: the
// second entry of the list with a bare frame is "entry 1". Numbers too large for a double and
// bytes that are not UTF-8 already fail in the JSON parser, so they get "not valid JSON" and no
// index. 1e300 does parse, and is stopped by the range check on positions instead.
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
      {"[{\"frame\": 1, \"press\": \"surface\", \"x\": 1e300, \"y\": 4}]",
       "entry 0: \"x\" and \"y\" must be window pixels (within 1048576)"},
      {"[{\"frame\": 1e400, \"press\": \"Fire1\"}]", "not valid JSON"},
      {"[{\"frame\": 1, \"press\": \"Fire\xff\"}]", "not valid JSON"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InputSchedule::FromJson(c.json, &error)) << c.json;
    // Compares the full text, so rewording a message in the parser means changing it here.
    EXPECT_EQ(error, c.reason) << c.json;
  }
}

}  // namespace
}  // namespace gyre

namespace gyre {
namespace {

// Entries holding the key "click" go to the reader and stay out of the schedule, so of three
// entries one is left. The reader gets the position in the file, not a count of its own entries.
TEST(InputScheduleTest, EntriesOfTheCallersKindGoToItsReaderAndKeepTheFilesNumbering) {
  std::vector<std::size_t> seen;
  auto reader = [&seen](const nlohmann::json& entry, std::size_t i, std::string* error) {
    seen.push_back(i);
    // at() throws when the key is missing, so the reader depends on being handed only entries that
    // have "click".
    if (entry.at("click") == "") {
      // The first parse below passes no error string, so the pointer has to be checked before
      // writing.
      if (error) *error = "entry " + std::to_string(i) + ": empty";
      return false;
    }
    return true;
  };
  auto s = InputSchedule::FromJson(
      R"([{"frame": 1, "click": "PlayBtn"}, {"frame": 2, "press": "Fire1"}, {"frame": 3, "click": "Quit"}])", nullptr,
      "click", reader);
  ASSERT_TRUE(s);
  // The press at position 1 never reaches the reader, yet it still counts in the numbering.
  EXPECT_EQ(seen, (std::vector<std::size_t>{0, 2}));
  ASSERT_EQ(s->entries().size(), 1u);
  EXPECT_EQ(s->entries()[0].frame, 2);

  std::string error;
  // The misspelled "releas" belongs to neither kind; it has to be refused, or a typing slip would
  // silently drop an input.
  EXPECT_FALSE(InputSchedule::FromJson(R"([{"frame": 1, "press": "Fire1"}, {"frame": 2, "releas": "Fire1"}])", &error,
                                       "click", reader));
  EXPECT_NE(error.find("entry 1"), std::string::npos) << error;
  EXPECT_FALSE(InputSchedule::FromJson(R"([{"frame": 1, "press": "Fire1"}, {"frame": 2, "click": ""}])", &error,
                                       "click", reader));
  // The reader's own text comes back unchanged, with nothing added, so the reader must include the
  // entry number itself.
  EXPECT_EQ(error, "entry 1: empty");
}

}  // namespace
}  // namespace gyre
