#pragma once
// SeedDisplay: a label that reads "Seed " and the seed of the current endless level.
#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class Text;

class SeedDisplay : public Component {
 public:
  /// The Text on this object when not set.
  Ref<Text> seedTxt;
  void Awake() override;
};

}  // namespace gyre
