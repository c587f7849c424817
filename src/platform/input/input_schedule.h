#pragma once
// Scripted input for headless runs, tests, replays and the autoplayer: on a given frame, press or
// release a named virtual button or the press surface (the primary pointer button: it acts as a
// left click, so it also drives whatever "mouse:left" is bound to).
//
// JSON form: [{"frame": 12, "press": "Fire1"}, {"frame": 20, "release": "Fire1"},
//             {"frame": 30, "press": "surface", "x": 400, "y": 300}]
// ("x"/"y" optional: pointer position in window pixels for surface entries). A button may also
// be a key or a controller button by its settings name, "key:DownArrow" or "pad:a" (any case after
// the colon), which presses that key or controller button itself. A document may also be an
// object holding that array under "inputs" (the form the autoplayer prints).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math.h"

namespace gyre {

/// The name a schedule uses for the press surface.
inline constexpr std::string_view kPressSurface = "surface";

struct ScheduledInput {
  long long frame = 0;   ///< frame number (see InputSystem::SetSchedule for the origin)
  bool press = true;     ///< press, or release
  std::string button;    ///< a virtual button name, or kPressSurface
  std::optional<Vec2> pointer;  ///< pointer position in window pixels (surface entries only)
  bool operator==(const ScheduledInput&) const = default;
};

class InputSchedule {
 public:
  /// Adds an entry; entries of one frame apply in the order added.
  void Add(ScheduledInput entry);
  void Press(long long frame, std::string button) { Add({frame, true, std::move(button), {}}); }
  void Release(long long frame, std::string button) { Add({frame, false, std::move(button), {}}); }
  /// Entries sorted by frame (stable).
  const std::vector<ScheduledInput>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

  /// Parses the JSON form; on malformed input returns none and sets `error` to a readable reason.
  static std::optional<InputSchedule> FromJson(std::string_view json, std::string* error = nullptr);
  /// Reads an entry of a caller's own kind; false (with `error`) rejects the whole schedule.
  using OtherEntryReader = std::function<bool(const nlohmann::json& entry, std::size_t index, std::string* error)>;
  /// As FromJson, but each entry object holding `otherKey` goes to `readOther` instead, so a
  /// caller's entries (a click by element name) share the file, its checks and its numbering.
  static std::optional<InputSchedule> FromJson(std::string_view json, std::string* error, std::string_view otherKey,
                                               const OtherEntryReader& readOther);
  /// Reads a file holding the JSON form; on failure returns none and sets `error`.
  static std::optional<InputSchedule> FromFile(const std::string& path, std::string* error = nullptr);
  /// True when every entry names one of `known` (names are case-sensitive) or a controller button
  /// ("pad:a", …); otherwise false with the first unknown name, its entry and the known names in
  /// `error`.
  bool CheckButtons(const std::vector<std::string>& known, std::string* error = nullptr) const;
  /// The JSON form (compact, one array), readable by FromJson.
  std::string ToJson() const;

 private:
  std::vector<ScheduledInput> entries_;
};

}  // namespace gyre
