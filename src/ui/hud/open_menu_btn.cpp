#include "ui/hud/open_menu_btn.h"

#include "core/game_events.h"
#include "core/game_services.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "ui/hud/game_menu.h"

namespace gyre {

void OpenMenuBtn::Awake() {
  if (!btn) btn = Ref<Button>(gameObject().GetComponent<Button>());
  if (Button* b = btn.Get()) Listen(b->onClick, [this] { Click(); });
  // The first toggle of the scene answers the menu buttons.
  GameServices& services = GameServices::Of(engine());
  if (!services.menuToggle) services.menuToggle = this;
  Listen(GameEvents::Of(engine()).MenuToggleRequested, [this] {
    if (GameServices::Of(engine()).menuToggle == this) Click();
  });
}

GameMenu* OpenMenuBtn::Menu() const { return menu ? menu.Get() : GameMenu::InstanceOrNull(); }

void OpenMenuBtn::Click() {
  GameMenu* m = Menu();
  if (!m || !m->allowEnterMenu) return;
  PlayGameSound(engine(), GameSound::BtnClick1);
  m->SetVisible(!m->Visible());
  // Back in play the one button is the game's again: a toggle left selected would take the next
  // Space as another click and pause at once.
  if (!m->Visible())
    if (EventSystem* events = EventSystem::current(); events && events->currentSelectedGameObject() == &gameObject())
      events->SetSelectedGameObject(nullptr);
}

}  // namespace gyre
