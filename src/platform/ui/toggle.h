#pragma once
// A check box: a click or submit flips isOn and raises onValueChanged; the check mark graphic is
// shown only while on.
#include "platform/event.h"
#include "platform/ui/selectable.h"

namespace gyre {

class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
 public:
  bool isOn = false;
  Ref<Graphic> graphic;  ///< the check mark
  Event<bool> onValueChanged;

  /// Sets the state; raises onValueChanged when it changes.
  void SetIsOn(bool on);
  /// Sets the state without raising onValueChanged.
  void SetIsOnWithoutNotify(bool on);

  void Awake() override;
  void OnPointerClick(const PointerEventData&) override { Flip(); }
  void OnSubmit() override { Flip(); }

 private:
  void Flip();
  void ShowMark();
};

}  // namespace gyre
