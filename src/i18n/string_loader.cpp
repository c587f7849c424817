/*
 * Text output ends in Write, which resolves the target, checks the id, sets the string and then
 * raises OnTextUpdate; Bind and UpdateText differ in the values they leave behind for later
 * writes. Font switching is a separate step that runs before the text, both on creation and on a
 * language change.
 */
#include "i18n/string_loader.h"

#include <algorithm>

#include "core/fake_db.h"
#include "core/strings.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/text/font_library.h"
#include "platform/ui/text.h"

namespace gyre {
namespace {

constexpr std::string_view kAmatic = "Amatic SC";

bool IsLatin(std::string_view lang) { return lang == "ENG" || lang == "ES" || lang == "IT" || lang == "PT"; }

}  // namespace

const char* StringLoader::FontFor(std::string_view lang) {
  if (lang == "CH") return "Fonts/NotoSansSC-Regular SDF";
  if (lang == "JP") return "Fonts/NotoSansJP-Regular SDF";
  if (lang == "KO") return "Fonts/NotoSansKR-Regular SDF";
  if (lang == "ENG" || lang == "INDO") return "Fonts/VPPixel-Simplified SDF";
  return "Fonts/NotoSans-Regular SDF";
}

void StringLoader::Awake() {
  std::erase(stringId, ' ');
  // Must come before UpdateFont, which returns at once when there is no target.
  if (!target) target = gameObject().GetComponent<Text>();
  UpdateFont(FakeDB::Linguagem(engine()));
  UpdateText();
}

void StringLoader::OnEnable() {
  if (!autoupdate) return;
  Listen(FakeDB::OnLinguagemChanged, [this](std::string lang) { OnLinguagemChangedEvent(lang); });
  sub = true;
}

void StringLoader::OnDisable() {
  // The subscription taken in OnEnable ends with this disable.
  sub = false;
}

void StringLoader::OnLinguagemChangedEvent(const std::string& lang) {
  UpdateFont(lang);
  UpdateText();
}

void StringLoader::UpdateText() { Write(); }

void StringLoader::Bind(const std::string& id, const std::vector<std::string>& values) {
  stringId = id;
  std::erase(stringId, ' ');
  if (values.empty()) {
    // Forgets the values of an earlier binding, so a later language change does not apply them to
    // the new id.
    substitutions_.clear();
    hasSubstitutions_ = false;
    Write();
  } else {
    UpdateText(values);
  }
}

void StringLoader::UpdateText(const std::vector<std::string>& substitutions) {
  substitutions_ = substitutions;
  // Set even for an empty list, so Write then takes the overload with values; Bind without values
  // clears it.
  hasSubstitutions_ = true;
  Write();
}

void StringLoader::Write() {
  // Code may fill the text (UpdateText with values) before this component's own creation ran.
  if (!target) target = gameObject().GetComponent<Text>();
  Text* text = target.Get();
  if (!text) {
    Log::Error("StringLoader (" + gameObject().name() + "): não tem um target");
    return;
  }
  // An unknown id leaves the previous text in place, and OnTextUpdate is not raised.
  if (!STRINGS::ContainsStringId(engine(), stringId)) {
    Log::Error("StringLoader (" + gameObject().name() + "): stringId não existe: " + stringId);
    return;
  }
  text->SetText(hasSubstitutions_ ? STRINGS::GetString(engine(), stringId, substitutions_)
                                 : STRINGS::GetString(engine(), stringId));
  OnTextUpdate.Invoke(this);
}

void StringLoader::UpdateFont(std::string_view lang) {
  Text* text = target.Get();
  if (!text) return;
  if (ignoreFontUpdateIfLatim && IsLatin(lang)) return;
  const std::string family = text->fontAsset()->familyName;
  const FontAsset* wanted = FontLibrary::Instance().Load(FontFor(lang));
  if (!wanted || family == wanted->familyName) return;
  if ((lang == "ENG" || lang == "INDO") && family == kAmatic) return;
  // Size 100 becomes 77. The check above has ruled out an unchanged family, so the shrink happens
  // only when the text really leaves Amatic SC.
  if (family == kAmatic) text->SetFontSize(text->fontSize * kAmaticShrink);
  text->SetFont(wanted);
}

}  // namespace gyre
