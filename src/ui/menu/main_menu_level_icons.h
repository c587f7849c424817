#pragma once
// MainMenuLevelIcons: the level map of the main menu. For now only its level transition: a
// pending move to a level (left by a win) selects that level, clears the move and loads it.
// With none pending the last playable level is loaded, until the map of icons lands.
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/routine.h"

namespace gyre {

class MainMenuLevelIcons : public Component, public Singleton<MainMenuLevelIcons> {
 public:
  /// Real seconds from the first frame to the load of the chosen level.
  float transitionDelay = 1.2f;

  void Awake() override;
  void Start() override;

  /// The level that will be loaded: the pending transition's target, else the last playable.
  int Selected() const { return selected_; }

 private:
  Routine MakeALevelTransition(float delay);
  int selected_ = -1;
};

}  // namespace gyre
