/*
 * Ties the names that content uses to the C++ types, fields and methods of the game manager and
 * the start marker. It must run on a registry before content naming these types is loaded.
 */
#include "core/core_components.h"

#include "core/app_started_manager.h"
#include "core/game_manager.h"
#include "platform/field_codec.h"
#include "platform/ui/rect_transform.h"

namespace gyre {

void RegisterCoreComponents(ComponentRegistry& registry) {
  // The strings are what content refers to: changing one breaks content that uses it, while the
  // C++ member behind it can be renamed freely.
  registry.Add<GameManager>("GameManager")
      .Field("isInfinityMode", &GameManager::isInfinityMode)
      .Field("isProcLevel", &GameManager::isProcLevel)
      .Field("nextLevelTransition", &GameManager::nextLevelTransition)
      .Field("pauseGame", &GameManager::pauseGame)
      .Field("leaveAfterWin", &GameManager::leaveAfterWin)
      .Field("OnLevelWin", &GameManager::OnLevelWin)
      .Field("levelTimerManagerPf", &GameManager::levelTimerManagerPf)
      .Field("levelBackgroundPf", &GameManager::levelBackgroundPf)
      .Field("levelTimerDisplayPf", &GameManager::levelTimerDisplayPf)
      .Field("UImanPf", &GameManager::UImanPf)
      .Field("ss_fileName", &GameManager::ss_fileName)
      .Field("ss_startNumber", &GameManager::ss_startNumber)
      .Method("WinCurrentLevel", &GameManager::WinCurrentLevel)
      .Method("TakeScreenshot", &GameManager::TakeScreenshot);
  // Registered without fields, since its state is static and set in Awake.
  registry.Add<AppStartedManager>("AppStartedManager");
}

}  // namespace gyre
