#include "ui/hud/ui_man.h"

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
}

}  // namespace gyre
