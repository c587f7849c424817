#pragma once
// MainMenuInit: in the main menu, switches the press surface off so that presses reach the menu.
#include "platform/component.h"

namespace gyre {

class MainMenuInit : public Component {
 public:
  /// When the active scene is "mainMenu", deactivates the object named "InputCanvas".
  void Start() override;
};

}  // namespace gyre
