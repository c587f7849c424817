#pragma once
// What a subcommand starts from: the global options, and the context that builds
// settings → store → content → engine in that order. A new subcommand is one file
// (src/app/<name>_command.cpp defining `Command Add<Name>Command(CLI::App&, const GlobalOptions&)`)
// plus one line in main.cpp.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/store.h"

namespace CLI {
class App;
}

namespace gyre {

class JsonContentLibrary;

/// Options accepted before or after any subcommand.
struct GlobalOptions {
  /// --data-dir: replaces the data folder (saves). Empty: the XDG data folder.
  std::string dataDir;
  /// --settings: a settings file applied over the shipped and user settings. Empty: none.
  std::string settingsFile;
  /// --content: the content folder (scenes, templates, index). Empty: the shipped content/.
  std::string contentDir;
  /// --headless: no window, no audio device.
  bool headless = false;
};

/// A subcommand: its CLI11 node, and what runs when it was chosen (returns the exit code).
struct Command {
  CLI::App* app = nullptr;
  std::function<int()> run;
};

enum class StoreChoice {
  /// prefs.sqlite3 in the data folder.
  Persistent,
  /// An in-memory store unless --data-dir was given (headless runs leave no trace).
  MemoryUnlessDataDir,
};

struct AppContextOptions {
  StoreChoice store = StoreChoice::Persistent;
  /// Drive the engine from a manual real clock (virtual time: StepHeadless advances it).
  bool manualClock = false;
};

class AppContext {
 public:
  /// Builds everything for one subcommand. Problems are logged; the context is always usable.
  AppContext(const GlobalOptions& globals, AppContextOptions options);
  ~AppContext();
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  /// The content folder in use.
  const std::filesystem::path& contentDir() const { return contentDir_; }
  const Settings& settings() const { return settings_; }
  KeyValueStore& store() { return *store_; }
  const ComponentRegistry& registry() const { return registry_; }
  JsonContentLibrary& content() { return *content_; }
  Engine& engine() { return *engine_; }
  /// The manual clock when `manualClock` was asked for, else nullptr.
  ManualRealClock* manualClock() { return manualClock_.get(); }
  /// Adds the systems a run without window or sound device uses, in frame-phase order: input
  /// (fed by schedules), physics, silent audio and the UI. Call before loading a scene.
  void AddHeadlessSystems();
  /// The engine's analytics log ($XDG_STATE_HOME/gyre/analytics.jsonl), written unless the
  /// analyticsEnabled setting is false.
  void AddAnalyticsLog();
  /// The HTTP client through which the analytics uploader posts.
  void AddHttpClient();

 private:
  std::filesystem::path contentDir_;
  std::filesystem::path stateDir_;
  Settings settings_;
  std::unique_ptr<KeyValueStore> store_;
  ComponentRegistry registry_;
  std::unique_ptr<JsonContentLibrary> content_;
  std::unique_ptr<ManualRealClock> manualClock_;
  std::unique_ptr<Engine> engine_;
};

/// Start-up check for every subcommand that touches saves: the settings' encryption key must
/// decode to 24 bytes, or stored values would be written that nothing can read back. False with a
/// reason in `error` (which never holds the key).
bool CheckSaveSettings(const GlobalOptions& globals, std::string& error);

/// The shipped content folder, or `globals.contentDir` when given.
std::filesystem::path ContentDirFor(const GlobalOptions& globals);

/// Adds the systems of a run without window or sound device, in frame-phase order: input (fed by
/// schedules), physics, silent audio and the UI. Call before loading a scene.
void AddHeadlessSystems(Engine& engine, const Settings& settings);

/// Every component type content may name: the platform's and the game's.
void RegisterAllComponents(ComponentRegistry& registry);

}  // namespace gyre
