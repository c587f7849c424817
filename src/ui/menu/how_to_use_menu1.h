#pragma once
// HowToUseMenu1: shows its panel on the first visit of the main menu only ("howToUseMenu").
#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class HowToUseMenu1 : public Component {
 public:
  Ref<GameObject> panel;
  void Awake() override;
};

}  // namespace gyre
