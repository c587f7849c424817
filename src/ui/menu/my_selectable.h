#pragma once
// MySelectable: a selectable that reports its selection changes as an event.
#include "platform/event.h"
#include "platform/ui/selectable.h"

namespace gyre {

class MySelectable : public Selectable {
 public:
  Event<bool> OnSelectChanged;
  bool isSelected = false;

  bool IsSelected() const { return isSelected; }
  void OnSelect() override;
  void OnDeselect() override;
};

}  // namespace gyre
