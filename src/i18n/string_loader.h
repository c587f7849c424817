#pragma once
// StringLoader: binds the text on its object to a string id of STRINGS. On creation it removes
// blanks from the id, switches the text's font to one that covers the interface language's script
// and writes the text; while enabled (and `autoupdate`) it does both again on every language
// change. Values shown in the text ("Level §") are given to UpdateText(substitutions) and kept,
// so a language change redraws the text with the same values.
//
// Fonts by language: "CH" Noto Sans SC, "JP" Noto Sans JP, "KO" Noto Sans KR, "ENG" and "INDO" the
// pixel font (a text designed in Amatic SC keeps it there), every other code Noto Sans. Leaving
// Amatic SC for another font shrinks the text to 0.77 of its size, since Amatic SC is narrow.
#include <string>
#include <string_view>
#include <vector>

#include "core/text_binding.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/ref.h"

namespace gyre {

class Text;

class StringLoader : public Component, public TextBinding {
 public:
  /// The string id (set in the scene; blanks are removed on creation).
  std::string stringId;
  /// Follow language changes while enabled.
  bool autoupdate = true;
  /// Keep the scene's font for the Latin-script languages "ENG", "ES", "IT" and "PT".
  bool ignoreFontUpdateIfLatim = false;
  /// Currently subscribed to language changes.
  bool sub = false;
  /// The text written (the Text on this object).
  Ref<Text> target;
  /// Raised with this loader after each text update.
  Event<StringLoader*> OnTextUpdate;

  /// Font size factor applied when a text leaves Amatic SC.
  static constexpr float kAmaticShrink = 0.77f;
  /// The font resource for a language code (see above).
  static const char* FontFor(std::string_view lang);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Writes the text in the current language with the values last given (none at first).
  void UpdateText();
  /// Writes the text with its placeholders filled by `substitutions` and keeps them.
  void UpdateText(const std::vector<std::string>& substitutions);
  /// Binds to `stringId` with `values` (none: the plain text) and writes it.
  void Bind(const std::string& stringId, const std::vector<std::string>& values) override;
  /// Switches the target's font for `lang` (see above).
  void UpdateFont(std::string_view lang) override;
  /// Listener of the language change: font, then text.
  void OnLinguagemChangedEvent(const std::string& lang);

 private:
  void Write();
  std::vector<std::string> substitutions_;
  bool hasSubstitutions_ = false;
};

}  // namespace gyre
