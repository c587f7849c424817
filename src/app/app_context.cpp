#include "app/app_context.h"

#include "app/game_registry.h"
#include "core/string_encryption.h"
#include "platform/audio/audio_system.h"
#include "platform/data_paths.h"
#include "platform/input/input_map.h"
#include "platform/input/input_system.h"
#include "platform/json_content.h"
#include "platform/physics/physics_world.h"
#include "platform/platform_registry.h"
#include "platform/settings_loader.h"
#include "platform/sqlite_store.h"
#include "platform/ui/ui_system.h"

namespace gyre {

std::filesystem::path ContentDirFor(const GlobalOptions& globals) {
  return globals.contentDir.empty() ? std::filesystem::path(GYRE_CONTENT_DIR) : std::filesystem::path(globals.contentDir);
}

void RegisterAllComponents(ComponentRegistry& registry) {
  RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
}

AppContext::AppContext(const GlobalOptions& globals, AppContextOptions options)
    : contentDir_(ContentDirFor(globals)) {
  const DataPaths paths = DataPaths::Resolve(XdgEnvironment::FromProcess(), globals.dataDir);
  settings_ = LoadSettings(SettingsFiles::Default(contentDir_, paths.configDir, globals.settingsFile));

  if (options.store == StoreChoice::MemoryUnlessDataDir && globals.dataDir.empty())
    store_ = std::make_unique<MemoryStore>();
  else
    store_ = OpenPersistentStore(paths.dataDir);

  RegisterAllComponents(registry_);
  content_ = std::make_unique<JsonContentLibrary>(std::make_unique<DirectoryContentFiles>(contentDir_), registry_);

  EngineOptions engineOptions;
  if (options.manualClock) {
    manualClock_ = std::make_unique<ManualRealClock>();
    engineOptions.realClock = manualClock_.get();
  }
  engineOptions.store = store_.get();
  engineOptions.settings = &settings_;
  engineOptions.content = content_.get();
  engine_ = std::make_unique<Engine>(engineOptions);
  ConnectGameFeatures(*engine_);
}

bool CheckSaveSettings(const GlobalOptions& globals, std::string& error) {
  const DataPaths paths = DataPaths::Resolve(XdgEnvironment::FromProcess(), globals.dataDir);
  const Settings settings =
      LoadSettings(SettingsFiles::Default(ContentDirFor(globals), paths.configDir, globals.settingsFile));
  return ValidateEncryptionKey(settings, error);
}

void AddHeadlessSystems(Engine& engine, const Settings& settings) {
  engine.AddSystem(std::make_unique<InputSystem>(InputMap::FromSettings(settings.inputButtons)));
  engine.AddSystem(std::make_unique<PhysicsWorld>());
  engine.AddSystem(AudioSystem::Create({.backend = AudioBackendKind::Null}));
  UiSystem::Install(engine);
}

void AppContext::AddHeadlessSystems() { gyre::AddHeadlessSystems(*engine_, settings_); }

AppContext::~AppContext() {
  // The engine's shutdown still reaches the store, content and clock.
  engine_.reset();
}

}  // namespace gyre
