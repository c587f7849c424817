#pragma once
// UpdateInifinityModeMecTypeStateByCheckbox: ties a mechanic's check box in the endless panels to
// the player's selection of that mechanic. A locked mechanic's box is unselectable and unticked
// (its stored selection stays); an unlocked one shows the stored selection, and a click stores
// the box's new state, then shows the stored selection again (plain loops always stay ticked).
#include "core/mec_type.h"
#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class CheckBox;

class UpdateInifinityModeMecTypeStateByCheckbox : public Component {
 public:
  /// The mechanic; a title text that names a type ("CANNONS") decides it on the first frame.
  MecType mecType = MecType::LOOPS;
  /// The check box on the same object, taken on creation.
  Ref<CheckBox> checkbox;

  void Awake() override;
  void Start() override;
  void OnCheckboxClick();

 private:
  void ShowStoredSelection();
};

}  // namespace gyre
