/*
 * Answers whether a scene name belongs to the build. The list and its flag live in the engine's
 * LevelSession, reached by reference through the two accessors, and SceneIsValid fills them
 * through Init before it searches.
 */
#include "core/scene_checker.h"

#include <algorithm>

#include "core/level_session.h"
#include "platform/engine.h"

namespace gyre {
namespace {

// "Assets/Scenes/level3.unity" → "level3"; a plain name stays as it is.
std::string SceneNameFromPath(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.find_last_of('.');
  // A dot before the file name belongs to a folder and is ignored: in "a.b/level3" the dot is at 1
  // and the name starts at 4, so "level3" is kept whole.
  const size_t end = dot == std::string::npos || dot < start ? path.size() : dot;
  return path.substr(start, end - start);
}

}  // namespace

bool& SceneChecker::initialized(Engine& engine) { return LevelSession::Of(engine).scenesListed; }
std::vector<std::string>& SceneChecker::scenesInBuild(Engine& engine) { return LevelSession::Of(engine).scenesInBuild; }

void SceneChecker::Init(Engine& engine) {
  // Without this check a second call would append every name again.
  if (initialized(engine)) return;
  for (const std::string& path : engine.BuildScenes()) scenesInBuild(engine).push_back(SceneNameFromPath(path));
  initialized(engine) = true;
}

bool SceneChecker::SceneIsValid(Engine& engine, std::string_view sceneName) {
  Init(engine);
  const std::vector<std::string>& scenes = scenesInBuild(engine);
  return std::find(scenes.begin(), scenes.end(), sceneName) != scenes.end();
}

}  // namespace gyre
