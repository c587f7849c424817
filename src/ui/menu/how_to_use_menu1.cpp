/*
 * Shows the panel only while its stored flag is still 0, then sets the flag, so later loads hide
 * it.
 */
#include "ui/menu/how_to_use_menu1.h"

#include "core/store_keys.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/store.h"

namespace gyre {

void HowToUseMenu1::Awake() {
  KeyValueStore& store = engine().store();
  if (GameObject* p = panel.Get()) p->SetActive(store.GetInt(StoreKeys::kHowToUseMenu, 0) == 0);
  store.SetInt(StoreKeys::kHowToUseMenu, 1);
}

}  // namespace gyre
