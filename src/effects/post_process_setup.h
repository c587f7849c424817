#pragma once
// Switches a scene's colour grading off: disables the grade (`postProcessVolume`, which then
// takes its colour transform off the picture) and, when set, what draws it (`postProcessLayer`).
#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class MainMenuColorConfig;

class PostProcessSetup : public Component {
 public:
  Ref<Component> postProcessLayer;
  Ref<MainMenuColorConfig> postProcessVolume;

  void Awake() override;
};

}  // namespace gyre
