#pragma once
// QuitAppButton: a button that quits the application.
#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class Button;

class QuitAppButton : public Component {
 public:
  /// The button on the same object; taken on creation when not set.
  Ref<Button> hideAppBtn;

  /// Subscribes the click: asks the engine to quit.
  void Awake() override;
};

}  // namespace gyre
