/*
 * Checks how the app start picks the scene the player sees: a start with no marker alive resumes
 * the saved level, while one with the marker alive leaves the loaded scene as it is. The tests
 * write progress into the store, call StartMethod directly or hook it to the first scene load,
 * then step frames so that the requested load can happen. The later tests cover duplicate
 * singletons, the list of build scenes and the press surface of the main menu.
 */
#include <gtest/gtest.h>

#include "core/app_first_start_executor.h"
#include "core/app_started_manager.h"
#include "core/fake_db.h"
#include "ui/menu/main_menu_init.h"
#include "core/scene_checker.h"
#include "game_flow_fixture.h"
#include "ui/hud/ui_man.h"

namespace gyre::testing {
namespace {

using AppStart = GameFlowTest;

TEST_F(AppStart, AColdStartResumesTheSavedCurrentLevel) {
  struct Case {
    int saved;
    std::string firstScene;
    std::string expectedScene;
  };
  // Level numbers and scene names do not run in step: save 12 resumes scene level10 and save 2
  // resumes level1. Saves 9999 and 0 leave the first scene as loaded.
  const Case cases[] = {
      {12, "mainMenu", "level10"},  // the level the game was closed in
      {9999, "mainMenu", "mainMenu"},
      {0, "intro", "intro"},
      {2, "intro", "level1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("saved " + std::to_string(c.saved) + " in " + c.firstScene);
    store.DeleteAll();
    // The wipe above also locks the levels again, and a locked level would be swapped for the last
    // playable one.
    for (int n = 1; n <= 12; ++n) LEVEL::UnlockLevelNumber(engine, n);
    AppFirstStartExecutor::FirstExecution(engine) = false;
    FakeDB::SetCurrLevel(engine, c.saved);
    // Plants a pending move so that the check after the load can show that the start cancels it.
    FakeDB::MakeLevelTransitionTo(engine, 5);
    {
      // Hooked up before the load because the start method runs after it. A marker left by the
      // previous case has to be gone first, or this would be a soft start.
      Connection start = AppFirstStartExecutor::RunAfterFirstSceneLoad(engine);
      if (AppStartedManager::Instance) engine.Destroy(&AppStartedManager::Instance->gameObject());
      Frames(1);
      ASSERT_TRUE(engine.LoadSceneNow(c.firstScene));
    }
    EXPECT_TRUE(AppFirstStartExecutor::FirstExecution(engine));
    EXPECT_FALSE(FakeDB::LevelTransitionActive(engine));
    ASSERT_TRUE(AppStartedManager::Instance);
    // SetUp zeroes the counter once per test, yet it reads 1 in all four cases, so it does not add
    // up over repeated cold starts.
    EXPECT_EQ(AppStartedManager::counter, 1);
    Frames(2);
    EXPECT_EQ(Scene(), c.expectedScene);
    EXPECT_TRUE(AppStartedManager::Instance) << "the marker survives scene loads";
  }
}

TEST_F(AppStart, TheStartMethodRunsAfterTheFirstLoadOnly) {
  FakeDB::SetCurrLevel(engine, 2);
  LEVEL::UnlockLevelNumber(engine, 1);
  LEVEL::UnlockLevelNumber(engine, 2);
  Connection start = AppFirstStartExecutor::RunAfterFirstSceneLoad(engine);
  ASSERT_TRUE(engine.LoadSceneNow("intro"));
  Frames(2);
  EXPECT_EQ(Scene(), "level1");
  // The connection is still alive here, so staying in intro shows that a second load does not
  // trigger the start method again.
  ASSERT_TRUE(engine.LoadSceneNow("intro"));
  Frames(2);
  EXPECT_EQ(Scene(), "intro");
}

TEST_F(AppStart, ASecondStartWithTheMarkerAliveIsASoftStart) {
  FakeDB::SetCurrLevel(engine, 2);
  ASSERT_TRUE(engine.LoadSceneNow("intro"));
  AppFirstStartExecutor::StartMethod(engine);
  ASSERT_TRUE(AppStartedManager::Instance);
  AppStartedManager* marker = AppStartedManager::Instance.Get();
  Frames(2);
  ASSERT_TRUE(engine.LoadSceneNow("intro"));
  log.Clear();
  AppFirstStartExecutor::StartMethod(engine);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Soft Start"));
  Frames(2);
  EXPECT_EQ(Scene(), "intro");
  EXPECT_EQ(AppStartedManager::Instance.Get(), marker);
}

// No scene is loaded, so no GameManager exists. The first execution is still marked as done, but
// no marker is made.
TEST_F(AppStart, WithoutAGameManagerNothingIsResumed) {
  FakeDB::SetCurrLevel(engine, 2);
  AppFirstStartExecutor::StartMethod(engine);
  EXPECT_TRUE(AppFirstStartExecutor::FirstExecution(engine));
  EXPECT_FALSE(AppStartedManager::Instance);
  EXPECT_TRUE(log.Contains("GameManager"));
}

TEST_F(AppStart, LaterMarkersAndInterfaceManagersDestroyThemselves) {
  GameObject* a = engine.CreateObject("Marker");
  a->AddComponent<AppStartedManager>();
  GameObject* b = engine.CreateObject("Marker");
  b->AddComponent<AppStartedManager>();
  GameObject* ui1 = engine.CreateObject("UIMan");
  ui1->AddComponent<UIMan>();
  GameObject* ui2 = engine.CreateObject("UIMan");
  ui2->AddComponent<UIMan>();
  // Raw pointers would dangle once the duplicates are destroyed; a Ref tests false instead.
  Ref<GameObject> second = b, secondUi = ui2;
  Frames(1);
  EXPECT_EQ(AppStartedManager::Instance.Get(), a->GetComponent<AppStartedManager>());
  EXPECT_FALSE(second);
  EXPECT_FALSE(secondUi);
  EXPECT_EQ(AppStartedManager::counter, 0);
  ASSERT_TRUE(engine.LoadSceneNow("intro"));
  EXPECT_TRUE(AppStartedManager::Instance);
  EXPECT_TRUE(UIMan::InstanceOrNull());
}

TEST_F(AppStart, SceneCheckerListsTheBuildScenesOnce) {
  EXPECT_TRUE(SceneChecker::SceneIsValid(engine, "level0"));
  EXPECT_FALSE(SceneChecker::SceneIsValid(engine, "level99"));
  // The list is kept from the first query, so a scene added later stays invalid. HasScene of the
  // fixture accepts every name, so the rejections must come from the list.
  scenes.buildList.push_back("late");
  EXPECT_FALSE(SceneChecker::SceneIsValid(engine, "late"));
  EXPECT_EQ(SceneChecker::scenesInBuild(engine), (std::vector<std::string>{"intro", "level0", "mainMenu"}));
}

TEST_F(AppStart, TheMainMenuSwitchesThePressSurfaceOff) {
  for (const std::string scene : {"mainMenu", "level0"}) {
    scenes.extras[scene] = [](Engine& e) {
      e.CreateObject("InputCanvas");
      e.CreateObject("Init")->AddComponent<MainMenuInit>();
    };
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    GameObject* surface = engine.Find("InputCanvas");
    ASSERT_NE(surface, nullptr);
    Frames(1);
    EXPECT_EQ(surface->activeSelf(), scene != "mainMenu") << scene;
  }
}

}  // namespace
}  // namespace gyre::testing
