// The main menu's options: every change applies at once and is there after a restart; deleting
// all progress asks first, then leaves an empty store and a fresh main menu in the same run.
#include "ui/menu/options_menu_main_menu.h"

#include <gtest/gtest.h>

#include "core/fake_db.h"
#include "core/infinity_mode_progression.h"
#include "core/level_catalogue.h"
#include "core/sound_settings.h"
#include "core/store_keys.h"
#include "menu_scene.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/menu/change_lang_button.h"
#include "ui/menu/check_box.h"

namespace gyre {
namespace {

// Tests compare this pointer with a button's or slider's own object, so they check which object
// holds the focus.
GameObject* Selected() { return EventSystem::current()->currentSelectedGameObject(); }

// Reads the text the title shows, not the stored language code, so a test can tell whether a
// language change reached the screen. A missing title gives a string no test expects, so the check
// fails with a readable value.
std::string TitleOf(const OptionsMenuMainMenu& options) {
  Transform* title = options.transform().Find("Overlay/Panel/Title");
  return title ? title->gameObject().GetComponent<Text>()->text : "(no title)";
}

TEST(OptionsMenuTest, ChangesApplyAtOnceAndSurviveARestart) {
  // The store is declared outside the inner block because it must outlive the first scene. That
  // scene is destroyed at the closing brace, so the store is all the second one shares with it.
  MemoryStore store;
  {
    MenuScene menu(store);
    menu.Frames(2);
    auto* options = menu.Find<OptionsMenuMainMenu>();
    ASSERT_NE(options, nullptr);
    EXPECT_FLOAT_EQ(options->canvasGroup.Get()->alpha, 0) << "the overlay starts closed";
    EXPECT_FLOAT_EQ(options->volumeSlider.Get()->Value(), 0.5f) << "the default volume";
    options->ShowMenu();
    EXPECT_TRUE(options->canvasGroup.Get()->interactable);
    EXPECT_EQ(Selected(), &options->volumeSlider.Get()->gameObject());

    // The two volumes differ from each other, and 0.2 also differs from the default 0.5, so
    // swapped sliders or a lost save would show up in the checks below.
    options->volumeSlider.Get()->SetValue(0.2f);
    options->loopVolumeSlider.Get()->SetValue(0.7f);
    options->zenModeCheckbox.Get()->CheckboxClick();
    options->reduceFlashesCheckbox.Get()->CheckboxClick();
    menu.Find<ChangeLangButton>()->ChangeNextLanguage();
    const SoundSettings* sound = menu.engine->FindObjectOfType<SoundSettings>();
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(sound->GeneralVolume(), 0.2f);
    EXPECT_FLOAT_EQ(sound->LoopVolume(), 0.7f);
    EXPECT_TRUE(FakeDB::ZenModeOn(*menu.engine));
    EXPECT_TRUE(FakeDB::ReduceFlashes(*menu.engine));
    EXPECT_EQ(FakeDB::Linguagem(*menu.engine), "CH");
    // The stored code is already checked above; the title gets one frame to catch up.
    menu.Frames(1);
    EXPECT_EQ(TitleOf(*options), "选项")
        << "bound texts follow the language at once";
  }
  MenuScene again(store);
  again.Frames(2);
  auto* options = again.Find<OptionsMenuMainMenu>();
  EXPECT_FLOAT_EQ(options->volumeSlider.Get()->Value(), 0.2f);
  EXPECT_FLOAT_EQ(options->loopVolumeSlider.Get()->Value(), 0.7f);
  EXPECT_TRUE(options->zenModeCheckbox.Get()->State());
  EXPECT_TRUE(options->reduceFlashesCheckbox.Get()->State());
  // A fresh store starts at ENG, index 0, so the single step to CH must come back as index 1.
  EXPECT_EQ(again.Find<ChangeLangButton>()->currentLangIndex, 1);
  EXPECT_EQ(TitleOf(*options), "选项");
}

TEST(OptionsMenuTest, LanguagesWrapBothWaysAndACodeOutsideTheListStartsFromIt) {
  struct Case {
    int from, step, to;
  };
  // The sum wraps by the list length: 0 - 1 gives 9 and 9 + 1 gives 0. From -1, a step forward
  // gives 0, while a step back gives -2 + 10 = 8, not the last entry.
  const Case cases[] = {{0, -1, 9}, {9, 1, 0}, {-1, 1, 0}, {-1, -1, 8}, {3, 1, 4}, {3, -1, 2}};
  for (const Case& c : cases) EXPECT_EQ(ChangeLangButton::Step(c.from, c.step, 10), c.to) << c.from << " " << c.step;

  MemoryStore store;
  // Written straight to the store before the scene opens, so the menu loads with a code it cannot
  // find in its list and reports index -1.
  store.SetString(StoreKeys::kLinguagem, "HINDI");
  MenuScene menu(store);
  menu.Frames(2);
  auto* lang = menu.Find<ChangeLangButton>();
  EXPECT_EQ(lang->currentLangIndex, -1);
  // Back from -1 lands on index 8, RU; the next step forward reaches index 9, PT.
  lang->ChangePrevLanguage();
  EXPECT_EQ(FakeDB::Linguagem(*menu.engine), "RU");
  lang->ChangeNextLanguage();
  EXPECT_EQ(FakeDB::Linguagem(*menu.engine), "PT");
}

TEST(OptionsMenuTest, DeletingAllProgressAsksFirstThenStartsOverInTheSameRun) {
  MemoryStore store;
  // Seeding happens before the scene loads, so the menu is built with this progress in place. The
  // scene comes in as a parameter because `menu` is still being constructed when this runs.
  MenuScene menu(store, [](MenuScene& m) {
    Engine& e = *m.engine;
    for (int n = 1; n <= 6; ++n) LEVEL::UnlockLevelNumber(e, n);
    FakeDB::MarkLevelAsWinned(e, 3, 12'000'000);
    FakeDB::SetLinguagem(e, "FR");
    FakeDB::SetZenModeOn(e, true);
    InfinityModeProgression::SetinfinityModeUnlocked(e, true);
    m.store.SetFloat(StoreKeys::kGeneralVolume, 0.1f);
  });
  menu.Frames(2);
  ASSERT_EQ(LEVEL::GetLastLockedLevel(*menu.engine), 7);
  auto* options = menu.Find<OptionsMenuMainMenu>();
  options->ShowMenu();

  // The handler is called directly while the pop-up is still closed, and level 6, the highest one
  // seeded, must stay unlocked.
  options->DeleteProgressSecondBtnClick();
  EXPECT_TRUE(LEVEL::IsUnlocked(*menu.engine, 6)) << "nothing is deleted without the confirmation";

  options->deleteAllProgress_firstBtn.Get()->OnSubmit();
  EXPECT_TRUE(options->isConfirmDeletePopupOpen);
  EXPECT_EQ(Selected(), &options->deleteAllProgress_cancelBtn.Get()->gameObject()) << "Cancel is the safe default";
  // The open flag and the focus change at once, but the alpha is checked only after these frames,
  // which give the pop-up time to appear.
  menu.Frames(30);
  EXPECT_FLOAT_EQ(options->confirmProgressDeletionPopupCG.Get()->alpha, 1);
  // Cancel steps back one layer at a time: the options stay open and the focus returns to the
  // button that opened the pop-up.
  menu.Tap("Cancel");
  EXPECT_FALSE(options->isConfirmDeletePopupOpen) << "Escape closes the pop-up first";
  EXPECT_TRUE(options->isOpen);
  EXPECT_EQ(Selected(), &options->deleteAllProgress_firstBtn.Get()->gameObject());
  EXPECT_TRUE(LEVEL::IsUnlocked(*menu.engine, 6));

  options->deleteAllProgress_firstBtn.Get()->OnSubmit();
  menu.Frames(30);
  // Taken while the old menu is still alive, so that it can report the menu's destruction later.
  // The raw `options` pointer must not be followed after the reload.
  const Ref<OptionsMenuMainMenu> before(options);
  options->deleteAllProgress_confirmBtn.Get()->OnSubmit();
  // Checked before another frame runs, so the loop sees what the confirmation itself left in the
  // store.
  for (const auto& [key, value] : store.Values())
    EXPECT_EQ(key, StoreKeys::kPrevLevelLoaded) << "only the scene change is recorded after the deletion";

  menu.Frames(3);
  EXPECT_EQ(menu.engine->activeSceneName(), "mainMenu");
  auto* fresh = menu.Find<OptionsMenuMainMenu>();
  ASSERT_NE(fresh, nullptr);
  // The scene was loaded again: the old menu is gone (its memory may hold the new one).
  EXPECT_FALSE(before) << "the menu is built anew";
  EXPECT_FALSE(fresh->isOpen);
  EXPECT_EQ(LEVEL::GetLastLockedLevel(*menu.engine), 1) << "only the first level is open again";
  EXPECT_FALSE(FakeDB::IsLevelWinned(*menu.engine, 3));
  // The seeds were chosen to differ from the defaults, FR against ENG here and volume 0.1 against
  // 0.5 below, so a value that survived the deletion would fail.
  EXPECT_EQ(FakeDB::Linguagem(*menu.engine), "ENG");
  EXPECT_FALSE(FakeDB::ZenModeOn(*menu.engine));
  EXPECT_FALSE(InfinityModeProgression::infinityModeUnlocked(*menu.engine));
  EXPECT_FLOAT_EQ(fresh->volumeSlider.Get()->Value(), 0.5f);
  EXPECT_EQ(TitleOf(*fresh), "Options");
}

TEST(OptionsMenuTest, EscapeClosesTheOverlayAndGivesTheFocusBack) {
  MemoryStore store;
  MenuScene menu(store);
  menu.Frames(2);
  auto* options = menu.Find<OptionsMenuMainMenu>();
  options->ShowMenu();
  menu.Tap("Cancel");
  EXPECT_FALSE(options->isOpen);
  EXPECT_FLOAT_EQ(options->canvasGroup.Get()->alpha, 0);
  // Alpha alone is not enough: an invisible overlay that still blocks raycasts would swallow
  // clicks meant for the menu beneath it.
  EXPECT_FALSE(options->canvasGroup.Get()->blocksRaycasts);
  EXPECT_EQ(Selected(), options->firstSelectedOnClose.Get());
  // A lower bound, so extra Select0 sounds along the way do not break the test.
  EXPECT_GE(std::count(menu.sounds.begin(), menu.sounds.end(), GameSound::Select0), 2);
}

}  // namespace
}  // namespace gyre
