#pragma once
// What other features see of the pause menu (the HUD's GameMenu is the one kind): whether it may
// open, and opening or closing it. Scripted moments (a knife's hit-stop, the ending) keep it shut.
#include "platform/component.h"

namespace gyre {

class PauseMenu : public Component {
 public:
  /// The menu may be opened; cleared when a level is about to change or is won.
  bool allowEnterMenu = true;

  virtual bool Visible() const { return false; }
  /// Opens (refused while !allowEnterMenu) or closes the menu.
  virtual void SetVisible(bool /*value*/) {}
};

}  // namespace gyre
