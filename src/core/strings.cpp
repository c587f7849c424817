/*
 * Serves the game's texts from one read-only table that the first look-up builds from StringRows.
 * The engine-based calls read the saved language through FakeDB and hand it to the GetStringIn
 * forms, which try Find in that language and turn to English when the text is absent, empty or has
 * the wrong number of placeholders. No chosen text is remembered, so a language change shows only
 * when a caller asks again.
 */
#include "core/strings.h"

#include "core/fake_db.h"
#include "core/string_table.h"
#include "platform/log.h"

namespace gyre {
namespace {

struct Table {
  std::vector<std::string> languages{"ENG", "CH", "JP", "KO", "GER", "FR", "ES", "IT", "RU", "PT"};
  std::vector<std::string> ids;
  std::map<std::string, std::string, std::less<>> entries;

  Table() {
    Log::Info("STRINGS()");
    for (const StringRow& row : StringRows()) {
      ids.emplace_back(row.id);
      // emplace keeps the first text stored under a key, so of two rows with the same id the
      // earlier one wins, while ids lists both.
      for (size_t l = 0; l < languages.size(); ++l) entries.emplace(languages[l] + row.id, row.texts[l]);
    }
  }
};

// Built by the first caller and const from then on, so the references and Find's pointers stay
// valid until static objects are destroyed. The constructor must not look up a string, as that
// would re-enter this initialisation.
const Table& TheTable() {
  static const Table table;
  return table;
}

std::string Key(std::string_view lang, std::string_view id) {
  std::string key(lang);
  key += id;
  return key;
}

void WarnEmpty(const std::string& lang) {
  Log::Warning("String da lingua " + lang + " está vazia. Retornando ENG instead.");
}

// The English text, or "" with an error for an id the table does not hold.
std::string English(std::string_view stringId) {
  if (const std::string* eng = STRINGS::Find("ENG", stringId)) return *eng;
  Log::Error("STRINGS: no string id \"" + std::string(stringId) + "\"");
  return "";
}

}  // namespace

const std::vector<std::string>& STRINGS::Languages() { return TheTable().languages; }
const std::vector<std::string>& STRINGS::Ids() { return TheTable().ids; }
const std::map<std::string, std::string, std::less<>>& STRINGS::current() { return TheTable().entries; }

const std::string* STRINGS::Find(std::string_view lang, std::string_view stringId) {
  const auto& entries = TheTable().entries;
  auto it = entries.find(Key(lang, stringId));
  return it == entries.end() ? nullptr : &it->second;
}

bool STRINGS::ContainsStringId(Engine& engine, std::string_view stringId) {
  return Find(FakeDB::Linguagem(engine), stringId) != nullptr;
}

std::string STRINGS::GetString(Engine& engine, std::string_view stringId) {
  return GetStringIn(FakeDB::Linguagem(engine), stringId);
}

std::string STRINGS::GetString(Engine& engine, std::string_view stringId, const std::vector<std::string>& substitutions) {
  return GetStringIn(FakeDB::Linguagem(engine), stringId, substitutions);
}

std::string STRINGS::GetStringIn(std::string_view langView, std::string_view stringId) {
  const std::string lang(langView);
  if (const std::string* text = Find(lang, stringId)) {
    if (!text->empty()) return *text;
    // An empty English text also comes this way: it warns, then English returns the same empty
    // string without an error.
    WarnEmpty(lang);
  }
  return English(stringId);
}

std::string STRINGS::GetStringIn(std::string_view langView, std::string_view stringId,
                                 const std::vector<std::string>& substitutions) {
  const std::string lang(langView);
  if (const std::string* text = Find(lang, stringId)) {
    if (text->empty()) {
      WarnEmpty(lang);
    } else if (CountPlaceholders(*text) == static_cast<int>(substitutions.size())) {
      return Fill(*text, substitutions);
    } else {
      Log::Error("Numero de substituições passadas diferente do numero de substituições esperadas pela string " +
                 std::string(stringId) + ". Retornando string em ENG.");
    }
  }
  return English(stringId);
}

int STRINGS::CountPlaceholders(std::string_view text) {
  int n = 0;
  for (size_t at = text.find(kPlaceholder); at != std::string_view::npos; at = text.find(kPlaceholder, at + 1)) ++n;
  return n;
}

std::string STRINGS::Fill(std::string_view text, const std::vector<std::string>& values) {
  std::string out;
  size_t from = 0, i = 0;
  // The search runs over the original text, so a "§" inside a value is not filled in turn. "Level
  // § of §" with 3 and 10 gives "Level 3 of 10"; with 3 alone the second placeholder is dropped,
  // and surplus values are ignored.
  for (size_t at = text.find(kPlaceholder); at != std::string_view::npos; at = text.find(kPlaceholder, from)) {
    out.append(text.substr(from, at - from));
    if (i < values.size()) out += values[i++];
    from = at + kPlaceholder.size();
  }
  out.append(text.substr(from));
  return out;
}

}  // namespace gyre
