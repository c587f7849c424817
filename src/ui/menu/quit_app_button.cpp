/*
 * Wires a button's click to the engine's quit call; with no button found, the component does
 * nothing.
 */
#include "ui/menu/quit_app_button.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"

namespace gyre {

void QuitAppButton::Awake() {
  if (!hideAppBtn) hideAppBtn = gameObject().GetComponent<Button>();
  if (Button* button = hideAppBtn.Get()) Listen(button->onClick, [this] { engine().Quit(); });
}

}  // namespace gyre
