#pragma once
// MainMenuSignals: what the main menu's panels ask of its screen, one set per engine, so that the
// panels need no header of the screen.
#include "platform/engine.h"
#include "platform/event.h"

namespace gyre {

struct MainMenuSignals {
  static MainMenuSignals& Of(Engine& engine) { return engine.State<MainMenuSignals>(); }

  /// A panel is about to load a level: the screen covers itself with the transition shape.
  Event<> ShowLevelTransitionEffect;
};

}  // namespace gyre
