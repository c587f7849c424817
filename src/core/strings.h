#pragma once
// STRINGS: the table of every text the player reads, by string id and interface language. The
// language is FakeDB's Linguagem; ten languages have entries ("ENG", "CH", "JP", "KO", "GER",
// "FR", "ES", "IT", "RU", "PT"), and a code without entries ("HINDI", "INDO", anything stored)
// reads English. Texts may hold "§" placeholders, filled in order by GetString's substitutions.
//
// The table is keyed by language code + id with no separator ("ENGMMENU_QUIT") and built once, on
// first use (logged as "STRINGS()").
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace gyre {

class STRINGS {
 public:
  STRINGS() = delete;

  /// The placeholder filled by substitutions (U+00A7, two bytes in UTF-8).
  static constexpr std::string_view kPlaceholder = "\xC2\xA7";

  /// The language codes with entries, in table order.
  static const std::vector<std::string>& Languages();
  /// Every string id, in table order.
  static const std::vector<std::string>& Ids();
  /// The whole table: language code + id → text.
  static const std::map<std::string, std::string, std::less<>>& current();

  /// True when the table has `stringId` in the current language (the saved one of `engine`).
  static bool ContainsStringId(Engine& engine, std::string_view stringId);
  /// The text in the current language; the English text when that one is empty (with a warning)
  /// or the language has no entries. An id the table does not hold logs an error and gives "".
  static std::string GetString(Engine& engine, std::string_view stringId);
  /// The text with its placeholders filled in order. When the count of "§" in the current
  /// language's text differs from the number of substitutions (an error is logged) or that text
  /// is empty (a warning), the English text comes back as stored, placeholders unfilled.
  static std::string GetString(Engine& engine, std::string_view stringId,
                               const std::vector<std::string>& substitutions);
  /// The same look-ups in language `lang`.
  static std::string GetStringIn(std::string_view lang, std::string_view stringId);
  static std::string GetStringIn(std::string_view lang, std::string_view stringId,
                                 const std::vector<std::string>& substitutions);

  /// The stored text of `stringId` in `lang`, or nullptr when the table has none.
  static const std::string* Find(std::string_view lang, std::string_view stringId);
  /// Number of placeholders in `text`.
  static int CountPlaceholders(std::string_view text);
  /// `text` with its placeholders replaced by `values` in order (the counts must agree).
  static std::string Fill(std::string_view text, const std::vector<std::string>& values);
};

}  // namespace gyre
