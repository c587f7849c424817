#pragma once
// The shipped settings and content, loaded once per test program, for tests that play real levels.
#include <filesystem>
#include <memory>

#include "app/app_context.h"
#include "platform/json_content.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/settings_loader.h"

namespace gyre {

struct ShippedGame {
  Settings settings;
  ComponentRegistry registry;
  std::unique_ptr<JsonContentLibrary> content;

  explicit ShippedGame(const std::filesystem::path& contentDir = GYRE_CONTENT_DIR) {
    settings = LoadSettings({.shipped = contentDir / "settings.json"});
    RegisterAllComponents(registry);
    content = std::make_unique<JsonContentLibrary>(std::make_unique<DirectoryContentFiles>(contentDir), registry);
  }
  static ShippedGame& Get() {
    static ShippedGame game;
    return game;
  }
};

}  // namespace gyre
