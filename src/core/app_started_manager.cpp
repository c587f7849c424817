/*
 * Keeps the first start marker across scene loads and removes later copies before they can touch
 * the counter.
 */
#include "core/app_started_manager.h"

#include "core/app_first_start_executor.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace gyre {

void AppStartedManager::Awake() {
  if (Instance && Instance.Get() != this) {
    engine().Destroy(&gameObject());
    return;
  }
  Instance = this;
  engine().DontDestroyOnLoad(&gameObject());
  // StartMethod raises the flag before it instantiates the prefab, so its marker gets 1.
  counter = AppFirstStartExecutor::FirstExecution(engine()) ? 1 : 0;
}

}  // namespace gyre
