#pragma once
// A one-line text field. Selecting it focuses it: typed text (SDL text input, forwarded by the UI
// system) is inserted at the caret, Backspace deletes before it, Left/Right move it, Return or
// losing the selection ends the edit and raises onEndEdit. The shown text is written to
// `textComponent` (the placeholder shows while empty and unfocused).
#include <string>

#include "platform/event.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace gyre {

class InputField : public Selectable, public SubmitHandler {
 public:
  std::string text;               ///< UTF-8
  int characterLimit = 0;         ///< maximum code points; 0 for none
  Ref<Text> textComponent;        ///< shows the text and the caret
  Ref<Text> placeholder;          ///< shown while the text is empty and the field unfocused
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  bool isFocused() const { return focused_; }
  /// Caret position in code points from the start.
  int caretPosition() const { return caret_; }
  /// Replaces the text (caret to the end); raises onValueChanged when it changes.
  void SetText(std::string t);
  /// Inserts typed UTF-8 at the caret (control characters dropped, limit applied).
  void InsertText(const std::string& typed);
  /// Deletes the code point before the caret.
  void Backspace();
  /// Ends the edit: unfocuses and raises onEndEdit.
  void EndEdit();

  void Awake() override;
  void LateUpdate() override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnSubmit() override;
  void OnMove(MoveDirection dir) override;

 private:
  int Length() const;
  void Refresh();
  bool focused_ = false;
  int caret_ = 0;
};

}  // namespace gyre
