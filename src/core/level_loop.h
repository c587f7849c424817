#pragma once
// What other features see of a loop (the mechanics' Loop is the one kind): whether it is the
// level's last loop, when the ball is held inside it, and the few operations a level script
// drives (its demanded entries, hiding and showing it, taking it off the press). The floating
// level clock, for one, follows the last loop through this face without knowing the mechanics;
// the challenge levels rearrange their loops through it.
#include "platform/component.h"
#include "platform/event.h"

namespace gyre {

class SpriteRenderer;

class LevelLoop : public Component {
 public:
  /// The loop that wins the level (also set at run time by level scripts).
  bool isLastLoop = false;
  /// Raised with the new value whenever the ball becomes held inside the loop or is let go.
  Event<bool> OnPlayerInLoopChanged;

  /// The wall is closed around the ball.
  virtual bool PlayerInLoop() const { return false; }
  /// Entries the loop still demands (may be below 0).
  virtual int EntradasNecessarias() const { return 0; }
  virtual void SetEntradasNecessarias(int /*value*/) {}
  /// The loop is hidden (HideLoop).
  virtual bool Hidden() const { return false; }
  /// Scales the loop away at once and switches its detection off.
  virtual void HideLoop() {}
  /// Brings a hidden loop back.
  virtual void ShowLoop() {}
  /// The loop stops opening its wall on a press (a script answers the press instead).
  virtual void ForceUnsubscribeFromInputCanvas() {}
  /// The ring's picture (none for a bare face).
  virtual SpriteRenderer* Picture() const { return nullptr; }
};

}  // namespace gyre
