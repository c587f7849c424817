#pragma once
// RestartLevelBtn: a button that reloads the current level.
#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class Button;

class RestartLevelBtn : public Component {
 public:
  /// The button on the same object; taken on creation when not set.
  Ref<Button> btn;

  /// Subscribes the click: `GameManager::ReloadCurrentLevel(0.1)`.
  void Awake() override;
};

}  // namespace gyre
