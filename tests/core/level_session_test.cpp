/*
 * Checks how long a level session's state lives and which engine owns it. Each engine has its own
 * session, holding values for the current run, reached with ThisRun, and values that outlast it,
 * reached with Get. Entering another scene starts a new run, whether the catalogue asks for the
 * change or the scene is loaded directly.
 */
#include "core/level_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_first_start_executor.h"
#include "core/game_events.h"
#include "core/level_catalogue.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/settings.h"
#include "platform/store.h"

namespace gyre {
namespace {

// Every scene exists and is empty.
class EmptyScenes : public ContentLibrary {
 public:
  std::vector<std::string> SceneNames() const override { return {"intro", "level0", "mainMenu"}; }
  bool HasScene(std::string_view) const override { return true; }
  bool BuildScene(Engine&, std::string_view) override { return true; }
  GameObject* InstantiateTemplate(Engine&, std::string_view, Vec2, float, Transform*) override { return nullptr; }
  bool HasTemplate(std::string_view) const override { return false; }
};

// Used as the type that selects a slot. The zero default is what a freshly made slot shows, so a 0
// read back after a write means the slot was renewed.
struct RunMark {
  int value = 0;
};

// One complete engine with its own clock, store and content. The engine holds pointers to the
// other members, so it stays last.
struct Side {
  ManualRealClock clock;
  MemoryStore store;
  Settings settings{.encryptionKey = "MDEyMzQ1Njc4OWFiY2RlZmdoaWprbG1u"};
  EmptyScenes scenes;
  Engine engine{EngineOptions{.realClock = &clock, .store = &store, .settings = &settings, .content = &scenes}};
};

TEST(LevelSession, TwoEnginesSideBySideShareNothing) {
  Side a, b;
  LevelSession& first = LevelSession::Of(a.engine);
  LevelSession& second = LevelSession::Of(b.engine);
  ASSERT_NE(&first, &second);
  first.SetEntradasNec(4);
  first.ThisRun<RunMark>().value = 1;
  // The same type is used for both calls, yet 1 and 2 are kept apart: run state and session state
  // are separate slots.
  first.Get<RunMark>().value = 2;
  AppFirstStartExecutor::FirstExecution(a.engine) = true;
  int heard = 0;
  Connection c(GameEvents::Of(b.engine).SceneChanging, [&](const std::string&) { ++heard; });
  // Raises the scene change in the first engine only; the listener above is attached to the second
  // and must stay silent.
  LEVEL::LoadLevel(a.engine, 0);

  EXPECT_EQ(second.entradasNec(), 0);
  EXPECT_EQ(second.ThisRun<RunMark>().value, 0);
  EXPECT_EQ(second.Get<RunMark>().value, 0);
  EXPECT_FALSE(AppFirstStartExecutor::FirstExecution(b.engine));
  EXPECT_EQ(heard, 0) << "the other engine's scene change is not this one's";
}

TEST(LevelSession, EachRunOfALevelBeginsAfreshTheSessionGoesOn) {
  struct Case {
    const char* name;
    bool throughCatalogue;  // else the scene is loaded directly (start-up, tests)
  };
  for (const Case& c : {Case{"catalogue change", true}, Case{"direct load", false}}) {
    SCOPED_TRACE(c.name);
    // A new engine for each case, so the second starts with nothing left by the first.
    Side side;
    Engine& engine = side.engine;
    ASSERT_TRUE(engine.LoadSceneNow("level0"));
    LevelSession& session = LevelSession::Of(engine);
    session.SetEntradasNec(3);
    session.ThisRun<RunMark>().value = 1;
    session.Get<RunMark>().value = 2;
    AppFirstStartExecutor::FirstExecution(engine) = true;
    std::vector<int> entries;
    // Connected after level0 was loaded and the count set to 3, so the list records only what the
    // coming change announces.
    Connection heard(session.OnEntradaNecChanged, [&](int v) { entries.push_back(v); });

    if (c.throughCatalogue) {
      LEVEL::LoadLevel(engine, 9999);
      EXPECT_EQ(session.entradasNec(), 0) << "the new run begins when the change is asked for";
      engine.StepHeadless(side.clock);
      EXPECT_EQ(engine.activeSceneName(), "mainMenu");
    } else {
      ASSERT_TRUE(engine.LoadSceneNow("mainMenu"));
    }
    // On the catalogue path the reset comes with the request and the scene loads a frame later.
    // That load must not start a second run, or this list would hold two zeros.
    EXPECT_EQ(entries, std::vector<int>{0}) << "one new run, announced once";
    EXPECT_EQ(session.ThisRun<RunMark>().value, 0);
    EXPECT_EQ(session.Get<RunMark>().value, 2);
    EXPECT_TRUE(AppFirstStartExecutor::FirstExecution(engine));
  }
}

}  // namespace
}  // namespace gyre
