#pragma once
// The rows of the string table: one id and its text in each of the ten languages, in the order of
// STRINGS::Languages(). Kept apart from the look-up so translators edit one file.
#include <array>
#include <vector>

namespace gyre {

struct StringRow {
  const char* id;
  /// "ENG", "CH", "JP", "KO", "GER", "FR", "ES", "IT", "RU", "PT".
  std::array<const char*, 10> texts;
};

/// Every row, in id order of the table.
const std::vector<StringRow>& StringRows();

}  // namespace gyre
