/*
 * Runs the base handlers, then sets the flag before raising the event, so listeners read the new
 * state.
 */
#include "ui/menu/my_selectable.h"

namespace gyre {

void MySelectable::OnSelect() {
  Selectable::OnSelect();
  isSelected = true;
  OnSelectChanged.Invoke(true);
}

void MySelectable::OnDeselect() {
  Selectable::OnDeselect();
  isSelected = false;
  OnSelectChanged.Invoke(false);
}

}  // namespace gyre
