#include "ui/menu/update_inifinity_mode_mec_type_state_by_checkbox.h"

#include <string>

#include "core/infinity_mode_progression.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/text.h"
#include "ui/menu/check_box.h"

namespace gyre {

void UpdateInifinityModeMecTypeStateByCheckbox::Awake() {
  checkbox = gameObject().GetComponent<CheckBox>();
  if (!checkbox)
    Log::Error("UpdateInifinityModeMecTypeStateByCheckbox PRECISA de um checkbox presente... (" + gameObject().name() +
               ")");
}

void UpdateInifinityModeMecTypeStateByCheckbox::Start() {
  CheckBox* box = checkbox.Get();
  if (!box) return;
  Listen(box->OnClickChanged, [this] { OnCheckboxClick(); });
  // The shown title is usually a translation; only a title that is a type's own name decides.
  if (const Text* title = box->titleTxt.Get())
    for (MecType t : AllMecTypes())
      if (title->text == MecTypeName(t)) mecType = t;
  if (InfinityModeProgression::GetMecTypeUnlockState(engine(), mecType)) {
    box->SetSelectable(true);
    ShowStoredSelection();
  } else {
    box->SetSelectable(false);
    box->SetState(false);
  }
}

void UpdateInifinityModeMecTypeStateByCheckbox::ShowStoredSelection() {
  if (CheckBox* box = checkbox.Get()) box->SetState(InfinityModeProgression::GetMecTypeSelectedState(engine(), mecType));
}

void UpdateInifinityModeMecTypeStateByCheckbox::OnCheckboxClick() {
  CheckBox* box = checkbox.Get();
  if (!box) return;
  // A locked mechanic's box keeps its state on a click (CheckBox), so nothing new is stored.
  if (!box->Selectable()) return;
  InfinityModeProgression::SetMecTypeSelectedState(engine(), mecType, box->State());
  ShowStoredSelection();
}

}  // namespace gyre
