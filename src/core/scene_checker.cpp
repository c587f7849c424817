#include "core/scene_checker.h"

#include <algorithm>

#include "platform/engine.h"

namespace gyre {
namespace {

// "Assets/Scenes/level3.unity" → "level3"; a plain name stays as it is.
std::string SceneNameFromPath(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.find_last_of('.');
  const size_t end = dot == std::string::npos || dot < start ? path.size() : dot;
  return path.substr(start, end - start);
}

}  // namespace

void SceneChecker::Init() {
  if (initialized) return;
  if (Engine* engine = Engine::Current())
    for (const std::string& path : engine->BuildScenes()) scenesInBuild.push_back(SceneNameFromPath(path));
  initialized = true;
}

bool SceneChecker::SceneIsValid(std::string_view sceneName) {
  Init();
  return std::find(scenesInBuild.begin(), scenesInBuild.end(), sceneName) != scenesInBuild.end();
}

}  // namespace gyre
