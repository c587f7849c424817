#pragma once
// SceneChecker: the names of the build's scenes, listed once on first use.
#include <string>
#include <string_view>
#include <vector>

namespace gyre {

class SceneChecker {
 public:
  SceneChecker() = delete;

  static inline bool initialized = false;
  /// Scene names in build order (file name without folder and extension).
  static inline std::vector<std::string> scenesInBuild;

  /// Lists the running engine's build scenes once; nothing when already initialised.
  static void Init();
  /// True when `sceneName` is one of the build's scenes (runs Init on first use).
  static bool SceneIsValid(std::string_view sceneName);
};

}  // namespace gyre
