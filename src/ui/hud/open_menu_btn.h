#pragma once
// The pause-menu toggle: its button (and the menu buttons read by PlayerInput) flip the pause
// menu when the menu allows entering.
#include "platform/component.h"
#include "platform/event.h"
#include "platform/ref.h"

namespace gyre {

class Button;
class GameMenu;

class OpenMenuBtn : public Component {
 public:
  /// Its UI button (the one on this object unless set in the scene description).
  Ref<Button> btn;
  /// The pause menu (the scene's unless set in the scene description).
  Ref<GameMenu> menu;

  /// When the menu allows entering: the click sound, then flips the menu's visibility.
  void Click();

  void Awake() override;

 private:
  /// `menu`, or the scene's pause menu when none was set.
  GameMenu* Menu() const;
};

}  // namespace gyre
