#pragma once
// ChangeLangButton: the main menu's language button. A click (or Submit) moves to the next of the
// ten interface languages; while the button is selected, pushing the horizontal axis right or
// left moves to the next or the previous one (on the push, not while held). The choice is saved
// at once (FakeDB::SetLinguagem), and every bound text follows.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ui/pointer_events.h"

namespace gyre {

class Button;
class Image;

class ChangeLangButton : public Component, public SelectHandler, public DeselectHandler {
 public:
  bool selected = false;
  /// Position of the saved language in `linguas`; −1 for a code outside the list.
  int currentLangIndex = 0;
  std::vector<std::string> linguas{"ENG", "CH", "JP", "KO", "GER", "FR", "ES", "IT", "RU", "PT"};
  Ref<Image> buttonImg;
  /// The button whose click moves on; the one on this object when not set.
  Ref<Button> btn;
  int lastHor = 0;

  void Awake() override;
  void Update() override;
  void OnSelect() override { selected = true; }
  void OnDeselect() override { selected = false; }

  void ChangeNextLanguage();
  void ChangePrevLanguage();
  /// The index of the language after (`step` 1) or before (−1) the one at `index` among `n`.
  static int Step(int index, int step, int n);

 private:
  void Store(int index);
};

}  // namespace gyre
