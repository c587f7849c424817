#pragma once
// MobileLevelSelectionScroll: a scroll bar over the level map for touch screens; its value picks
// the icon at that fraction of the campaign. Inactive while a level transition is pending.
#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class MainMenuLevelIcons;
class RectTransform;
class Scrollbar;

class MobileLevelSelectionScroll : public Component {
 public:
  Ref<MainMenuLevelIcons> menuIcons;
  Ref<Scrollbar> scroll;
  /// Its height becomes the catalogue's last level number × 200.
  Ref<RectTransform> contentRect;
  float touchSensibility = 1;
  float maxLevelCount = 1;
  int lastLevelSelected = -1;

  void Awake() override;
  void Start() override;
  void OnScrollValueChanged(float v);
};

}  // namespace gyre
