#include "ui/menu/menu_components.h"

#include "platform/field_codec.h"
#include "platform/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable_fields.h"
#include "platform/ui/text.h"
#include "ui/menu/button_events_forwarder.h"
#include "ui/menu/check_box.h"
#include "ui/menu/load_level.h"
#include "ui/menu/main_menu_init.h"
#include "ui/menu/main_menu_level_icons.h"
#include "ui/menu/my_main_menu_button.h"
#include "ui/menu/my_selectable.h"
#include "ui/menu/quit_app_button.h"
#include "ui/menu/scale_up_on_hover.h"

namespace gyre {

void RegisterMenuComponents(ComponentRegistry& registry) {
  registry.Add<QuitAppButton>("QuitAppButton").Field("hideAppBtn", &QuitAppButton::hideAppBtn);
  registry.Add<LoadLevel>("LoadLevel")
      .Field("levelToLoad", &LoadLevel::levelToLoad)
      .Method("Go", &LoadLevel::Go);
  registry.Add<MainMenuInit>("MainMenuInit");
  registry.Add<MainMenuLevelIcons>("MainMenuLevelIcons")
      .Field("transitionDelay", &MainMenuLevelIcons::transitionDelay);

  // The shared menu widgets (the repeating arrow lives with the pause menu in ui/hud).
  AddSelectable<MyMainMenuButton>(registry, "MyMainMenuButton");
  AddSelectable<MySelectable>(registry, "MySelectable");
  registry.Add<ButtonEventsForwarder>("ButtonEventsForwarder");
  registry.Add<ScaleUpOnHover>("ScaleUpOnHover").Field("scaleMultiplier", &ScaleUpOnHover::scaleMultiplier);
  registry.Add<CheckBox>("CheckBox")
      .Field("state", &CheckBox::state)
      .Field("selectable", &CheckBox::selectable)
      .Field("outterBoxImg", &CheckBox::outterBoxImg)
      .Field("internBoxImg", &CheckBox::internBoxImg)
      .Field("checkedTransform", &CheckBox::checkedTransform)
      .Field("checkboxBtn", &CheckBox::checkboxBtn)
      .Field("titleTxt", &CheckBox::titleTxt)
      .Field("OnClickChanged", &CheckBox::OnClickChanged)
      .Method("CheckboxClick", &CheckBox::CheckboxClick);
}

}  // namespace gyre
