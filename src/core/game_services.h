#pragma once
// The per-application managers a game manager makes sure exist, by role: each registers itself
// on creation, and a game manager instantiates the template of a role nobody holds. One set per
// engine; a gone manager reads as none.
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/ref.h"

namespace gyre {

struct GameServices {
  static GameServices& Of(Engine& engine) { return engine.State<GameServices>(); }

  /// The level timer (kept across scene loads).
  Ref<Component> levelTimerManager;
  /// The floating level clock of the scene.
  Ref<Component> levelTimerDisplay;
  /// The interface manager (kept across scene loads).
  Ref<Component> uiMan;
  /// The ball's input (it may be switched off by a scripted level).
  Ref<Component> playerInput;
  /// The press overlay (it may be put away by a scripted level).
  Ref<Component> inputCanvas;
  /// The scene's pause-menu toggle that answers the menu buttons: the first one created.
  Ref<Component> menuToggle;
};

}  // namespace gyre
