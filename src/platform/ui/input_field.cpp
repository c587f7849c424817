/*
 * Edits a UTF-8 string whose caret and limit count code points, turning them into byte offsets
 * only where the string is cut or joined. Each edit changes the text, then the caret, then the
 * shown string through Refresh, and raises onValueChanged last, so listeners see a finished state.
 */
#include "platform/ui/input_field.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/text/text_layout.h"

namespace gyre {
namespace {
// Byte offset of code point `n` in `s`.
size_t ByteOffset(const std::string& s, int n) {
  size_t i = 0;
  for (int k = 0; k < n && i < s.size(); ++k) DecodeUtf8(s, i);
  return i;
}
}  // namespace

int InputField::Length() const {
  int n = 0;
  for (size_t i = 0; i < text.size(); ++n) DecodeUtf8(text, i);
  return n;
}

void InputField::Awake() {
  Selectable::Awake();
  caret_ = Length();
  Refresh();
}

void InputField::SetText(std::string t) {
  if (t == text) return;
  text = std::move(t);
  if (characterLimit > 0 && Length() > characterLimit) text.resize(ByteOffset(text, characterLimit));
  caret_ = Length();
  Refresh();
  onValueChanged.Invoke(text);
}

void InputField::InsertText(const std::string& typed) {
  if (!focused_ || !IsInteractable()) return;
  // With a limit of 5 and 3 code points present, room is 2 and further typing is dropped. Without
  // a limit it is -1, which `added` never equals.
  int room = characterLimit > 0 ? characterLimit - Length() : -1;
  if (characterLimit > 0 && room <= 0) return;
  std::string clean;
  int added = 0;
  for (size_t i = 0; i < typed.size() && added != room;) {
    char32_t c = DecodeUtf8(typed, i);
    if (c < 0x20 || c == 0x7F) continue;
    AppendUtf8(clean, c);
    ++added;
  }
  if (clean.empty()) return;
  text.insert(ByteOffset(text, caret_), clean);
  caret_ += added;
  Refresh();
  onValueChanged.Invoke(text);
}

void InputField::Backspace() {
  if (!focused_ || caret_ == 0) return;
  size_t from = ByteOffset(text, caret_ - 1), to = ByteOffset(text, caret_);
  text.erase(from, to - from);
  --caret_;
  Refresh();
  onValueChanged.Invoke(text);
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the event, so the deselect that may follow Return finds the edit over and
  // onEndEdit is raised once.
  focused_ = false;
  Refresh();
  onEndEdit.Invoke(text);
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  if (!IsInteractable()) return;
  focused_ = true;
  caret_ = Length();
  Refresh();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  EndEdit();
}

// Return leaves the field selected, so a second Return resumes editing with the caret where it
// was, whereas OnSelect puts it at the end.
void InputField::OnSubmit() {
  if (focused_) {
    EndEdit();
  } else if (IsInteractable()) {
    focused_ = true;
    Refresh();
  }
}

// While focused, Left and Right are consumed even at the ends of the text, so they cannot move the
// selection away; Up and Down still do.
void InputField::OnMove(MoveDirection dir) {
  if (focused_ && dir == MoveDirection::Left) {
    caret_ = std::max(0, caret_ - 1);
    Refresh();
    return;
  }
  if (focused_ && dir == MoveDirection::Right) {
    caret_ = std::min(Length(), caret_ + 1);
    Refresh();
    return;
  }
  Selectable::OnMove(dir);
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  if (focused_) Refresh();  // the caret blinks
}

void InputField::Refresh() {
  if (Text* t = textComponent.Get()) {
    // Blink in real time so that a paused game still shows where typing goes.
    bool caretOn = focused_ && std::fmod(engine().time().unscaledTime, 1.0) < 0.5;
    if (!focused_) {
      t->SetText(text);
    } else {
      // Built by appending: GCC 12 at -O3 misreports std::string::insert of a literal (-Wrestrict).
      const size_t at = ByteOffset(text, caret_);
      std::string shown;
      shown.reserve(text.size() + 1);
      // The blink swaps the bar for a space, so the shown string keeps its length.
      shown.append(text, 0, at).push_back(caretOn ? '|' : ' ');
      shown.append(text, at, std::string::npos);
      t->SetText(shown);
    }
  }
  if (Text* p = placeholder.Get()) p->SetEnabled(text.empty() && !focused_);
}

}  // namespace gyre
