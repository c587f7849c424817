#pragma once
// UIMan: the interface manager kept across scene loads. The first copy lives for the whole run;
// later copies destroy themselves. It carries no behaviour yet.
#include "platform/component.h"
#include "platform/engine.h"

namespace gyre {

class UIMan : public Component, public Singleton<UIMan> {
 public:
  /// Becomes Instance and survives scene loads, or destroys its object when one already exists.
  void Awake() override;
};

}  // namespace gyre
