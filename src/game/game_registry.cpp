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
#include "mechanics/input_canvas.h"
#include "mechanics/my_pointer_down_button.h"
#include "mechanics/open_menu_btn.h"
#include "mechanics/player.h"
#include "mechanics/player_input.h"
#include "mechanics/player_start_position_randomizer.h"
#include "platform/field_codec.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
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

  // Ball and input: the ball, the press events, the press surface and its overlay, the menu
  // toggle, start positions.
  registry.Add<Player>("Player")
      .Field("minFriction", &Player::minFriction)
      .Field("fullBounciness", &Player::fullBounciness)
      .Field("force", &Player::force)
      .Method("InsideLoopPhysicMat", &Player::InsideLoopPhysicMat)
      .Method("OutsideLoopPhysicMat", &Player::OutsideLoopPhysicMat)
      .Method("ZeroFriction", &Player::ZeroFriction)
      .Method("ZeroBounciness", &Player::ZeroBounciness)
      .Method("FullBounciness", &Player::FullBounciness);
  registry.Add<PlayerInput>("PlayerInput")
      .Field("inputCanvasPF", &PlayerInput::inputCanvasPF)
      .Field("myBtn", &PlayerInput::myBtn)
      .Method("ButtonInputClickDown", &PlayerInput::ButtonInputClickDown)
      .Method("ButtonInputClickUp", &PlayerInput::ButtonInputClickUp);
  registry.Add<MyPointerDownButton>("MyPointerDownButton")
      .Field<bool>("interactable", &MyPointerDownButton::interactable)
      .Field<Ref<Graphic>>("targetGraphic", &MyPointerDownButton::targetGraphic)
      .Field("OnPointerDownEvent", &MyPointerDownButton::OnPointerDownEvent)
      .Field("OnPointerUpEvent", &MyPointerDownButton::OnPointerUpEvent);
  registry.Add<InputCanvas>("InputCanvas").Field("canvas", &InputCanvas::canvas);
  registry.Add<OpenMenuBtn>("OpenMenuBtn")
      .Field("btn", &OpenMenuBtn::btn)
      .Field("menu", &OpenMenuBtn::menu)
      .Method("Click", &OpenMenuBtn::Click);
  registry.Add<PlayerStartPositionRandomizer>("PlayerStartPositionRandomizer")
      .Field("pos", &PlayerStartPositionRandomizer::pos);
}

}  // namespace gyre
