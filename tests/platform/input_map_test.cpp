/*
 * Checks how input names become physical inputs, which inputs each button has by default, and how
 * settings change that. Names of the form "kind:name" go through ParsePhysicalInput, and an
 * InputMap lists the parsed inputs for each button. The tests use the same parser to build their
 * expected values. One test also reads the project's README and compares its table with the
 * default map, so changing a default binding means changing that table too.
 */
#include "platform/input/input_map.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "platform/log.h"

namespace gyre {
namespace {

using Kind = PhysicalInput::Kind;

// Names match in any case, as "key:uparrow" and "mouse:Right" show. A missing prefix, an unknown
// prefix, an empty name and "key:Unknown" all give no value.
TEST(InputMapTest, ParsesPhysicalInputNames) {
  struct Case {
    const char* text;
    std::optional<PhysicalInput> expected;
  };
  const std::vector<Case> cases = {
      {"key:Space", PhysicalInput{Kind::Key, static_cast<int>(Key::Space)}},
      {"key:uparrow", PhysicalInput{Kind::Key, static_cast<int>(Key::UpArrow)}},
      {"key:K", PhysicalInput{Kind::Key, static_cast<int>(Key::K)}},
      {"key:Alpha7", PhysicalInput{Kind::Key, static_cast<int>(Key::Alpha7)}},
      {"mouse:left", PhysicalInput{Kind::Mouse, static_cast<int>(MouseButton::Left)}},
      {"mouse:Right", PhysicalInput{Kind::Mouse, static_cast<int>(MouseButton::Right)}},
      {"pad:a", PhysicalInput{Kind::Pad, static_cast<int>(PadButton::A)}},
      {"pad:start", PhysicalInput{Kind::Pad, static_cast<int>(PadButton::Start)}},
      {"pad:dpadleft", PhysicalInput{Kind::Pad, static_cast<int>(PadButton::DPadLeft)}},
      {"key:Unknown", std::nullopt},
      {"key:", std::nullopt},
      {"Space", std::nullopt},
      {"mouse:side", std::nullopt},
      {"joystick:a", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParsePhysicalInput(c.text), c.expected) << c.text;
}

TEST(InputMapTest, KeyNamesRoundTrip) {
  // Runs from 1 up to, but not including, Count, so a newly added key is covered without touching
  // the test. It fails if the key's name is missing or parses to another key.
  for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
    const auto key = static_cast<Key>(k);
    EXPECT_EQ(ParsePhysicalInput("key:" + std::string(KeyName(key))), (PhysicalInput{Kind::Key, k}));
  }
}

TEST(InputMapTest, DefaultsBindEveryNamedButtonAsPlayersExpect) {
  const InputMap m = InputMap::Defaults();
  // A button added to ButtonNames without a default input fails here.
  for (const std::string& b : InputMap::ButtonNames()) EXPECT_FALSE(m.InputsOf(b).empty()) << b;
  auto bound = [&](const char* button, const char* input) {
    const auto& in = m.InputsOf(button);
    // The parse result is dereferenced unchecked, so the names passed to this helper must be valid
    // ones.
    return std::find(in.begin(), in.end(), *ParsePhysicalInput(input)) != in.end();
  };
  EXPECT_TRUE(bound("Fire1", "key:Space"));
  EXPECT_TRUE(bound("Fire1", "key:Return"));
  EXPECT_TRUE(bound("Fire1", "mouse:left"));
  EXPECT_TRUE(bound("Fire1", "pad:a"));
  EXPECT_TRUE(bound("RestartLevel", "key:R"));
  EXPECT_TRUE(bound("Cancel", "key:Escape"));
  EXPECT_TRUE(bound("JoyStart", "pad:start"));
  EXPECT_TRUE(bound("JoyB", "pad:b"));
  EXPECT_TRUE(bound("JoyX", "pad:x"));
  EXPECT_TRUE(m.InputsOf("NoSuchButton").empty());
}

// A button named in the settings loses its whole default list: Fire1 ends with K alone, without
// Space or the mouse. Buttons not named keep their defaults, and a name outside the defaults, such
// as Jump, is added.
TEST(InputMapTest, SettingsReplaceOnlyTheButtonsTheyNameAndSkipBadInputs) {
  // Must exist before the map is built, because the warning is logged during FromSettings.
  LogCapture log;
  const InputMap m = InputMap::FromSettings({{"Fire1", {"key:K", "key:Nope"}}, {"Jump", {"key:J"}}});
  EXPECT_EQ(m.InputsOf("Fire1"), (std::vector<PhysicalInput>{*ParsePhysicalInput("key:K")}));
  EXPECT_EQ(m.InputsOf("Jump"), (std::vector<PhysicalInput>{*ParsePhysicalInput("key:J")}));
  EXPECT_EQ(m.InputsOf("RestartLevel"), InputMap::Defaults().InputsOf("RestartLevel"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Input mapping: unknown input \"key:Nope\" for button \"Fire1\" ignored"));
}


// How the README's table of the default mapping words each input.
std::string ReadmeWording(const PhysicalInput& in) {
  // Keys missing here read as "key " followed by their KeyName, so an entry is needed only where
  // the README words a key differently.
  static const std::map<Key, std::string> keys = {{Key::Space, "Space"},     {Key::Return, "Enter"},
                                                  {Key::KeypadEnter, "keypad Enter"}, {Key::Backspace, "Backspace"},
                                                  {Key::LeftShift, "Left Shift"},     {Key::Escape, "Escape"},
                                                  {Key::LeftAlt, "Left Alt"},         {Key::R, "R"}};
  // Indexed directly by the input's code, so the order here has to follow the button numbering.
  static const char* const mouse[] = {"left mouse button", "middle mouse button", "right mouse button"};
  static const char* const pad[] = {"A", "B", "X", "Y", "Back", "Guide", "Start"};
  switch (in.kind) {
    case Kind::Key: {
      auto it = keys.find(static_cast<Key>(in.code));
      return it == keys.end() ? "key " + std::string(KeyName(static_cast<Key>(in.code))) : it->second;
    }
    case Kind::Mouse: return mouse[in.code];
    // Codes from 7 up share one text, so two such inputs on a button would merge into one entry of
    // the expected set.
    case Kind::Pad: return in.code < 7 ? std::string("controller ") + pad[in.code] : "controller button";
  }
  return "";
}

// Strips spaces only, not tabs. For " Fire1 " the first and last other characters are at 1 and 5,
// giving 5 characters from 1; a string of nothing but spaces gives "".
std::string Trim(std::string s) {
  const auto b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// Compares sets, so the order of inputs within a README cell is free, but a missing, extra or
// differently worded one fails.
TEST(InputMapTest, TheReadmeTableNamesTheDefaultMapping) {
  std::ifstream readme(std::string(GYRE_CONTENT_DIR) + "/../README.md");
  ASSERT_TRUE(readme) << "README.md next to content/";
  std::map<std::string, std::set<std::string>> table;  // button → inputs as the README words them
  std::string line;
  bool inTable = false;
  while (std::getline(readme, line)) {
    // rfind with position 0 tests how the line starts. The header row turns reading on, the "|---"
    // row is skipped, and the first line not starting with a bar ends the table.
    if (line.rfind("| Button | Inputs |", 0) == 0) inTable = true;
    else if (inTable && line.rfind("|", 0) != 0) break;
    else if (inTable && line.rfind("|---", 0) != 0) {
      // For "| Fire1 | Space, Enter |" the second bar is at 8 and the last at 23, so the button
      // cell is the 7 characters from 1 and the inputs are the 14 from 9.
      const auto bar = line.find('|', 1);
      std::string button = Trim(line.substr(1, bar - 1));
      // Keeps the first word only, so a row may add a remark after the button's name.
      button = button.substr(0, button.find(' '));
      std::stringstream cells(line.substr(bar + 1, line.rfind('|') - bar - 1));
      for (std::string item; std::getline(cells, item, ',');) {
        item = Trim(item);
        // Drops a trailing touch remark such as " / tap", which has no counterpart in the map.
        if (auto tap = item.find(" / tap"); tap != std::string::npos) item.erase(tap);
        table[button].insert(item);
      }
    }
  }
  const InputMap defaults = InputMap::Defaults();
  for (const std::string& button : InputMap::ButtonNames()) {
    SCOPED_TRACE(button);
    std::set<std::string> expected;
    for (const PhysicalInput& in : defaults.InputsOf(button)) expected.insert(ReadmeWording(in));
    // A button without a row gets an empty set here, which differs from its inputs and so fails.
    EXPECT_EQ(table[button], expected);
  }
}

TEST(InputMapTest, NoDefaultIsABareAltKey) {
  // Alt is pressed on the way to a window shortcut (Alt+Enter): as a button it would act first.
  const InputMap defaults = InputMap::Defaults();
  // Compares kind and code together, since a mouse or controller code may have the same number as
  // a key.
  for (const std::string& button : InputMap::ButtonNames())
    for (const PhysicalInput& in : defaults.InputsOf(button))
      for (Key alt : {Key::LeftAlt, Key::RightAlt})
        EXPECT_FALSE(in == (PhysicalInput{Kind::Key, static_cast<int>(alt)})) << button;
}

}  // namespace
}  // namespace gyre
