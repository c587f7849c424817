#pragma once
// What a subcommand starts from: the global options, and the context that builds
// settings → store → content → engine in that order. A new subcommand is one file
// (src/app/<name>_command.cpp defining `Command Add<Name>Command(CLI::App&, const GlobalOptions&)`)
// plus one line in main.cpp.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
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

class DataFolderLock;
class JsonContentLibrary;
class SqliteStore;

/// Start-up cannot go on (another Gyre owns the data folder, the save was encrypted with another
/// key): `gyre` prints the message and exits non-zero, having written nothing.
class StartUpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What one run of `gyre` shares between start-up, the subcommand and the exit code.
struct RunState {
  /// The settings, read once (so a settings problem is reported once).
  std::optional<Settings> settings;
  /// Writes to the save that could not be kept when a context closed its store.
  size_t lostWrites = 0;
};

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
  /// Shared by every copy of these options.
  std::shared_ptr<RunState> run = std::make_shared<RunState>();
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
  /// How long the last writes are retried at exit when they cannot be saved.
  double finalSaveRetrySeconds = 2.0;
};

/// A UTC clock that starts at 2026-01-01T00:00:00Z and runs with a manual real clock.
class VirtualUtcClock final : public UtcClock {
 public:
  explicit VirtualUtcClock(const ManualRealClock& real) : real_(real) {}
  std::int64_t NowUnixMillis() const override { return NowUnixNanos() / 1'000'000; }
  std::int64_t NowUnixNanos() const override {
    return kStartUnixMillis * 1'000'000 + std::llround(real_.Now() * 1e9);
  }

 private:
  static constexpr std::int64_t kStartUnixMillis = 1767225600000;
  const ManualRealClock& real_;
};

class AppContext {
 public:
  /// Builds everything for one subcommand. Problems are logged and the context is usable, but for
  /// a persistent store that must not be touched: then StartUpError is thrown (another process
  /// holds the data folder, or the stored values do not decrypt with the settings' key).
  AppContext(const GlobalOptions& globals, AppContextOptions options);
  /// Shuts the engine down and closes the store; writes it could not save are added to
  /// `globals.run->lostWrites`.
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
  void OpenDurableStore(const std::filesystem::path& dataDir);

  std::filesystem::path contentDir_;
  std::shared_ptr<RunState> run_;
  double finalSaveRetrySeconds_;
  std::filesystem::path stateDir_;
  Settings settings_;
  std::unique_ptr<DataFolderLock> lock_;
  std::unique_ptr<KeyValueStore> store_;
  SqliteStore* durable_ = nullptr;
  ComponentRegistry registry_;
  std::unique_ptr<JsonContentLibrary> content_;
  std::unique_ptr<ManualRealClock> manualClock_;
  std::unique_ptr<UtcClock> virtualUtc_;
  std::unique_ptr<Engine> engine_;
};

/// Start-up check for every subcommand that touches saves: the settings' encryption key must
/// decode to 24 bytes, or stored values would be written that nothing can read back. False with a
/// reason in `error` (which never holds the key).
bool CheckSaveSettings(const GlobalOptions& globals, std::string& error);

/// The settings of the run: read on first use, then the same (`globals.run->settings`).
const Settings& SettingsFor(const GlobalOptions& globals);

/// Why `values` (a store's contents) cannot be used with the Base64 key `base64Key`: most of its
/// encrypted values do not decrypt with it, so they were written with another key. Empty when
/// they do, or when there are none.
std::string EncryptedValuesProblem(const MemoryStore& values, const std::string& base64Key);

/// Content fields naming sounds read them from `contentDir`/sounds.
void UseContentSounds(const std::filesystem::path& contentDir);

/// The shipped content folder, or `globals.contentDir` when given.
std::filesystem::path ContentDirFor(const GlobalOptions& globals);

/// Adds the systems of a run without window or sound device, in frame-phase order: input (fed by
/// schedules), physics, silent audio and the UI. Call before loading a scene.
void AddHeadlessSystems(Engine& engine, const Settings& settings);

/// Every component type content may name: the platform's and the game's.
void RegisterAllComponents(ComponentRegistry& registry);

}  // namespace gyre
