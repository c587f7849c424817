#pragma once
// LoadLevel: loads a fixed level at once when a control bound to Go fires.
#include "platform/component.h"

namespace gyre {

class LoadLevel : public Component {
 public:
  /// Level number to load (set in the scene description).
  int levelToLoad = 0;

  /// Loads `levelToLoad` through the level catalogue now: no delay, no cover.
  void Go();
};

}  // namespace gyre
