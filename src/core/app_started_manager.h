#pragma once
// AppStartedManager: the persistent start marker. The first copy survives scene loads; later
// copies destroy themselves, so its presence tells a soft restart from a launch.
#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class AppStartedManager : public Component {
 public:
  /// The one live marker, or none.
  static inline Ref<AppStartedManager> Instance;
  /// 1 when the marker was created during the launch's start method, else 0.
  static inline int counter = 0;

  void Awake() override;
};

}  // namespace gyre
