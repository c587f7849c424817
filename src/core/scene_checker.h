#pragma once
// SceneChecker: the names of the build's scenes, listed once per engine on first use.
#include <string>
#include <string_view>
#include <vector>

namespace gyre {

class Engine;

class SceneChecker {
 public:
  SceneChecker() = delete;

  /// The list was made (kept in the engine's level session).
  static bool& initialized(Engine& engine);
  /// Scene names in build order (file name without folder and extension).
  static std::vector<std::string>& scenesInBuild(Engine& engine);

  /// Lists the engine's build scenes once; nothing when already initialised.
  static void Init(Engine& engine);
  /// True when `sceneName` is one of the build's scenes (runs Init on first use).
  static bool SceneIsValid(Engine& engine, std::string_view sceneName);
};

}  // namespace gyre
