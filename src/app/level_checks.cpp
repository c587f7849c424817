/*
 * Builds authored content in short-lived headless engines and gathers rule breaks as
 * ContentProblem entries instead of stopping at the first bad scene or template. The level pass
 * loads each scene that both the catalogue and the content library name, then hands the engine to
 * CheckBuilt, which queries the live objects. The chunk pass instantiates one template at a time
 * and compares its components with the content index. Neither pass steps a frame, so the rules see
 * objects as loading or instantiating left them.
 */
#include "app/level_checks.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "app/app_context.h"
#include "app/game_registry.h"
#include "camera/camera_tracked_obj.h"
#include "challenges/balanco_challenge.h"
#include "challenges/end_game_level.h"
#include "challenges/intro_level.h"
#include "core/game_manager.h"
#include "core/level_catalogue.h"
#include "core/level_data.h"
#include "mechanics/loop.h"
#include "mechanics/morango.h"
#include "mechanics/object_mover_ativator.h"
#include "mechanics/player.h"
#include "platform/content.h"
#include "platform/json_content.h"
#include "platform/transform.h"
#include "levelgen/chunk.h"
#include "levelgen/chunk_catalogue.h"
#include "platform/engine.h"
#include "platform/json_content.h"
#include "platform/store.h"

namespace gyre {

namespace {

// Scenes the catalogue names that are not levels of their own layout.
bool IsLayoutLevel(const std::string& scene) {
  // This is a list of exceptions, so a scene name not listed here counts as a layout level and
  // gets checked.
  static const std::set<std::string> kOthers = {"mainMenu", "procLevel", "InfinityMode", "theEnd"};
  return !kOthers.contains(scene);
}

void CheckBuilt(const Engine& engine, const std::string& file, std::vector<ContentProblem>& out) {
  // Appends a problem only on a mismatch and returns nothing, so one scene can report several
  // broken counts in a single pass.
  auto count = [&](size_t n, size_t want, const std::string& what) {
    if (n != want)
      out.push_back({file, "", "a level needs exactly " + std::to_string(want) + " " + what + ", found " +
                                   std::to_string(n)});
  };
  count(engine.FindObjectsOfType<GameManager>(true).size(), 1, "GameManager");
  count(engine.FindObjectsOfType<Player>(true).size(), 1, "ball (Player)");
  // The scripted levels have no last loop of their own: the intro and the ending are won by their
  // script, the swing challenge makes every loop a last loop at its end.
  const bool scripted = !engine.FindObjectsOfType<IntroLevel>(true).empty() ||
                        !engine.FindObjectsOfType<EndGameLevel>(true).empty() ||
                        !engine.FindObjectsOfType<BalancoChallenge>(true).empty();
  if (!scripted) {
    const auto loops = engine.FindObjectsOfType<Loop>(true);
    count(static_cast<size_t>(std::count_if(loops.begin(), loops.end(), [](const Loop* l) { return l->isLastLoop; })),
          1, "last loop");
  }
  for (const ObjectMoverAtivator* activator : engine.FindObjectsOfType<ObjectMoverAtivator>(true))
    if (!activator->HasLoop())
      out.push_back({file, "", std::string(ObjectMoverAtivator::kNoLoopError) + ": the mover on \"" +
                                   activator->gameObject().name() + "\" moves no loop to wait for"});
  // After sorting, a complete numbering has each value equal to its index. With 0, 1, 3 the value
  // at index 2 is 3, so number 2 is reported missing. A scene with no tracked objects passes.
  std::vector<int> order;
  for (const CameraTrackedObj* t : engine.FindObjectsOfType<CameraTrackedObj>(true)) order.push_back(t->ordem);
  std::sort(order.begin(), order.end());
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] != static_cast<int>(i)) {
      out.push_back({file, "", "camera-tracked objects must be numbered 0 to " + std::to_string(order.size() - 1) +
                                   " once each; number " + std::to_string(i) + " is " +
                                   (order[i] > static_cast<int>(i) ? "missing" : "repeated")});
      // One gap shifts every later value off its index, so going on would report the same mistake
      // again and again.
      break;
    }
}

}  // namespace

std::vector<ContentProblem> CheckLevelScenes(const Settings& settings, JsonContentLibrary& content,
                                             std::vector<LevelPoints>* points) {
  std::vector<ContentProblem> problems;
  std::map<std::string, int> levels;
  // emplace keeps the first record when two share a build name, so that record's number is the one
  // listed with the points.
  for (const LevelData* record : LEVEL::levelList())
    if (IsLayoutLevel(record->buildName)) levels.emplace(record->buildName, record->levelNumber);
  for (const std::string& scene : content.SceneNames()) {
    if (!levels.contains(scene)) continue;
    // The engine is given pointers to the store and clock, so both are declared before it and
    // outlive it. Being local to the loop body, they also keep one scene's saved state from
    // reaching the next.
    MemoryStore store;
    ManualRealClock clock;
    Engine engine(EngineOptions{.realClock = &clock, .store = &store, .settings = &settings, .content = &content});
    ConnectGameFeatures(engine);
    AddHeadlessSystems(engine, settings);
    if (!engine.LoadSceneNow(scene)) continue;  // the content checks report why
    CheckBuilt(engine, content.SceneLabel(scene), problems);
    // Points are appended even when the scene broke rules; only a scene that failed to load has no
    // entry.
    if (points)
      points->push_back({levels.at(scene), scene, static_cast<int>(engine.FindObjectsOfType<Morango>(true).size())});
  }
  return problems;
}

std::vector<ContentProblem> CheckChunkTemplates(const Settings& settings, JsonContentLibrary& content) {
  std::vector<ContentProblem> problems;
  const nlohmann::json& index = content.ChunkIndex();
  for (const std::string& path : content.TemplatesIn(ChunkCatalogue::kFolder)) {
    // One engine per template: the copy is checked as built, before any frame runs.
    MemoryStore store;
    ManualRealClock clock;
    Engine engine(EngineOptions{.realClock = &clock, .store = &store, .settings = &settings, .content = &content});
    AddHeadlessSystems(engine, settings);
    const std::string file = "content/" + *TemplateFileFor(path);
    auto problem = [&](const std::string& reason) { problems.push_back({file, "", reason}); };
    int number = 0;
    const std::string name = content.TemplateName(path);
    if (!ChunkCatalogue::NumberOf(name, number)) {
      problem("a chunk template is named \"Chunk (N)\", found \"" + name + "\"");
      // Without a number there is no index entry to compare with, so the template's other checks
      // are skipped.
      continue;
    }
    GameObject* copy = engine.Instantiate(path, {0, 0});
    const Chunk* chunk = copy ? copy->GetComponent<Chunk>() : nullptr;
    if (!chunk) {
      problem("no Chunk on the template's root");
      continue;
    }
    const GameObject* exit = chunk->lastElement.Get();
    // A missing exit does not end the checks; only the distance test below, which measures from
    // it, is left out.
    if (!exit) problem("the Chunk names no exit element (lastElement)");
    std::vector<int> order;
    for (const CameraTrackedObj* t : copy->GetComponentsInChildren<CameraTrackedObj>(true)) order.push_back(t->ordem);
    std::sort(order.begin(), order.end());
    if (order.empty()) problem("a chunk needs at least one camera-tracked object");
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i] != static_cast<int>(i)) {
        problem("camera-tracked objects must be numbered 0 to " + std::to_string(order.size() - 1) + " once each");
        break;
      }
    // A template without a next-chunk area passes unreported. A rectangle's farthest point from
    // the exit is a corner, so the upper limit holds for the whole area. With the exit at (0, 0)
    // and an area at x 8, y -5, 4 wide and 10 high, the corners lie about 9.43 and 13 away, which
    // passes.
    if (std::optional<Rect> area = chunk->NextChunkAreaBounds(); area && exit) {
      const Vec2 from = exit->transform().position();
      for (Vec2 corner : {Vec2{area->x, area->y}, Vec2{area->x + area->w, area->y}, Vec2{area->x, area->y + area->h},
                          Vec2{area->x + area->w, area->y + area->h}}) {
        const float d = Vec2::Distance(corner, from);
        // The small tolerance keeps float rounding from rejecting a corner placed exactly on a
        // limit.
        if (d < 9 - 1e-3f || d > 13 + 1e-3f) {
          problem("the next-chunk area reaches " + std::to_string(d) + " units from the exit; it lies 9 to 13 away");
          break;
        }
      }
    }
    const std::string key = std::to_string(number);
    // The order of these tests matters: indexing a const JSON object with an absent key is
    // undefined, so contains must come before each use of index[key].
    if (!index.is_object() || !index.contains(key) || !index[key].is_object() || !index[key].contains("mechanics")) {
      problem("the content index's \"chunks\" section does not list chunk " + key);
    } else {
      // Comparing sets ignores order and repeats, so a template declaring A, B, A matches an index
      // listing B, A.
      std::set<std::string> listed, declared;
      for (const auto& m : index[key]["mechanics"])
        if (m.is_string()) listed.insert(m.get<std::string>());
      for (Chunk::MecType t : chunk->mecTypes) declared.insert(Chunk::MecTypeName(t));
      if (listed != declared) problem("its mechanic types differ from the content index's for chunk " + key);
    }
  }
  return problems;
}

}  // namespace gyre
