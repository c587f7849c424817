#include "ui/hud/open_menu_btn.h"

#include "audio/sound_man.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "ui/hud/game_menu.h"

namespace gyre {

void OpenMenuBtn::Awake() {
  if (!btn) btn = Ref<Button>(gameObject().GetComponent<Button>());
  if (Button* b = btn.Get()) Listen(b->onClick, [this] { Click(); });
}

GameMenu* OpenMenuBtn::Menu() const { return menu ? menu.Get() : GameMenu::InstanceOrNull(); }

void OpenMenuBtn::Click() {
  GameMenu* m = Menu();
  if (!m || !m->allowEnterMenu) return;
  if (SoundMan* sound = SoundMan::InstanceOrNull()) sound->PlayBtnClick1();
  m->SetVisible(!m->Visible());
}

}  // namespace gyre
