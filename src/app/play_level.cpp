#include "app/play_level.h"

#include <algorithm>
#include <vector>

#include "core/fake_db.h"
#include "core/level_catalogue.h"
#include "core/level_data.h"
#include "core/store_keys.h"
#include "platform/engine.h"
#include "platform/store.h"

namespace gyre {

std::string GameStartScene(Engine& engine) {
  const std::vector<std::string> build = engine.BuildScenes();
  // Opening the saved level itself spares the player a frame of another scene (and that scene
  // its level-start records); the start-up method then finds nothing to resume.
  const std::string& saved = LEVEL::GetLevelData(FakeDB::CurrLevel(engine)).buildName;
  if (saved != "procLevel" && std::find(build.begin(), build.end(), saved) != build.end()) return saved;
  for (const std::string& scene : build)
    for (const LevelData* record : LEVEL::levelList())
      if (record->buildName == scene) return scene;
  return "";
}

std::optional<int> LevelOfScene(const std::string& scene) {
  // A generated level's number travels in the store, not in its scene's name.
  if (scene == "procLevel") return std::nullopt;
  for (const LevelData* record : LEVEL::levelList())
    if (record->buildName == scene && record->levelNumber >= 0 && record->levelNumber <= LEVEL::LastLevelNumber())
      return record->levelNumber;
  return std::nullopt;
}

bool ChooseLevelToPlay(Engine& engine, int levelNumber, std::string& error) {
  const std::string n = std::to_string(levelNumber);
  // The catalogue answers level 0 for a number it does not hold.
  if (LEVEL::GetLevelData(levelNumber).levelNumber != levelNumber) {
    error = "there is no level " + n + " (levels are 0 to " + std::to_string(LEVEL::LastLevelNumber()) + ")";
    return false;
  }
  if (!LEVEL::IsUnlocked(engine, levelNumber) || !LevelData::IsAvailable(engine, levelNumber)) {
    error = "level " + n + " is locked: win the level before it first";
    return false;
  }
  FakeDB::SetCurrLevel(engine, levelNumber);
  // A generated level's scene builds the level named here, as the level map's load would store it.
  if (LEVEL::GetLevelData(levelNumber).buildName == "procLevel")
    engine.store().SetInt(StoreKeys::kProcLevelToLoad, levelNumber);
  return true;
}

}  // namespace gyre
