/*
 * Checks the table of translated texts and the lookups on it. Texts sit in one flat map under
 * language code plus id, and GetString reads the engine's current language, falls back to English
 * and fills each § with a passed value when the counts agree. The tests first prove the table
 * complete, then set a language through FakeDB and compare both the returned text and the captured
 * log, since a fallback may be silent or an error.
 */
#include "core/strings.h"

#include <gtest/gtest.h>

#include <set>

#include "core/fake_db.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/store.h"

namespace gyre {
namespace {

// The engine keeps the store's address, so the store is declared first and outlives it.
struct StringsFixture : ::testing::Test {
  MemoryStore store;
  Engine engine{EngineOptions{.store = &store}};
};

TEST_F(StringsFixture, TheTableHoldsEveryIdInTenLanguagesWithoutBlanks) {
  EXPECT_EQ(STRINGS::Languages(), (std::vector<std::string>{"ENG", "CH", "JP", "KO", "GER", "FR", "ES", "IT", "RU", "PT"}));
  const size_t ids = STRINGS::Ids().size();
  ASSERT_GE(ids, 55u);
  // One entry for each language and id; together with the lookups below, this leaves no room for
  // stray keys.
  EXPECT_EQ(STRINGS::current().size(), 10 * ids);
  EXPECT_EQ(std::set<std::string>(STRINGS::Ids().begin(), STRINGS::Ids().end()).size(), ids) << "ids are unique";
  for (const std::string& id : STRINGS::Ids()) {
    const int placeholders = STRINGS::CountPlaceholders(*STRINGS::Find("ENG", id));
    for (const std::string& lang : STRINGS::Languages()) {
      const std::string* text = STRINGS::Find(lang, id);
      // Fatal on purpose: the next lines dereference the pointer.
      ASSERT_NE(text, nullptr) << lang << id;
      EXPECT_FALSE(text->empty()) << lang << id;
      // Every translation takes the values the English text takes.
      EXPECT_EQ(STRINGS::CountPlaceholders(*text), placeholders) << lang << id;
    }
  }
  EXPECT_EQ(*STRINGS::Find("ENG", "MMENU_QUIT"), "quit");
  EXPECT_EQ(STRINGS::current().at("ENGMMENU_QUIT"), "quit") << "keys are code + id, no separator";
}

TEST_F(StringsFixture, PlaceholdersAreFilledOnlyWhenTheCountsAgree) {
  // countError marks a wrong number of values: one § with two values or none logs the error and
  // returns the English text with § still in it. HINDI has no entries, so its value is left unused
  // and English comes back unfilled, but with no error.
  struct Case {
    const char* lang;
    const char* id;
    std::vector<std::string> values;
    std::string expected;
    bool countError;
  };
  const Case cases[] = {
      {"KO", "MMENU_PLAY_LEVEL", {"7"}, "7 레벨 플레이하기", false},
      {"ENG", "IN_GAME_POPUP_LEVEL_UNLOCKED", {"12"}, "Level 12 Unlocked", false},
      {"ENG", "IN_GAME_POPUP_LEVEL_UNLOCKED", {"12", "13"}, "Level § Unlocked", true},
      {"ENG", "IN_GAME_POPUP_LEVEL_UNLOCKED", {}, "Level § Unlocked", true},
      {"GER", "IN_GAME_POPUP_LEVEL", {"3"}, "Stufe 3", false},
      {"JP", "IN_GAME_POPUP_LEVEL_UNLOCKED", {"5"}, "レベル5", false},
      // The count is taken from the current language's text, and English comes back unfilled.
      {"JP", "IN_GAME_POPUP_LEVEL_UNLOCKED", {}, "Level § Unlocked", true},
      {"CH", "MMENU_PLAY_LEVEL", {"118"}, "玩118关", false},
      {"HINDI", "MMENU_PLAY_LEVEL", {"4"}, "play level §", false},
  };
  for (const Case& k : cases) {
    // Set before the capture begins, so the log holds only what GetString writes.
    FakeDB::SetLinguagem(engine, k.lang);
    LogCapture log;
    EXPECT_EQ(STRINGS::GetString(engine, k.id, k.values), k.expected) << k.lang << " " << k.id;
    EXPECT_EQ(log.Has(LogLevel::Error, std::string("Numero de substituições passadas diferente do numero de "
                                                   "substituições esperadas pela string ") +
                                           k.id + ". Retornando string em ENG."),
              k.countError)
        << k.lang << " " << k.id;
  }
}

TEST_F(StringsFixture, ALanguageWithoutEntriesReadsEnglishWithoutAWarning) {
  FakeDB::SetLinguagem(engine, "HINDI");
  LogCapture log;
  EXPECT_EQ(STRINGS::GetString(engine, "MMENU_QUIT"), "quit");
  // ContainsStringId looks at the current language alone, so it says no although GetString just
  // found an English text.
  EXPECT_FALSE(STRINGS::ContainsStringId(engine, "MMENU_QUIT"));
  EXPECT_FALSE(log.Contains("vazia"));
  FakeDB::SetLinguagem(engine, "RU");
  EXPECT_TRUE(STRINGS::ContainsStringId(engine, "MMENU_QUIT"));
  EXPECT_EQ(STRINGS::GetString(engine, "MMENU_QUIT"), "выход");
}

TEST_F(StringsFixture, AnUnknownIdGivesAnEmptyTextAndAnError) {
  LogCapture log;
  EXPECT_EQ(STRINGS::GetString(engine, "NO_SUCH_ID"), "");
  // Passing values makes no difference: with no text to fill, the result is still empty.
  EXPECT_EQ(STRINGS::GetString(engine, "NO_SUCH_ID", {"1"}), "");
  EXPECT_TRUE(log.Contains("NO_SUCH_ID"));
  EXPECT_FALSE(STRINGS::ContainsStringId(engine, "NO_SUCH_ID"));
}

TEST_F(StringsFixture, FillPutsValuesAfterEachPiece) {
  // The text splits into "", "-" and "", and a value follows each piece while values remain: "" a
  // "-" b "".
  EXPECT_EQ(STRINGS::Fill("§-§", {"a", "b"}), "a-b");
  EXPECT_EQ(STRINGS::Fill("no mark", {}), "no mark");
  // § takes two bytes in UTF-8, so the three marks must be counted as characters and not as six
  // bytes.
  EXPECT_EQ(STRINGS::CountPlaceholders("§§ §"), 3);
  EXPECT_EQ(STRINGS::CountPlaceholders("a section sign-free text"), 0);
}

}  // namespace
}  // namespace gyre
