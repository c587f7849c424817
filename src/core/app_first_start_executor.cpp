#include "core/app_first_start_executor.h"

#include <memory>

#include "core/app_started_manager.h"
#include "core/fake_db.h"
#include "core/game_manager.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace gyre {

void AppFirstStartExecutor::StartMethod() {
  FirstExecution = true;
  FakeDB::ResetLevelTransition();
  // Logs an error and gives none when the first scene has no game manager.
  GameManager* gm = GameManager::Instance();
  if (AppStartedManager::Instance) {
    Log::Info("Soft Start");
    return;
  }
  if (!gm) return;
  gm->engine().Instantiate("Prefabs/AppStartedManager");
  const int saved = FakeDB::CurrLevel();
  if (gm->GetCurrentLevelNumber() != saved) gm->LoadNewLevel(saved, 0);
}

Connection AppFirstStartExecutor::RunAfterFirstSceneLoad(Engine& engine) {
  // The flag lives in the listener so the method runs after the first load only.
  auto done = std::make_shared<bool>(false);
  return Connection(engine.onSceneLoaded, [done](const std::string&) {
    if (*done) return;
    *done = true;
    StartMethod();
  });
}

}  // namespace gyre
