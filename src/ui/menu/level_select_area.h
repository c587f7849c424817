#pragma once
// LevelSelectArea: the selectable strip over the level map, with two arrow buttons beside it.
// While the strip holds the UI selection its arrows take the play button's selected tint, and the
// horizontal axis presses the next (right) or previous (left) arrow on each change of direction
// and releases both when it comes back to the centre; a side on which the strip has a navigation
// neighbour is left for that neighbour instead. The arrows' clicks are scene wiring.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace gyre {

class Button;
class ButtonEventsForwarder;
class HoldButton;
class Image;

class LevelSelectArea : public Component {
 public:
  /// Reports the strip's selection; found on this object when not set.
  Ref<ButtonEventsForwarder> btnEvents;
  /// Its selected tint colours the arrows while the strip is selected.
  Ref<Button> playLevelBtn;
  Ref<HoldButton> nextBtn, prevBtn;
  Ref<Image> nextBtnImg, prevBtnImg;
  /// Read from `nextBtnImg` on creation.
  Color arrowButtonsOriginalColor{1, 1, 1, 1};
  bool selected = false;
  int hor = 0, lastHorValue = 0;

  bool Selected() const { return selected; }
  void Awake() override;
  void Update() override;
  void OnSelectedChangeEvent(bool value);
};

}  // namespace gyre
