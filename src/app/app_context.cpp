#include "app/app_context.h"

#include "app/game_registry.h"
#include "core/string_encryption.h"
#include "platform/audio/audio_clip.h"
#include "platform/analytics_service.h"
#include "platform/audio/audio_system.h"
#include "platform/crypto.h"
#include "platform/data_folder_lock.h"
#include "platform/data_paths.h"
#include "platform/http_client.h"
#include "platform/input/input_map.h"
#include "platform/input/input_system.h"
#include "platform/json_content.h"
#include "platform/log.h"
#include "platform/physics/physics_world.h"
#include "platform/platform_registry.h"
#include "platform/settings_loader.h"
#include "platform/sqlite_store.h"
#include "platform/ui/ui_system.h"

namespace gyre {

const Settings& SettingsFor(const GlobalOptions& globals) {
  if (!globals.run->settings) {
    const DataPaths paths = DataPaths::Resolve(XdgEnvironment::FromProcess(), globals.dataDir);
    globals.run->settings = LoadSettings(SettingsFiles::Default(ContentDirFor(globals), paths.configDir, globals.settingsFile));
  }
  return *globals.run->settings;
}

std::string EncryptedValuesProblem(const MemoryStore& values, const std::string& base64Key) {
  size_t readable = 0, unreadable = 0;
  const StringEncryption encryption(base64Key);
  for (const auto& [key, value] : values.Values()) {
    const std::string* text = std::get_if<std::string>(&value);
    if (!text) continue;
    // An encrypted value is Base64 of a 16-byte vector and whole 16-byte blocks; other texts are
    // plain (a language code, a file name).
    const std::optional<Bytes> bytes = Base64Decode(*text);
    if (!bytes || bytes->size() < 32 || bytes->size() % 16 != 0) continue;
    if (encryption.Decrypts(*bytes))
      ++readable;
    else
      ++unreadable;
  }
  // A damaged value or two among readable ones is the game's to default; most values failing
  // means the key is not the one they were written with.
  if (unreadable == 0 || unreadable <= readable) return {};
  return std::to_string(unreadable) + " of " + std::to_string(readable + unreadable) +
         " encrypted values do not decrypt with the settings' encryptionKey";
}

std::filesystem::path ContentDirFor(const GlobalOptions& globals) {
  return globals.contentDir.empty() ? std::filesystem::path(GYRE_CONTENT_DIR) : std::filesystem::path(globals.contentDir);
}

void UseContentSounds(const std::filesystem::path& contentDir) {
  AudioClipCache::Shared().SetRoot((contentDir / "sounds").string());
}

void RegisterAllComponents(ComponentRegistry& registry) {
  RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
}

AppContext::AppContext(const GlobalOptions& globals, AppContextOptions options)
    : contentDir_(ContentDirFor(globals)), run_(globals.run), finalSaveRetrySeconds_(options.finalSaveRetrySeconds) {
  const DataPaths paths = DataPaths::Resolve(XdgEnvironment::FromProcess(), globals.dataDir);
  stateDir_ = paths.stateDir;
  settings_ = SettingsFor(globals);

  if (options.store == StoreChoice::MemoryUnlessDataDir && globals.dataDir.empty())
    store_ = std::make_unique<MemoryStore>();
  else
    OpenDurableStore(paths.dataDir);

  RegisterAllComponents(registry_);
  UseContentSounds(contentDir_);
  content_ = std::make_unique<JsonContentLibrary>(std::make_unique<DirectoryContentFiles>(contentDir_), registry_);

  EngineOptions engineOptions;
  if (options.manualClock) {
    manualClock_ = std::make_unique<ManualRealClock>();
    engineOptions.realClock = manualClock_.get();
    // The date moves with the virtual clock too, so a run on it (a screenshot) is the same every
    // time, the floating level clock included.
    virtualUtc_ = std::make_unique<VirtualUtcClock>(*manualClock_);
    engineOptions.utcClock = virtualUtc_.get();
  }
  engineOptions.store = store_.get();
  engineOptions.settings = &settings_;
  engineOptions.content = content_.get();
  engine_ = std::make_unique<Engine>(engineOptions);
  ConnectGameFeatures(*engine_);
}

void AppContext::OpenDurableStore(const std::filesystem::path& dataDir) {
  auto inMemory = [this] {
    Log::Error("prefs: progress is kept in memory only for this run");
    store_ = std::make_unique<MemoryStore>();
  };
  if (!EnsureDirectory(dataDir)) return inMemory();
  // Taken before the store is opened: a second process touches nothing.
  lock_ = DataFolderLock::Acquire(dataDir);
  if (lock_->status() == DataFolderLock::Status::Busy) throw StartUpError(lock_->message());
  if (lock_->status() == DataFolderLock::Status::Unavailable)
    Log::Warning("prefs: " + lock_->message() + "; going on without owning the folder");
  const std::filesystem::path file = dataDir / "prefs.sqlite3";
  std::unique_ptr<SqliteStore> store = SqliteStore::Open(file);
  if (!store) return inMemory();
  // Values read as unreadable would be overwritten by fresh ones: stop before any write.
  std::string keyError;
  const bool keyUsable = ValidateEncryptionKey(settings_, keyError);  // else start-up says why
  if (std::string problem = keyUsable ? EncryptedValuesProblem(store->values(), settings_.encryptionKey) : "";
      !problem.empty())
    throw StartUpError("the saved progress in " + file.string() + " was written with another key: " + problem +
                       ". Start with the encryptionKey it was saved with (the settings files and --settings), "
                       "or use another --data-dir; nothing was written");
  durable_ = store.get();
  store_ = std::move(store);
}

bool CheckSaveSettings(const GlobalOptions& globals, std::string& error) {
  return ValidateEncryptionKey(SettingsFor(globals), error);
}

void AddHeadlessSystems(Engine& engine, const Settings& settings) {
  engine.AddSystem(std::make_unique<InputSystem>(InputMap::FromSettings(settings.inputButtons)));
  engine.AddSystem(std::make_unique<PhysicsWorld>());
  engine.AddSystem(AudioSystem::Create({.backend = AudioBackendKind::Null}));
  UiSystem::Install(engine);
}

void AppContext::AddHeadlessSystems() { gyre::AddHeadlessSystems(*engine_, settings_); }

void AppContext::AddAnalyticsLog() {
  engine_->AddSystem(std::make_unique<AnalyticsService>(AnalyticsService::Options{
      .file = stateDir_ / AnalyticsService::kFileName, .enabled = settings_.analyticsEnabled}));
}

void AppContext::AddHttpClient() { engine_->AddSystem(std::make_unique<HttpClient>()); }

AppContext::~AppContext() {
  // The engine's shutdown still reaches the store, content and clock.
  engine_.reset();
  if (durable_) run_->lostWrites += durable_->Close(finalSaveRetrySeconds_);
}

}  // namespace gyre
