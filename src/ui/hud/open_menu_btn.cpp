#include "ui/hud/open_menu_btn.h"

#include "core/game_events.h"
#include "core/game_services.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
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
}

}  // namespace gyre
