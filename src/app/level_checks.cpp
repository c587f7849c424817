#include "app/level_checks.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "app/app_context.h"
#include "app/game_registry.h"
#include "camera/camera_tracked_obj.h"
#include "challenges/intro_level.h"
#include "core/game_manager.h"
#include "core/level_catalogue.h"
#include "core/level_data.h"
#include "mechanics/loop.h"
#include "mechanics/morango.h"
#include "mechanics/object_mover_ativator.h"
#include "mechanics/player.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/json_content.h"
#include "platform/store.h"

namespace gyre {

namespace {

// Scenes the catalogue names that are not levels of their own layout.
bool IsLayoutLevel(const std::string& scene) {
  static const std::set<std::string> kOthers = {"mainMenu", "procLevel", "InfinityMode", "theEnd"};
  return !kOthers.contains(scene);
}

void CheckBuilt(const Engine& engine, const std::string& file, std::vector<ContentProblem>& out) {
  auto count = [&](size_t n, size_t want, const std::string& what) {
    if (n != want)
      out.push_back({file, "", "a level needs exactly " + std::to_string(want) + " " + what + ", found " +
                                   std::to_string(n)});
  };
  count(engine.FindObjectsOfType<GameManager>(true).size(), 1, "GameManager");
  count(engine.FindObjectsOfType<Player>(true).size(), 1, "ball (Player)");
  const bool scripted = !engine.FindObjectsOfType<IntroLevel>(true).empty();
  if (!scripted) {
    const auto loops = engine.FindObjectsOfType<Loop>(true);
    count(static_cast<size_t>(std::count_if(loops.begin(), loops.end(), [](const Loop* l) { return l->isLastLoop; })),
          1, "last loop");
  }
  for (const ObjectMoverAtivator* activator : engine.FindObjectsOfType<ObjectMoverAtivator>(true))
    if (!activator->HasLoop())
      out.push_back({file, "", std::string(ObjectMoverAtivator::kNoLoopError) + ": the mover on \"" +
                                   activator->gameObject().name() + "\" moves no loop to wait for"});
  std::vector<int> order;
  for (const CameraTrackedObj* t : engine.FindObjectsOfType<CameraTrackedObj>(true)) order.push_back(t->ordem);
  std::sort(order.begin(), order.end());
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] != static_cast<int>(i)) {
      out.push_back({file, "", "camera-tracked objects must be numbered 0 to " + std::to_string(order.size() - 1) +
                                   " once each; number " + std::to_string(i) + " is " +
                                   (order[i] > static_cast<int>(i) ? "missing" : "repeated")});
      break;
    }
}

}  // namespace

std::vector<ContentProblem> CheckLevelScenes(const Settings& settings, JsonContentLibrary& content,
                                             std::vector<LevelPoints>* points) {
  std::vector<ContentProblem> problems;
  std::map<std::string, int> levels;
  for (const LevelData* record : LEVEL::levelList())
    if (IsLayoutLevel(record->buildName)) levels.emplace(record->buildName, record->levelNumber);
  for (const std::string& scene : content.SceneNames()) {
    if (!levels.contains(scene)) continue;
    MemoryStore store;
    ManualRealClock clock;
    Engine engine(EngineOptions{.realClock = &clock, .store = &store, .settings = &settings, .content = &content});
    ConnectGameFeatures(engine);
    AddHeadlessSystems(engine, settings);
    if (!engine.LoadSceneNow(scene)) continue;  // the content checks report why
    CheckBuilt(engine, content.SceneLabel(scene), problems);
    if (points)
      points->push_back({levels.at(scene), scene, static_cast<int>(engine.FindObjectsOfType<Morango>(true).size())});
  }
  return problems;
}

}  // namespace gyre
