#include "ui/menu/main_menu_level_icons.h"

#include "core/fake_db.h"
#include "core/level_catalogue.h"

namespace gyre {

void MainMenuLevelIcons::Awake() { SetInstance(this); }

void MainMenuLevelIcons::Start() {
  const int target = FakeDB::LevelTransitionTo(engine());
  if (FakeDB::LevelTransitionActive(engine()) && target != -1 && LEVEL::IsUnlocked(engine(), target)) {
    selected_ = target;
    FakeDB::SetlastMainMenuLevelPosition(engine(), target);
  } else {
    selected_ = LEVEL::GetLastUnlockedAndAvailableLevel(engine());
  }
  StartCoroutine(MakeALevelTransition(transitionDelay));
}

Routine MainMenuLevelIcons::MakeALevelTransition(float delay) {
  co_await WaitForSecondsRealtime(delay);
  FakeDB::ResetLevelTransition(engine());
  LEVEL::LoadLevel(engine(), selected_);
}

}  // namespace gyre
