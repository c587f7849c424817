#pragma once
// PlayAgainBtn: a button that starts the campaign again from level 0.
#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class Button;

class PlayAgainBtn : public Component {
 public:
  /// The button on the same object; taken on creation when not set.
  Ref<Button> btn;

  /// Subscribes the click: `GameManager::LoadNewLevel(0, 0.1)`.
  void Awake() override;
};

}  // namespace gyre
