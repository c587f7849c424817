#include "levelgen/proc_level_manager.h"

#include <string>

#include "platform/log.h"

namespace gyre {

void ProcLevelManager::Awake() { SetInstance(this); }

void ProcLevelManager::GenerateLevel(int levelNumber, int seed) {
  Log::Info("GenerateLevel " + std::to_string(levelNumber) + " seed " + std::to_string(seed));
}

}  // namespace gyre
