#pragma once
// Where the game keeps the player's data (saves) and configuration (user settings), following the
// XDG base directory rules: $XDG_DATA_HOME/gyre/ (else ~/.local/share/gyre/),
// $XDG_CONFIG_HOME/gyre/ (else ~/.config/gyre/) and, for what the game records about itself (the
// analytics log), $XDG_STATE_HOME/gyre/ (else ~/.local/state/gyre/). `--data-dir DIR` replaces the
// data folder.
#include <filesystem>
#include <string>

namespace gyre {

/// The environment values the folders depend on; empty means unset.
struct XdgEnvironment {
  std::string home;
  std::string xdgDataHome;
  std::string xdgConfigHome;
  std::string xdgStateHome;
  /// Reads HOME (falling back to the password database), XDG_DATA_HOME, XDG_CONFIG_HOME and
  /// XDG_STATE_HOME.
  static XdgEnvironment FromProcess();
};

struct DataPaths {
  /// Folder of the persistent store (prefs.sqlite3).
  std::filesystem::path dataDir;
  /// Folder of the user's settings.json.
  std::filesystem::path configDir;
  /// Folder of the game's own records (the analytics log).
  std::filesystem::path stateDir;

  /// Resolves both folders; a non-empty `dataDirOverride` (--data-dir) is used as the data folder.
  /// Relative XDG values are ignored, as the XDG rules require. Nothing is created here.
  static DataPaths Resolve(const XdgEnvironment& env, const std::filesystem::path& dataDirOverride = {});
};

/// Creates `dir` and its parents when missing. False (and an error logged) when that fails or a
/// non-folder is in the way.
bool EnsureDirectory(const std::filesystem::path& dir);

}  // namespace gyre
