#include "game/game_registry.h"

#include "game/app_started_manager.h"
#include "game/game_manager.h"
#include "game/load_level.h"
#include "game/main_menu_init.h"
#include "game/play_again_btn.h"
#include "game/quit_app_button.h"
#include "game/restart_level_btn.h"
#include "levelgen/chunk.h"
#include "levelgen/proc_level_manager.h"
#include "platform/field_codec.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "ui/hud/game_menu.h"
#include "ui/hud/ui_man.h"
#include "ui/menu/main_menu_level_icons.h"

namespace gyre {

void RegisterGameComponents(ComponentRegistry& registry) {
  // One line per game area as its components land: RegisterMechanicsComponents(registry); …

  // Game flow: start-up, game manager, buttons; pause, interface and level-generation classes.
  registry.Add<GameManager>("GameManager")
      .Field("isInfinityMode", &GameManager::isInfinityMode)
      .Field("isProcLevel", &GameManager::isProcLevel)
      .Field("nextLevelTransition", &GameManager::nextLevelTransition)
      .Field("pauseGame", &GameManager::pauseGame)
      .Field("OnLevelWin", &GameManager::OnLevelWin)
      .Field("levelTimerManagerPf", &GameManager::levelTimerManagerPf)
      .Field("levelBackgroundPf", &GameManager::levelBackgroundPf)
      .Field("levelTimerDisplayPf", &GameManager::levelTimerDisplayPf)
      .Field("UImanPf", &GameManager::UImanPf)
      .Field("ss_fileName", &GameManager::ss_fileName)
      .Field("ss_startNumber", &GameManager::ss_startNumber)
      .Method("WinCurrentLevel", &GameManager::WinCurrentLevel)
      .Method("TakeScreenshot", &GameManager::TakeScreenshot);
  registry.Add<AppStartedManager>("AppStartedManager");
  registry.Add<RestartLevelBtn>("RestartLevelBtn").Field("btn", &RestartLevelBtn::btn);
  registry.Add<PlayAgainBtn>("PlayAgainBtn").Field("btn", &PlayAgainBtn::btn);
  registry.Add<QuitAppButton>("QuitAppButton").Field("hideAppBtn", &QuitAppButton::hideAppBtn);
  registry.Add<LoadLevel>("LoadLevel")
      .Field("levelToLoad", &LoadLevel::levelToLoad)
      .Method("Go", &LoadLevel::Go);
  registry.Add<MainMenuInit>("MainMenuInit");
  registry.Add<GameMenu>("GameMenu")
      .Field("allowEnterMenu", &GameMenu::allowEnterMenu)
      .Field("dimmer", &GameMenu::dimmer);
  registry.Add<UIMan>("UIMan");
  registry.Add<Chunk>("Chunk").Field("playerWasHere", &Chunk::playerWasHere);
  registry.Add<ProcLevelManager>("ProcLevelManager");
  registry.Add<MainMenuLevelIcons>("MainMenuLevelIcons")
      .Field("transitionDelay", &MainMenuLevelIcons::transitionDelay);
}

}  // namespace gyre
