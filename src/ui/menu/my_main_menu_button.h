#pragma once
// MyMainMenuButton: a menu button that highlights itself while selected or hovered: its image
// shows at alpha 0.6 and the button grows to 1.15.
#include "platform/ref.h"
#include "platform/ui/button.h"

namespace gyre {

class Image;

class MyMainMenuButton : public Button {
 public:
  bool selected = false;
  /// Its image, found on creation.
  Ref<Image> buttonImg;

  void Awake() override;
  bool Selected() const { return selected; }
  void SetSelected(bool value);

  void OnSelect() override;
  void OnDeselect() override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
};

}  // namespace gyre
