#pragma once
// What other folders see of a text bound to the string table (the text binder, StringLoader, is
// the one kind): code that shows values in a bound text ("Level §") hands them to the binding,
// which keeps them for later language changes. Found on a text's object with
// GetComponent<TextBinding>().
#include <string>
#include <string_view>
#include <vector>

namespace gyre {

class TextBinding {
 public:
  virtual ~TextBinding() = default;
  /// Binds the text to `stringId` and writes it in the current language with `values` in its
  /// placeholders (kept for language changes).
  virtual void Bind(const std::string& stringId, const std::vector<std::string>& values) = 0;
  /// Switches the text's font to one that covers the script of language `lang`, for a text whose
  /// words the caller writes itself.
  virtual void UpdateFont(std::string_view lang) = 0;
};

}  // namespace gyre
