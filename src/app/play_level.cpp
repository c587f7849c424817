#include "app/play_level.h"

#include "game/fake_db.h"
#include "game/level_catalogue.h"
#include "game/level_data.h"
#include "platform/engine.h"

namespace gyre {

std::string GameStartScene(const Engine& engine) {
  for (const std::string& scene : engine.BuildScenes())
    for (const LevelData* record : LEVEL::levelList())
      if (record->buildName == scene) return scene;
  return "";
}

bool ChooseLevelToPlay(int levelNumber, std::string& error) {
  const std::string n = std::to_string(levelNumber);
  // The catalogue answers level 0 for a number it does not hold.
  if (LEVEL::GetLevelData(levelNumber).levelNumber != levelNumber) {
    error = "there is no level " + n + " (levels are 0 to " + std::to_string(LEVEL::LastLevelNumber()) + ")";
    return false;
  }
  if (!LEVEL::IsUnlocked(levelNumber) || !LevelData::IsAvailable(levelNumber)) {
    error = "level " + n + " is locked: win the level before it first";
    return false;
  }
  FakeDB::SetCurrLevel(levelNumber);
  return true;
}

}  // namespace gyre
