/*
 * Drives the button components through a real submit and compares the scene, the attempt count and
 * the quit request afterwards. Each case rebuilds level 6 with one component on its button, so the
 * cases share the engine and the store.
 */
#include <gtest/gtest.h>

#include "core/fake_db.h"
#include "ui/menu/load_level.h"
#include "ui/hud/play_again_btn.h"
#include "ui/menu/quit_app_button.h"
#include "ui/hud/restart_level_btn.h"
#include "game_flow_fixture.h"
#include "platform/ui/button.h"

namespace gyre::testing {
namespace {

using ButtonComponents = GameFlowTest;

TEST_F(ButtonComponents, ClicksRestartReplayOrQuit) {
  struct Case {
    std::string what;
    std::function<void(GameObject&)> add;
    std::string sceneAfter;
    int attempts;
    bool quit;
  };
  // The quit case stands last because every case reads the quit request of the same engine and the
  // first two expect it to be unset.
  const std::vector<Case> cases = {
      {"restart", [](GameObject& o) { o.AddComponent<RestartLevelBtn>(); }, "level7", 1, false},
      {"play again", [](GameObject& o) { o.AddComponent<PlayAgainBtn>(); }, "intro", 0, false},
      {"quit", [](GameObject& o) { o.AddComponent<QuitAppButton>(); }, "level7", 0, true},
  };
  for (int n = 1; n <= 6; ++n) LEVEL::UnlockLevelNumber(engine, n);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.SetInt("currentLevelAttempts", 0);
    // The button stays unbuilt until both components are on it. The captured case outlives the
    // scene builds of its own pass, and the next pass replaces the callback.
    scenes.extras["level7"] = [&c](Engine& e) {
      GameObject* object = e.CreateUnbuilt("Button");
      object->AddComponent<Button>();
      c.add(*object);
      e.Build(object);
    };
    Start(6);
    GameObject* object = engine.Find("Button");
    ASSERT_NE(object, nullptr);
    object->GetComponent<Button>()->OnSubmit();
    // Two frames are about 0.03 s, still inside the wait; the six that follow bring the total to
    // about 0.13 s.
    Frames(2);
    EXPECT_EQ(Scene(), "level7") << "the loads wait 0.1 s";
    RunFor(0.1);
    EXPECT_EQ(Scene(), c.sceneAfter);
    EXPECT_EQ(store.GetInt("currentLevelAttempts"), c.attempts);
    EXPECT_EQ(engine.quitRequested(), c.quit);
  }
}

// No scene is loaded, so there is no manager to delay the load or to record a previous level,
// which stays -1.
TEST_F(ButtonComponents, LoadLevelGoesAtOnceWithoutTheGameManager) {
  GameObject* object = engine.CreateObject("Loader");
  auto* loader = object->AddComponent<LoadLevel>();
  loader->levelToLoad = 3;
  loader->Go();
  Frames(1);
  EXPECT_EQ(Scene(), "level2");
  EXPECT_EQ(LEVEL::PrevLevelLoaded(engine), -1);
}

}  // namespace
}  // namespace gyre::testing
