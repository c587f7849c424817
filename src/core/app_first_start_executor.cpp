#include "core/app_first_start_executor.h"

#include <memory>

#include "core/app_started_manager.h"
#include "core/fake_db.h"
#include "core/game_manager.h"
#include "core/level_session.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace gyre {

bool& AppFirstStartExecutor::FirstExecution(Engine& engine) { return LevelSession::Of(engine).firstExecution; }

void AppFirstStartExecutor::StartMethod(Engine& engine) {
  FirstExecution(engine) = true;
  FakeDB::ResetLevelTransition(engine);
  // Logs an error and gives none when the first scene has no game manager.
  GameManager* gm = GameManager::Instance();
  if (AppStartedManager::Instance) {
    Log::Info("Soft Start");
    return;
  }
  if (!gm) return;
  engine.Instantiate("Prefabs/AppStartedManager");
  const int saved = FakeDB::CurrLevel(engine);
  if (gm->GetCurrentLevelNumber() != saved) gm->LoadNewLevel(saved, 0);
}

Connection AppFirstStartExecutor::RunAfterFirstSceneLoad(Engine& engine) {
  // The flag lives in the listener so the method runs after the first load only.
  auto done = std::make_shared<bool>(false);
  return Connection(engine.onSceneLoaded, [done, &engine](const std::string&) {
    if (*done) return;
    *done = true;
    StartMethod(engine);
  });
}

}  // namespace gyre
