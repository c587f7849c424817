#include "ui/menu/menu_components.h"

#include "platform/field_codec.h"
#include "platform/ui/button.h"
#include "ui/menu/load_level.h"
#include "ui/menu/main_menu_init.h"
#include "ui/menu/main_menu_level_icons.h"
#include "ui/menu/quit_app_button.h"

namespace gyre {

void RegisterMenuComponents(ComponentRegistry& registry) {
  registry.Add<QuitAppButton>("QuitAppButton").Field("hideAppBtn", &QuitAppButton::hideAppBtn);
  registry.Add<LoadLevel>("LoadLevel")
      .Field("levelToLoad", &LoadLevel::levelToLoad)
      .Method("Go", &LoadLevel::Go);
  registry.Add<MainMenuInit>("MainMenuInit");
  registry.Add<MainMenuLevelIcons>("MainMenuLevelIcons")
      .Field("transitionDelay", &MainMenuLevelIcons::transitionDelay);
}

}  // namespace gyre
