#pragma once
// NewLevelsNotification: a one-off notice shown when the level catalogue has grown since the notice
// last ran (the catalogue's last level number is kept under "lastLevelKnow").
#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class CanvasGroup;
class RectTransform;

class NewLevelsNotification : public Component {
 public:
  static constexpr const char* kLastLevelKnowKey = "lastLevelKnow";

  /// Both taken from this object on creation.
  Ref<CanvasGroup> cg;
  Ref<RectTransform> rectT;

  void Awake() override;
  void CheckForNewLevelsAvailable();
  void SelfDestroy();
};

}  // namespace gyre
