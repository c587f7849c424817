/*
 * Writes the seed into the label once, in Awake; a seed drawn later does not change the text.
 */
#include "ui/menu/seed_display.h"

#include <string>

#include "core/infinity_manager.h"
#include "platform/game_object.h"
#include "platform/ui/text.h"

namespace gyre {

void SeedDisplay::Awake() {
  if (!seedTxt) seedTxt = gameObject().GetComponent<Text>();
  if (Text* t = seedTxt.Get()) t->SetText("Seed " + std::to_string(InfinityManager::lastSeed(engine())));
}

}  // namespace gyre
