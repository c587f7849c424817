#pragma once
// Physical inputs (keys, mouse buttons, controller buttons) and the mapping of named virtual
// buttons onto them.
//
// Default mapping (what a player expects; each entry can be replaced from the settings file's
// "inputButtons", e.g. {"Fire1": ["key:Space", "mouse:left", "pad:a"]}):
//   Fire1         Space, Enter, keypad Enter, left mouse button, controller A
//   Fire2         Backspace, right mouse button
//   Fire3         Left Shift, middle mouse button
//   Cancel        Escape, controller Back
//   JoyB          controller B
//   JoyX          controller X
//   JoyStart      controller Start
//   RestartLevel  R, controller Y
// Axes (fixed): "Horizontal" Left/Right arrows, A/D, controller D-pad and left stick;
//               "Vertical"   Down/Up arrows, S/W, controller D-pad and left stick (up positive).
// Input names in settings: "key:<Key name>" (Space, Return, Escape, UpArrow, A…Z, Alpha0…Alpha9,
// …), "mouse:left|middle|right", "pad:a|b|x|y|back|guide|start|leftstick|rightstick|
// leftshoulder|rightshoulder|dpadup|dpaddown|dpadleft|dpadright".
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gyre {

enum class Key {
  Unknown,
  Space, Return, KeypadEnter, Escape, Backspace, Tab,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Count
};

enum class MouseButton { Left, Middle, Right, Count };

/// Controller buttons in the game-controller layout (Xbox naming).
enum class PadButton {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight, Count
};

/// One physical input.
struct PhysicalInput {
  enum class Kind { Key, Mouse, Pad } kind = Kind::Key;
  int code = 0;  ///< a Key, MouseButton or PadButton value, by `kind`
  bool operator==(const PhysicalInput&) const = default;
};

/// The name of a key as settings spell it ("Space", "UpArrow", "K"); "Unknown" for none.
std::string_view KeyName(Key key);
/// The controller buttons' names after "pad:", joined by "|": "a|b|x|…|dpadright".
std::string PadButtonNames();
/// Parses "key:Space", "mouse:left", "pad:start" (case-insensitive after the colon).
std::optional<PhysicalInput> ParsePhysicalInput(std::string_view text);

class InputMap {
 public:
  /// The virtual buttons every game build knows, in a fixed order.
  static const std::vector<std::string>& ButtonNames();
  /// The default mapping above.
  static InputMap Defaults();
  /// The defaults with each button named in `overrides` bound to exactly its list instead;
  /// an unreadable input name is logged as a warning and skipped.
  static InputMap FromSettings(const std::map<std::string, std::vector<std::string>>& overrides);

  /// The inputs bound to `button` (empty for an unknown button).
  const std::vector<PhysicalInput>& InputsOf(std::string_view button) const;
  /// Every mapped button, with its inputs.
  const std::map<std::string, std::vector<PhysicalInput>, std::less<>>& buttons() const { return buttons_; }
  void Bind(std::string button, std::vector<PhysicalInput> inputs);

 private:
  std::map<std::string, std::vector<PhysicalInput>, std::less<>> buttons_;
};

}  // namespace gyre
