#pragma once
// A headless engine whose scenes are built in code: every scene named by the level catalogue
// holds a transition cover and a GameManager (plus what a test adds), so tests follow the game
// flow from scene to scene without shipped content.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/va_man.h"
#include "core/app_first_start_executor.h"
#include "core/app_started_manager.h"
#include "core/game_manager.h"
#include "core/level_catalogue.h"
#include "core/level_data.h"
#include "levelgen/proc_level_manager.h"
#include "platform/analytics_service.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/ui/rect_transform.h"
#include "timing/level_timer_manager.h"

namespace gyre::testing {

class CodeScenes : public ContentLibrary {
 public:
  /// Runs after the standard objects of `scene` are created, before they are built.
  std::map<std::string, std::function<void(Engine&)>, std::less<>> extras;
  std::vector<std::string> buildList{"intro", "level0", "mainMenu"};

  std::vector<std::string> SceneNames() const override { return buildList; }
  bool HasScene(std::string_view) const override { return true; }
  bool BuildScene(Engine& engine, std::string_view name) override {
    std::vector<GameObject*> roots;
    GameObject* cover = engine.CreateUnbuilt("NextLevelTransition");
    cover->AddComponent<RectTransform>()->sizeDelta = {0, 0};
    roots.push_back(cover);
    GameObject* manager = engine.CreateUnbuilt("GameManager");
    auto* gm = manager->AddComponent<GameManager>();
    gm->isProcLevel = name == "procLevel";
    gm->isInfinityMode = name == "InfinityMode";
    gm->levelTimerManagerPf = {"Prefabs/LevelTimerManager"};
    roots.push_back(manager);
    if (name == "procLevel") {
      GameObject* builder = engine.CreateUnbuilt("ProcLevelManager");
      builder->AddComponent<ProcLevelManager>();
      roots.push_back(builder);
    }
    if (auto it = extras.find(name); it != extras.end()) it->second(engine);
    for (GameObject* root : roots) engine.Build(root);
    return true;
  }
  GameObject* InstantiateTemplate(Engine& engine, std::string_view path, Vec2, float, Transform*) override {
    GameObject* copy = nullptr;
    if (path == "Prefabs/AppStartedManager") {
      copy = engine.CreateUnbuilt("AppStartedManager(Clone)");
      copy->AddComponent<AppStartedManager>();
    } else if (path == "Prefabs/LevelTimerManager") {
      copy = engine.CreateUnbuilt("LevelTimerManager(Clone)");
      copy->AddComponent<LevelTimerManager>();
    } else if (path == "Prefabs/VAMan") {
      copy = engine.CreateUnbuilt("VAMan(Clone)");
      copy->AddComponent<VAMan>();
    } else {
      return nullptr;
    }
    engine.Build(copy);
    return copy;
  }
  bool HasTemplate(std::string_view path) const override {
    return path == "Prefabs/AppStartedManager" || path == "Prefabs/LevelTimerManager" || path == "Prefabs/VAMan";
  }
};

struct SentEvent {
  std::string sink;  // "engine" or "VA"
  std::string name;
  AnalyticsData data;
};

class GameFlowTest : public ::testing::Test {
 protected:
  GameFlowTest();

  void SetUp() override;
  /// Runs `n` headless frames of 1/60 s.
  void Frames(int n);
  /// Runs frames for `seconds` of real time.
  void RunFor(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  /// Loads the scene of level `n` at once (a generated level through "procLevelToLoad").
  void Enter(int n);
  /// Enters level `n` and runs its first frame.
  void Start(int n) {
    Enter(n);
    Frames(1);
  }
  GameManager* gm() const { return GameManager::InstanceOrNull(); }
  LevelTimerManager* timer() const { return LevelTimerManager::InstanceOrNull(); }
  const std::string& Scene() const { return engine.activeSceneName(); }
  static std::string SceneOf(int n) { return LEVEL::GetLevelData(n).buildName; }
  /// Events of that name sent to the engine's analytics service.
  std::vector<AnalyticsData> Sent(std::string_view name) const;
  static int Int(const AnalyticsData& d, const std::string& field) { return std::get<int>(d.at(field)); }

  ManualRealClock clock;
  ManualUtcClock utc{1767225600000};  // 2026-01-01T00:00:00Z
  MemoryStore store;
  Settings settings{.encryptionKey = "MDEyMzQ1Njc4OWFiY2RlZmdoaWprbG1u"};
  CodeScenes scenes;
  Engine engine;
  LogCapture log;
  std::vector<SentEvent> events;
  Connection engineSink, vaSink;
};

}  // namespace gyre::testing
