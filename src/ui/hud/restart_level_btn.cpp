/*
 * Connects the click to reloading the current level; the manager is fetched on each click, and a
 * null one is skipped.
 */
#include "ui/hud/restart_level_btn.h"

#include "core/game_manager.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"

namespace gyre {

void RestartLevelBtn::Awake() {
  if (!btn) btn = gameObject().GetComponent<Button>();
  if (Button* button = btn.Get()) Listen(button->onClick, [] { if (GameManager* gm = GameManager::Instance()) gm->ReloadCurrentLevel(0.1f); });
}

}  // namespace gyre
