/*
 * Waits for the first report from the start cannon, then activates the wall; StartWall replaces
 * its own connection with an empty one, so later reports never reach it.
 */
#include "challenges/cannon_challenge_manager.h"

#include "challenges/spiked_wall.h"
#include "core/level_cannon.h"
#include "platform/log.h"

namespace gyre {

void CannonChallengeManager::Awake() {
  if (LevelCannon* cannon = startCannon.Get())
    startConnection_ = Connection(cannon->OnPlayerInside, [this](bool v) { StartWall(v); });
  else
    Log::Error("CannonChallengeManager: no start cannon");
}

void CannonChallengeManager::StartWall(bool /*v*/) {
  startConnection_ = Connection();
  if (SpikedWall* wall = spikedWall.Get()) wall->active = true;
  Log::Info("StartWall");
}

}  // namespace gyre
