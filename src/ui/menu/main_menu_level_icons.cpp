#include "ui/menu/main_menu_level_icons.h"

#include "core/fake_db.h"
#include "core/level_catalogue.h"

namespace gyre {

void MainMenuLevelIcons::Awake() { SetInstance(this); }

void MainMenuLevelIcons::Start() {
  const int target = FakeDB::LevelTransitionTo();
  if (FakeDB::LevelTransitionActive() && target != -1 && LEVEL::IsUnlocked(target)) {
    selected_ = target;
    FakeDB::SetlastMainMenuLevelPosition(target);
  } else {
    selected_ = LEVEL::GetLastUnlockedAndAvailableLevel();
  }
  StartCoroutine(MakeALevelTransition(transitionDelay));
}

Routine MainMenuLevelIcons::MakeALevelTransition(float delay) {
  co_await WaitForSecondsRealtime(delay);
  FakeDB::ResetLevelTransition();
  LEVEL::LoadLevel(selected_);
}

}  // namespace gyre
