#include "platform/input/input_map.h"

#include <gtest/gtest.h>

#include "platform/log.h"

namespace gyre {
namespace {

using Kind = PhysicalInput::Kind;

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
  for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
    const auto key = static_cast<Key>(k);
    EXPECT_EQ(ParsePhysicalInput("key:" + std::string(KeyName(key))), (PhysicalInput{Kind::Key, k}));
  }
}

TEST(InputMapTest, DefaultsBindEveryNamedButtonAsPlayersExpect) {
  const InputMap m = InputMap::Defaults();
  for (const std::string& b : InputMap::ButtonNames()) EXPECT_FALSE(m.InputsOf(b).empty()) << b;
  auto bound = [&](const char* button, const char* input) {
    const auto& in = m.InputsOf(button);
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

TEST(InputMapTest, SettingsReplaceOnlyTheButtonsTheyNameAndSkipBadInputs) {
  LogCapture log;
  const InputMap m = InputMap::FromSettings({{"Fire1", {"key:K", "key:Nope"}}, {"Jump", {"key:J"}}});
  EXPECT_EQ(m.InputsOf("Fire1"), (std::vector<PhysicalInput>{*ParsePhysicalInput("key:K")}));
  EXPECT_EQ(m.InputsOf("Jump"), (std::vector<PhysicalInput>{*ParsePhysicalInput("key:J")}));
  EXPECT_EQ(m.InputsOf("RestartLevel"), InputMap::Defaults().InputsOf("RestartLevel"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Input mapping: unknown input \"key:Nope\" for button \"Fire1\" ignored"));
}

}  // namespace
}  // namespace gyre
