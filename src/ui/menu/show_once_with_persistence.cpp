/*
 * Uses an integer in the store as a "seen" mark. An absent key reads as 0 and counts as the first
 * time; objects with the same key share one mark.
 */
#include "ui/menu/show_once_with_persistence.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/store.h"

namespace gyre {

void ShowOnceWithPersistence::Awake() {
  if (key.empty()) {
    Log::Error("ShowOnceWithPersistence on " + gameObject().name() + " has no key");
    return;
  }
  KeyValueStore& store = engine().store();
  if (store.GetInt(key, 0) == 0) {
    store.SetInt(key, 1);
    return;
  }
  gameObject().SetActive(false);
  engine().Destroy(&gameObject());
}

}  // namespace gyre
