#pragma once
// Reads the build settings from JSON files in layers: the shipped content/settings.json, then the
// user's <config folder>/settings.json, then the --settings FILE. A later file overrides the keys
// it holds (one page of "webPages" or one button of "input" at a time). A malformed file, or a
// value of the wrong kind, logs an error naming the file and key and keeps the earlier value.
// Values are never logged: some are secrets.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings.h"

namespace gyre {

struct SettingsFiles {
  /// The settings shipped with the game; an error is logged when it cannot be read.
  std::filesystem::path shipped;
  /// The user's settings; optional (a missing file is not an error). Empty: none.
  std::filesystem::path user;
  /// The file named on the command line; an error is logged when it cannot be read. Empty: none.
  std::filesystem::path explicitFile;

  /// contentDir/settings.json, configDir/settings.json, and `settingsOption` (--settings, may be empty).
  static SettingsFiles Default(const std::filesystem::path& contentDir, const std::filesystem::path& configDir,
                               const std::filesystem::path& settingsOption = {});
};

/// One problem of a settings file: the key ("input.Fire1"; empty for the file as a whole) and why.
struct SettingsProblem {
  std::string path;
  std::string reason;
};

/// Every problem of one settings file (unreadable, malformed, a bad or unknown key), without
/// logging; values are never quoted.
std::vector<SettingsProblem> CheckSettingsFile(const std::filesystem::path& file);

/// The settings of every layer of `files`, starting from the defaults of `Settings`.
Settings LoadSettings(const SettingsFiles& files);

/// Applies one JSON document on top of `settings`; `source` names it in log lines. False when the
/// document is malformed as a whole (nothing applied); a bad value skips only its own key.
bool ApplySettingsJson(Settings& settings, std::string_view json, std::string_view source);

}  // namespace gyre
