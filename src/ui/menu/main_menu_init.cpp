/*
 * Deactivates the press surface from Start, and in any other scene leaves it alone.
 */
#include "ui/menu/main_menu_init.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace gyre {

void MainMenuInit::Start() {
  if (engine().activeSceneName() != "mainMenu") return;
  if (GameObject* surface = engine().Find("InputCanvas")) surface->SetActive(false);
}

}  // namespace gyre
