/*
 * Builds the test scenes in code: managed names get a cover and a GameManager, while other names
 * start empty and may be filled by `extras`.
 */
#include "timing_fixture.h"

#include "core/game_manager.h"
#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"
#include "timing/level_timer_manager.h"

namespace gyre::testing {

bool CodeScenes::BuildScene(Engine& engine, std::string_view name) {
  std::vector<GameObject*> roots;
  if (managed.count(name)) {
    GameObject* cover = engine.CreateUnbuilt("NextLevelTransition");
    cover->AddComponent<RectTransform>()->sizeDelta = {0, 0};
    roots.push_back(cover);
    GameObject* manager = engine.CreateUnbuilt("GameManager");
    manager->AddComponent<GameManager>()->levelTimerManagerPf = {"Prefabs/LevelTimerManager"};
    roots.push_back(manager);
  }
  for (GameObject* root : roots) engine.Build(root);
  // Extras run after the roots are built, so they can rely on the manager being there.
  if (auto it = extras.find(name); it != extras.end()) it->second(engine);
  return true;
}

// Position, angle and parent are ignored; a path other than the level timer's gives null.
GameObject* CodeScenes::InstantiateTemplate(Engine& engine, std::string_view path, Vec2, float, Transform*) {
  if (path != "Prefabs/LevelTimerManager") return nullptr;
  GameObject* copy = engine.CreateUnbuilt("LevelTimerManager(Clone)");
  copy->AddComponent<LevelTimerManager>();
  engine.Build(copy);
  return copy;
}

}  // namespace gyre::testing
