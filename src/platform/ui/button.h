#pragma once
// A button: raises onClick on a pointer click (press and release over it) or on submit while
// selected, when interactable.
#include "platform/event.h"
#include "platform/ui/selectable.h"

namespace gyre {

class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
 public:
  Event<> onClick;

  void OnPointerClick(const PointerEventData&) override { Press(); }
  void OnSubmit() override { Press(); }

 private:
  void Press() {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
  }
};

}  // namespace gyre
