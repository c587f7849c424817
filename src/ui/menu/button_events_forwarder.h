#pragma once
// ButtonEventsForwarder: beside a selectable, reports its selection changes as an event. The
// selectable forwards its select and deselect to every forwarder on its object.
#include "platform/component.h"
#include "platform/event.h"

namespace gyre {

class ButtonEventsForwarder : public Component {
 public:
  Event<bool> OnSelectChanged;

  void OnSelect() { OnSelectChanged.Invoke(true); }
  void OnDeselect() { OnSelectChanged.Invoke(false); }
  void LateUpdate() override;

 private:
  bool wasSelected_ = false;
};

}  // namespace gyre
