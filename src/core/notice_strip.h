#pragma once
// What other folders see of the message strip that slides in from the top edge (the HUD's
// PopupCanvasScreenSpace is the one kind): the main menu announces unlocks through it.
#include <string>

namespace gyre {

class NoticeStrip {
 public:
  virtual ~NoticeStrip() = default;
  /// Stores the message and writes it at once.
  virtual void SetMsg(std::string value) = 0;
  /// Shows the strip, waits `secs` of game time, hides it.
  virtual void ShowForXSecs(float secs) = 0;
};

}  // namespace gyre
