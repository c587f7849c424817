/*
 * On creation, disables the grade and the component that draws it, skipping whichever reference is
 * unset.
 */
#include "effects/post_process_setup.h"

#include "effects/main_menu_background.h"

namespace gyre {

void PostProcessSetup::Awake() {
  if (Component* layer = postProcessLayer.Get()) layer->SetEnabled(false);
  if (MainMenuColorConfig* volume = postProcessVolume.Get()) volume->SetEnabled(false);
}

}  // namespace gyre
