/*
 * Maps named game buttons to lists of physical inputs on keyboard, mouse and pad. Defaults builds
 * the standard map, and FromSettings lays the user's overrides on it after ParsePhysicalInput has
 * turned each "kind:name" text into a kind and a code. The name tables link text to enum values
 * purely by position, so both must keep the same order.
 */
#include "platform/input/input_map.h"

#include <array>
#include <cctype>

#include "platform/log.h"

namespace gyre {
namespace {

// Indexed by Key, so a key added to the enum needs its name at the same position. Too many names
// fail to compile, but too few leave empty strings at the end.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames = {
    "Unknown", "Space", "Return", "KeypadEnter", "Escape", "Backspace", "Tab",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};

constexpr std::array<std::string_view, static_cast<size_t>(MouseButton::Count)> kMouseNames = {
    "left", "middle", "right"};

constexpr std::array<std::string_view, static_cast<size_t>(PadButton::Count)> kPadNames = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
    "rightshoulder", "dpadup", "dpaddown", "dpadleft", "dpadright"};

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Returns the position of the name, which is also its enum value; the search starts at first, so
// earlier entries cannot be found.
template <size_t N>
std::optional<int> IndexOf(const std::array<std::string_view, N>& names, std::string_view name, size_t first = 0) {
  for (size_t i = first; i < N; ++i)
    if (EqualsNoCase(names[i], name)) return static_cast<int>(i);
  return std::nullopt;
}

PhysicalInput KeyInput(Key k) { return {PhysicalInput::Kind::Key, static_cast<int>(k)}; }
PhysicalInput MouseInput(MouseButton b) { return {PhysicalInput::Kind::Mouse, static_cast<int>(b)}; }
PhysicalInput PadInput(PadButton b) { return {PhysicalInput::Kind::Pad, static_cast<int>(b)}; }

}  // namespace

std::string_view KeyName(Key key) {
  const auto i = static_cast<size_t>(key);
  // A value outside the table reads as "Unknown" instead of running past the array.
  return i < kKeyNames.size() ? kKeyNames[i] : kKeyNames[0];
}

std::string PadButtonNames() {
  std::string out;
  // The separator goes before every name but the first, giving "a|b|x|y" and so on.
  for (std::string_view name : kPadNames) out += (out.empty() ? "" : "|") + std::string(name);
  return out;
}

std::optional<PhysicalInput> ParsePhysicalInput(std::string_view text) {
  // Only the name ignores case: "key:space" yields Kind::Key with code 1, while "Key:space"
  // matches no kind and gives nullopt.
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view kind = text.substr(0, colon), name = text.substr(colon + 1);
  std::optional<int> code;
  if (kind == "key") {
    // Starts at 1 to skip "Unknown", so that placeholder cannot be bound.
    if ((code = IndexOf(kKeyNames, name, 1))) return PhysicalInput{PhysicalInput::Kind::Key, *code};
  } else if (kind == "mouse") {
    if ((code = IndexOf(kMouseNames, name))) return PhysicalInput{PhysicalInput::Kind::Mouse, *code};
  } else if (kind == "pad") {
    if ((code = IndexOf(kPadNames, name))) return PhysicalInput{PhysicalInput::Kind::Pad, *code};
  }
  return std::nullopt;
}

const std::vector<std::string>& InputMap::ButtonNames() {
  static const std::vector<std::string> kNames = {"Fire1", "Fire2",    "Fire3",   "Cancel",
                                                  "JoyB",  "JoyX",     "JoyStart", "RestartLevel"};
  return kNames;
}

InputMap InputMap::Defaults() {
  InputMap m;
  m.Bind("Fire1", {KeyInput(Key::Space), KeyInput(Key::Return), KeyInput(Key::KeypadEnter),
                   MouseInput(MouseButton::Left), PadInput(PadButton::A)});
  // Not Left Alt: a bare modifier is pressed on the way to a window shortcut (Alt+Enter).
  m.Bind("Fire2", {KeyInput(Key::Backspace), MouseInput(MouseButton::Right)});
  m.Bind("Fire3", {KeyInput(Key::LeftShift), MouseInput(MouseButton::Middle)});
  m.Bind("Cancel", {KeyInput(Key::Escape), PadInput(PadButton::Back)});
  m.Bind("JoyB", {PadInput(PadButton::B)});
  m.Bind("JoyX", {PadInput(PadButton::X)});
  m.Bind("JoyStart", {PadInput(PadButton::Start)});
  m.Bind("RestartLevel", {KeyInput(Key::R), PadInput(PadButton::Y)});
  return m;
}

InputMap InputMap::FromSettings(const std::map<std::string, std::vector<std::string>>& overrides) {
  InputMap m = Defaults();
  for (const auto& [button, names] : overrides) {
    std::vector<PhysicalInput> inputs;
    for (const std::string& name : names) {
      if (auto in = ParsePhysicalInput(name)) inputs.push_back(*in);
      else Log::Warning("Input mapping: unknown input \"" + name + "\" for button \"" + button + "\" ignored");
    }
    // Replaces the button's whole list and does not add to it: binding Fire1 to "key:z" alone
    // drops Space, Return, the mouse and the pad. If no name was recognised, the button ends up
    // with no inputs. Buttons absent from the overrides keep their defaults, and a name outside
    // ButtonNames is stored as well.
    m.Bind(button, std::move(inputs));
  }
  return m;
}

const std::vector<PhysicalInput>& InputMap::InputsOf(std::string_view button) const {
  // Static, so the reference returned for an unknown button stays valid after the call.
  static const std::vector<PhysicalInput> kNone;
  auto it = buttons_.find(button);
  return it == buttons_.end() ? kNone : it->second;
}

void InputMap::Bind(std::string button, std::vector<PhysicalInput> inputs) {
  buttons_[std::move(button)] = std::move(inputs);
}

}  // namespace gyre
