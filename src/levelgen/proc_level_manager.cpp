#include "levelgen/proc_level_manager.h"

#include <string>

#include "core/game_events.h"
#include "platform/log.h"

namespace gyre {

void ProcLevelManager::Awake() {
  SetInstance(this);
  Listen(GameEvents::Of(engine()).GenerateLevel, [this](int levelNumber, int seed) { GenerateLevel(levelNumber, seed); });
}

void ProcLevelManager::GenerateLevel(int levelNumber, int seed) {
  Log::Info("GenerateLevel " + std::to_string(levelNumber) + " seed " + std::to_string(seed));
}

}  // namespace gyre
