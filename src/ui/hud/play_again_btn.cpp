/*
 * Connects the click to loading level 0; the manager is looked up at click time, and without one
 * the click does nothing.
 */
#include "ui/hud/play_again_btn.h"

#include "core/game_manager.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"

namespace gyre {

void PlayAgainBtn::Awake() {
  if (!btn) btn = gameObject().GetComponent<Button>();
  if (Button* button = btn.Get()) Listen(button->onClick, [] { if (GameManager* gm = GameManager::Instance()) gm->LoadNewLevel(0, 0.1f); });
}

}  // namespace gyre
