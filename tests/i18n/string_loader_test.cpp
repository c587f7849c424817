/*
 * Checks how labels follow the chosen language, and how groups of labels come to share one font
 * size. Labels are assembled unbuilt, so that ids, fonts and sizes are in place when Build starts
 * their components. From then on FakeDB::SetLinguagem drives the loaders at once, with no frame in
 * between. The font size group differs: it acts only once frames have been stepped.
 */
#include "i18n/string_loader.h"

#include <gtest/gtest.h>

#include "core/fake_db.h"
#include "i18n/font_size_group.h"
#include "i18n/text_group.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace gyre {
namespace {

constexpr const char* kPixel = "Fonts/VPPixel-Simplified SDF";
constexpr const char* kAmatic = "Fonts/AmaticSC-Regular SDF";

// The test framework makes a new fixture for each test, so a language chosen through one test's
// engine and store does not carry over to the next.
struct LoaderFixture : ::testing::Test {
  ManualRealClock clock;
  MemoryStore store;
  Engine engine{EngineOptions{.realClock = &clock, .store = &store}};

  // A text showing `sceneText` in `font`, bound to `id`; built (so created and enabled) at once.
  StringLoader* Bound(const std::string& id, const char* font = kPixel, float size = 40,
                      const std::string& sceneText = "scene text") {
    // The loader binds during Build, so its id and the text's starting values have to be set
    // before that. Callers can then read the translated text as soon as Bound returns.
    GameObject* go = engine.CreateUnbuilt("Label");
    go->AddComponent<RectTransform>();
    Text* text = go->AddComponent<Text>();
    text->text = sceneText;
    text->font = font;
    text->fontSize = size;
    StringLoader* loader = go->AddComponent<StringLoader>();
    loader->stringId = id;
    engine.Build(go);
    return loader;
  }
  // Nothing in Bound sets the target, so the loader must have found the Text on its own object.
  // The result is dereferenced unchecked and needs a loader that has one.
  static Text& TextOf(StringLoader* l) { return *l->target.Get(); }
};

TEST_F(LoaderFixture, BindsOnCreationAndFollowsTheLanguage) {
  StringLoader* loader = Bound("G_MENU_CONTINUE");
  EXPECT_EQ(TextOf(loader).text, "Continue");
  EXPECT_TRUE(loader->sub);
  int updates = 0;
  // Connected after the first binding, which is therefore not counted: the two language changes
  // below give exactly 2. The comparison adds 1 only when the event passes this very loader.
  Connection c(loader->OnTextUpdate, [&](StringLoader* l) { updates += l == loader; });
  FakeDB::SetLinguagem(engine, "GER");
  EXPECT_EQ(TextOf(loader).text, "Weiter");
  EXPECT_EQ(TextOf(loader).font, "Fonts/NotoSans-Regular SDF");
  FakeDB::SetLinguagem(engine, "JP");
  EXPECT_EQ(TextOf(loader).text, "つづける");
  EXPECT_EQ(TextOf(loader).font, "Fonts/NotoSansJP-Regular SDF");
  EXPECT_EQ(updates, 2);

  loader->SetEnabled(false);
  // Disabling drops the subscription, so the switch to French below never reaches the label and
  // the Japanese text stays.
  EXPECT_FALSE(loader->sub);
  FakeDB::SetLinguagem(engine, "FR");
  EXPECT_EQ(TextOf(loader).text, "つづける") << "a disabled loader does not follow";
}

TEST_F(LoaderFixture, BlanksInTheIdAreRemoved) {
  StringLoader* loader = Bound("MMENU_ QUIT ");
  // The field itself is rewritten, not just the key used for the lookup. Blanks go both from the
  // middle and from the end of the id.
  EXPECT_EQ(loader->stringId, "MMENU_QUIT");
  EXPECT_EQ(TextOf(loader).text, "quit");
}

TEST_F(LoaderFixture, ALanguageWithoutEntriesKeepsTheSceneTextAndTakesNotoSans) {
  // Chosen before the label exists, so its very first binding already meets a language without
  // entries. The text lookup fails, yet the font is still changed.
  FakeDB::SetLinguagem(engine, "HINDI");
  LogCapture log;
  StringLoader* loader = Bound("MMENU_QUIT");
  EXPECT_EQ(TextOf(loader).text, "scene text");
  EXPECT_TRUE(log.Contains("stringId não existe"));
  EXPECT_EQ(TextOf(loader).font, "Fonts/NotoSans-Regular SDF");
}

TEST_F(LoaderFixture, AnUnknownIdOrAMissingTextLeavesTheTextAlone) {
  LogCapture log;
  StringLoader* loader = Bound("NOT_AN_ID");
  EXPECT_EQ(TextOf(loader).text, "scene text");
  EXPECT_TRUE(log.Contains("stringId não existe"));

  // This object has no Text for the loader to find, so Build has to log the missing target and go
  // on.
  GameObject* bare = engine.CreateUnbuilt("Bare");
  bare->AddComponent<StringLoader>()->stringId = "MMENU_QUIT";
  engine.Build(bare);
  EXPECT_TRUE(log.Contains("não tem um target"));
}

TEST_F(LoaderFixture, FontsFollowTheTableAndTheAmaticRule) {
  // What the label must show after switching to lang. One label goes through all steps of a case,
  // so each expectation depends on the steps before it.
  struct Step {
    const char* lang;
    const char* font;
    float size;
  };
  struct Case {
    const char* startFont;
    bool ignoreLatin;
    std::vector<Step> steps;
  };
  // The shrink factor is applied once: 40 * 0.77 = 30.8. In the first case Chinese triggers it,
  // and the return to English gives the pixel font, not Amatic, still at 30.8. Korean then leaves
  // the size alone.
  const Case cases[] = {
      // Designed in Amatic SC: English keeps it; leaving it shrinks the text once, for good.
      {kAmatic, false,
       {{"ENG", kAmatic, 40}, {"CH", "Fonts/NotoSansSC-Regular SDF", 40 * 0.77f},
        {"ENG", kPixel, 40 * 0.77f}, {"KO", "Fonts/NotoSansKR-Regular SDF", 40 * 0.77f}}},
      {kPixel, false,
       {{"RU", "Fonts/NotoSans-Regular SDF", 40}, {"PT", "Fonts/NotoSans-Regular SDF", 40},
        {"INDO", kPixel, 40}, {"JP", "Fonts/NotoSansJP-Regular SDF", 40}}},
      // Latin-script languages keep the scene's font when asked to.
      {kAmatic, true,
       {{"ES", kAmatic, 40}, {"IT", kAmatic, 40}, {"GER", "Fonts/NotoSans-Regular SDF", 40 * 0.77f},
        {"PT", "Fonts/NotoSans-Regular SDF", 40 * 0.77f}}},
  };
  for (const Case& k : cases) {
    // All cases share one engine, so the language left by the previous case is reset before the
    // new label binds.
    FakeDB::SetLinguagem(engine, "ENG");
    GameObject* go = engine.CreateUnbuilt("Label");
    go->AddComponent<RectTransform>();
    Text* text = go->AddComponent<Text>();
    text->font = k.startFont;
    text->fontSize = 40;
    StringLoader* loader = go->AddComponent<StringLoader>();
    loader->stringId = "OPTIONS_TITLE";
    loader->ignoreFontUpdateIfLatim = k.ignoreLatin;
    engine.Build(go);
    for (const Step& s : k.steps) {
      FakeDB::SetLinguagem(engine, s.lang);
      EXPECT_EQ(text->font, s.font) << k.startFont << " → " << s.lang;
      EXPECT_FLOAT_EQ(text->fontSize, s.size) << k.startFont << " → " << s.lang;
    }
    engine.Destroy(go);
    // Lets a frame pass after Destroy, so that the old label is gone before the next case changes
    // the language again.
    engine.StepHeadless(clock);
  }
}

TEST_F(LoaderFixture, ValuesGivenOnceSurviveALanguageChange) {
  StringLoader* loader = Bound("IN_GAME_POPUP_LEVEL");
  // The loader keeps the values it was given and fills them into the new language's pattern, so a
  // caller need not pass "12" again after a change.
  loader->UpdateText({"12"});
  EXPECT_EQ(TextOf(loader).text, "Level 12");
  FakeDB::SetLinguagem(engine, "RU");
  EXPECT_EQ(TextOf(loader).text, "Уровень 12");
}

// The texts 30, 26 and 28 must all end at 26, the smallest, with automatic sizing off.
TEST_F(LoaderFixture, AFontSizeGroupTakesTheSmallestSizeAfterTheFirstPhysicsStep) {
  std::vector<Text*> texts;
  GameObject* group = engine.CreateUnbuilt("Group");
  FontSizeGroup* g = group->AddComponent<FontSizeGroup>();
  for (float size : {30.f, 26.f, 28.f}) {
    GameObject* go = engine.CreateUnbuilt("T", &group->transform());
    go->AddComponent<RectTransform>();
    Text* t = go->AddComponent<Text>();
    t->fontSize = size;
    t->enableAutoSizing = true;
    texts.push_back(t);
    g->elements.emplace_back(t);
  }
  engine.Build(group);
  // Sized by hand after creation: what automatic sizing chose for these texts.
  for (size_t i = 0; i < texts.size(); ++i) {
    // Sizing is switched off before the sizes are written, so that it cannot replace these chosen
    // values before the group reads them.
    texts[i]->enableAutoSizing = false;
    texts[i]->fontSize = std::vector<float>{30, 26, 28}[i];
  }
  engine.StepHeadless(clock);
  // The group waits for a physics step, and a single frame need not contain one, so several more
  // are run before the sizes are read.
  for (int i = 0; i < 5; ++i) engine.StepHeadless(clock);
  for (Text* t : texts) {
    EXPECT_FLOAT_EQ(t->fontSize, 26);
    EXPECT_FALSE(t->enableAutoSizing);
  }
}

// The sizes 36 and 20 lie outside the given bounds of 24 to 30 on either side, so both bounds must
// move. All this happens within Build, as no frame is stepped.
TEST_F(LoaderFixture, ATextGroupWidensItsBoundsAndAppliesTheSmallest) {
  GameObject* root = engine.CreateUnbuilt("Group");
  TextGroup* g = root->AddComponent<TextGroup>();
  g->sameFontSize = true;
  g->minFontSize = 24;
  g->maxFontSize = 30;
  std::vector<Text*> texts;
  for (float size : {36.f, 20.f}) {
    GameObject* go = engine.CreateUnbuilt("T", &root->transform());
    go->AddComponent<RectTransform>();
    Text* t = go->AddComponent<Text>();
    t->fontSize = size;
    texts.push_back(t);
    g->members.emplace_back(t);
  }
  engine.Build(root);
  EXPECT_FLOAT_EQ(g->maxFontSize, 36);
  EXPECT_FLOAT_EQ(g->minFontSize, 20);
  for (Text* t : texts) EXPECT_FLOAT_EQ(t->fontSize, 20);
}

}  // namespace
}  // namespace gyre
