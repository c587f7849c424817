#pragma once
// CheckBox: a check box with an animated tick. Its state shows as the tick; a non-selectable box
// is faded and lets the pointer through, but still reports clicks.
#include <string>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace gyre {

class Button;
class CanvasGroup;
class Image;
class Text;
class Transform;

class CheckBox : public Component {
 public:
  /// The selected-state tint given to the box's button.
  static constexpr Color kSelectedTint{86 / 255.0f, 186 / 255.0f, 210 / 255.0f, 1};

  bool state = false;
  bool selectable = true;
  Event<bool> OnStateChanged;
  Event<> OnClickChanged;
  /// Found on creation.
  Ref<CanvasGroup> canvasGroup;
  Ref<Image> outterBoxImg;
  Ref<Image> internBoxImg;
  /// The tick.
  Ref<GameObject> checkedTransform;
  Ref<Button> checkboxBtn;
  /// Found in the children on creation.
  Ref<Text> titleTxt;

  void Awake() override;
  void OnEnable() override;

  bool State() const { return state; }
  /// Stores the state (wobbling tick and box when it changes) and always raises OnStateChanged.
  void SetState(bool value);
  bool Selectable() const { return selectable; }
  void SetSelectable(bool value);
  void SetTitle(const std::string& title);
  /// Inverts the state when selectable; raises OnClickChanged in every case.
  void CheckboxClick();
};

}  // namespace gyre
