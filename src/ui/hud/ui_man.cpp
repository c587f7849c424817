#include "ui/hud/ui_man.h"

#include "core/game_services.h"
#include "platform/game_object.h"

namespace gyre {

void UIMan::Awake() {
  UIMan* current = InstanceOrNull();
  if (current && current != this) {
    engine().Destroy(&gameObject());
    return;
  }
  SetInstance(this);
  engine().DontDestroyOnLoad(&gameObject());
  GameServices::Of(engine()).uiMan = this;
}

}  // namespace gyre
