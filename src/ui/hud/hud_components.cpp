#include "ui/hud/hud_components.h"

#include "platform/field_codec.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "ui/hud/game_menu.h"
#include "ui/hud/input_canvas.h"
#include "ui/hud/my_pointer_down_button.h"
#include "ui/hud/open_menu_btn.h"
#include "ui/hud/play_again_btn.h"
#include "ui/hud/restart_level_btn.h"
#include "ui/hud/ui_man.h"

namespace gyre {

void RegisterHudComponents(ComponentRegistry& registry) {
  registry.Add<RestartLevelBtn>("RestartLevelBtn").Field("btn", &RestartLevelBtn::btn);
  registry.Add<PlayAgainBtn>("PlayAgainBtn").Field("btn", &PlayAgainBtn::btn);
  registry.Add<GameMenu>("GameMenu")
      .Field("allowEnterMenu", &GameMenu::allowEnterMenu)
      .Field("dimmer", &GameMenu::dimmer);
  registry.Add<UIMan>("UIMan");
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
}

}  // namespace gyre
