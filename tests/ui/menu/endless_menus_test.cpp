// The endless panels: the seed field's rule, the map-size slider and caption, the mechanics' boxes
// against their unlocks, the open button hidden while endless mode is locked, and the first-run
// panels.
#include "ui/menu/infinity_mode_menu_main.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/fake_db.h"
#include "core/infinity_manager.h"
#include "core/level_catalogue.h"
#include "core/level_data.h"
#include "core/infinity_mode_progression.h"
#include "core/store_keys.h"
#include "../level_scene.h"
#include "menu_scene.h"
#include "ui/menu/infinity_mode_menu_in_game.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/menu/check_box.h"
#include "ui/menu/how_to_use_menu1.h"
#include "ui/menu/seed_display.h"
#include "ui/menu/seed_input_ui.h"
#include "ui/menu/show_once_with_persistence.h"
#include "ui/menu/update_inifinity_mode_mec_type_state_by_checkbox.h"

namespace gyre {
namespace {

TEST(SeedInputUITest, ATypedSeedIsTheMagnitudeOfA32BitNumberAndAnythingElseIsZero) {
  // Outer spaces and one leading sign are accepted, and anything else that is not a digit makes
  // the whole text 0. The limits differ by sign: 2147483648 does not fit and gives 0, while
  // -2147483648 fits but its magnitude does not, so it is held at INT_MAX.
  const std::pair<const char*, int> cases[] = {
      {"-42", 42},          {"42", 42},   {"0", 0},         {"abc", 0},          {"", 0},
      {" 7 ", 7},           {"+5", 5},    {"12abc", 0},     {"4 2", 0},          {"--1", 0},
      {"+-1", 0},           {"1.5", 0},   {"2147483647", INT_MAX}, {"2147483648", 0},
      {"-2147483647", INT_MAX}, {"-2147483648", INT_MAX}, {"99999999999", 0},
  };
  for (const auto& [text, seed] : cases) EXPECT_EQ(SeedInputUI::ParseSeed(text), seed) << '"' << text << '"';
}

// Finds a mechanic's box by the name of its row in the panel. It returns null when the row or its
// CheckBox is missing, so callers assert before using it.
CheckBox* Box(const InfinityModeMenuMain& panel, const std::string& mec) {
  Transform* t = panel.transform().Find("Slide/Panel/" + mec);
  return t ? t->gameObject().GetComponent<CheckBox>() : nullptr;
}

TEST(InfinityModeMenuMainTest, TheSeedFieldStoresWhatIsTypedAndShowsNewSeeds) {
  MemoryStore store;
  MenuScene menu(store, [](MenuScene& m) { InfinityModeProgression::SetinfinityModeUnlocked(*m.engine, true); });
  menu.Frames(2);
  auto* seed = menu.Find<SeedInputUI>();
  ASSERT_NE(seed, nullptr);
  InputField* field = seed->inputField.Get();
  EXPECT_EQ(field->text, std::to_string(InfinityManager::lastSeed(*menu.engine)));
  field->SetText("-42");
  EXPECT_EQ(InfinityManager::lastSeed(*menu.engine), 42);
  // Text that is no number replaces the stored 42 with 0 instead of keeping the last good seed.
  field->SetText("letters");
  EXPECT_EQ(InfinityManager::lastSeed(*menu.engine), 0);
  // Starting from the stored 0, a non-zero seed afterwards proves that a new one was made, and the
  // field has to follow it without typing.
  seed->RegenerateSeed();
  EXPECT_EQ(field->text, std::to_string(InfinityManager::lastSeed(*menu.engine)));
  EXPECT_NE(InfinityManager::lastSeed(*menu.engine), 0);
}

TEST(InfinityModeMenuMainTest, TheSliderWritesTheMapSizeAndTheCaptionNamesIt) {
  MemoryStore store;
  MenuScene menu(store, [](MenuScene& m) { InfinityModeProgression::SetinfinityModeUnlocked(*m.engine, true); });
  menu.Frames(2);
  auto* panel = InfinityModeMenuMain::Instance();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->mapSizeLabel.Get()->text, "Map Size Normal");
  std::vector<int> raised;
  // Collecting the values, not just the last one, also catches a repeat: a change announced twice
  // would give {2, 2}.
  Connection c(InfinityModeProgression::OnMapSizeChanged, [&](int v) { raised.push_back(v); });
  panel->mapSizeSlider.Get()->SetValue(2);
  EXPECT_EQ(InfinityModeProgression::mapSize(*menu.engine), 2);
  EXPECT_EQ(raised, std::vector<int>{2});
  EXPECT_EQ(panel->mapSizeLabel.Get()->text, "Map Size Crazy");
  // Changing the language must rewrite the caption at once, with the slider untouched and no frame
  // run in between.
  FakeDB::SetLinguagem(*menu.engine, "GER");
  EXPECT_EQ(panel->mapSizeLabel.Get()->text, "Kartengröße Verrückt");
}

TEST(InfinityModeMenuMainTest, TheOpenButtonExistsOnlyOnceEndlessModeIsUnlocked) {
  for (const bool unlocked : {false, true}) {
    SCOPED_TRACE(unlocked);
    // A store per pass keeps the unlock of one pass out of the other.
    MemoryStore store;
    MenuScene menu(store, [&](MenuScene& m) { InfinityModeProgression::SetinfinityModeUnlocked(*m.engine, unlocked); });
    menu.Frames(2);
    auto* panel = InfinityModeMenuMain::Instance();
    Button* open = panel->openMenuBtn.Get();
    EXPECT_EQ(open->gameObject().activeSelf(), unlocked);
    if (!unlocked) {
      // While the mode is locked the hidden button also has no link downwards.
      EXPECT_EQ(open->selectOnDown.Get(), nullptr);
      continue;
    }
    open->OnSubmit();
    // The open state and the focus change with the submit itself, before the panel has slid in;
    // its position is checked only after 30 frames.
    EXPECT_TRUE(panel->isMenuOpen);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), panel->firstSelectedOnOpen.Get());
    menu.Frames(30);
    EXPECT_EQ(panel->menuRectT.Get()->anchoredPosition, (Vec2{0, 0}));
    menu.Tap("Cancel");
    EXPECT_FALSE(panel->isMenuOpen);
    // Closing gives the focus back to the button that opened the panel, so keyboard and controller
    // users keep their place.
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &open->gameObject());
  }
}

TEST(InfinityModeMenuMainTest, ALockedMechanicCannotBeTickedAndAnUnlockedOneShowsItsSelection) {
  MemoryStore store;
  MenuScene menu(store, [](MenuScene& m) {
    Engine& e = *m.engine;
    InfinityModeProgression::SetinfinityModeUnlocked(e, true);
    // Cannons unlocked and selected; platforms selected earlier but still locked.
    for (const LevelData* record : LEVEL::levelList())
      if (record->buildName == "cannonChallenge") InfinityModeProgression::UnlockChallengeMechanic(e, *record);
    InfinityModeProgression::SetMecTypeSelectedState(e, MecType::CANNONS, true);
    // The selection is stored although the mechanic is locked. That sets up the later check that
    // the box shows unticked while the stored choice survives.
    InfinityModeProgression::SetMecTypeSelectedState(e, MecType::PLATFORMS, true);
  });
  menu.Frames(2);
  auto* panel = InfinityModeMenuMain::Instance();
  CheckBox* cannons = Box(*panel, "CANNONS");
  ASSERT_NE(cannons, nullptr);
  EXPECT_TRUE(cannons->Selectable());
  EXPECT_TRUE(cannons->State());
  cannons->CheckboxClick();
  // A click on an unlocked box writes through to the stored selection, here from true to false.
  EXPECT_FALSE(InfinityModeProgression::GetMecTypeSelectedState(*menu.engine, MecType::CANNONS));
  CheckBox* platforms = Box(*panel, "PLATFORMS");
  CheckBox* loops = Box(*panel, "LOOPS");
  ASSERT_NE(platforms, nullptr);
  ASSERT_NE(loops, nullptr);
  EXPECT_FALSE(platforms->Selectable());
  // The stored selection is true, so an unticked box shows that the lock overrides it in the
  // display.
  EXPECT_FALSE(platforms->State());
  platforms->CheckboxClick();
  EXPECT_FALSE(platforms->State());
  EXPECT_TRUE(InfinityModeProgression::GetMecTypeSelectedState(*menu.engine, MecType::PLATFORMS))
      << "the stored selection of a locked mechanic stays";
  EXPECT_TRUE(loops->Selectable());
  EXPECT_TRUE(loops->State());
  loops->CheckboxClick();
  EXPECT_TRUE(loops->State()) << "plain loops always return to ticked";
}

TEST(FirstRunPanelsTest, TheHowToPanelAndAShowOnceObjectAppearOnTheFirstVisitOnly) {
  // Shared by both passes on purpose: the second scene is a later visit with the same save.
  MemoryStore store;
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first);
    MenuScene menu(store);
    menu.Frames(1);
    auto* how = menu.Find<HowToUseMenu1>();
    ASSERT_NE(how, nullptr);
    EXPECT_EQ(how->panel.Get()->activeSelf(), first);
    // The flag is already stored after one frame with the panel still open, so having seen it
    // counts as the visit, not having closed it.
    EXPECT_EQ(store.GetInt(StoreKeys::kHowToUseMenu, 0), 1);

    // Created unbuilt so that the key is in place before Build brings the component to life.
    GameObject* once = menu.engine->CreateUnbuilt("Once");
    once->AddComponent<ShowOnceWithPersistence>()->key = "onceKey";
    menu.engine->Build(once);
    menu.Frames(1);
    // On the second visit the flag stored under the key makes the object go away, so the search
    // finds nothing.
    EXPECT_EQ(menu.Find<ShowOnceWithPersistence>() != nullptr, first);
    EXPECT_EQ(store.GetInt("onceKey", 0), 1);
  }
}

TEST(SeedDisplayTest, TheLabelReadsSeedAndTheCurrentSeed) {
  MemoryStore store;
  MenuScene menu(store, [](MenuScene& m) { InfinityManager::SetlastSeed(*m.engine, 1234); });
  GameObject* label = menu.engine->CreateUnbuilt("SeedLabel");
  label->AddComponent<Text>();
  label->AddComponent<SeedDisplay>();
  menu.engine->Build(label);
  // No frame runs after Build, so the label must be filled while the object is being built. It is
  // written into the Text on the same object.
  EXPECT_EQ(label->GetComponent<Text>()->text, "Seed 1234");
}

}  // namespace
}  // namespace gyre

namespace gyre {
namespace {

TEST(InfinityModeMenuInGameTest, ThePanelComesAndGoesWithThePauseMenuAndHoldsThePause) {
  // The last level number is the endless mode, which the scene name below confirms; the scene
  // helper unlocks the levels up to it first.
  LevelScene level(LEVEL::LastLevelNumber());
  level.Frames(2);
  ASSERT_EQ(level.engine->activeSceneName(), "InfinityMode");
  auto* panel = InfinityModeMenuInGame::Instance();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->Visible());
  EXPECT_EQ(panel->mapSizeLabel.Get()->text, "Map Size Normal");
  GameObject* surface = level.engine->Find("InputCanvas");
  ASSERT_NE(surface, nullptr);
  // Kept from before the pause, because the panel moves the press surface behind itself and must
  // restore this order on closing.
  const int surfaceOrder = surface->GetComponent<Canvas>()->sortingOrder;

  level.Tap("Cancel");
  EXPECT_TRUE(panel->Visible());
  EXPECT_FLOAT_EQ(level.engine->time().timeScale, 0);
  EXPECT_EQ(surface->GetComponent<Canvas>()->sortingOrder, InfinityModeMenuInGame::kSurfaceBehindOrder);
  // The time scale is 0 here, so the panel can reach its place only if its slide does not run on
  // scaled game time.
  level.Frames(30);
  EXPECT_EQ(panel->rect.Get()->anchoredPosition, (Vec2{0, 0}));
  // The slider works during the pause and stores the size at once. Value 1 reads as Large; the
  // main menu's test covers 2 as Crazy.
  panel->mapSizeSlider.Get()->SetValue(1);
  EXPECT_EQ(InfinityModeProgression::mapSize(*level.engine), 1);
  EXPECT_EQ(panel->mapSizeLabel.Get()->text, "Map Size Large");

  level.Tap("Cancel");
  EXPECT_FALSE(panel->Visible());
  EXPECT_FLOAT_EQ(level.engine->time().timeScale, 1);
  EXPECT_EQ(surface->GetComponent<Canvas>()->sortingOrder, surfaceOrder);
}

}  // namespace
}  // namespace gyre
