/*
 * Runs the pause menu inside a shipped level opened headless and checks its level selector, the
 * pause itself, keyboard and controller focus, the press that closes it, and its speedrun form.
 * The fixture opens level 3 and steps two frames before a test body runs. Input goes in as taps
 * through the scene or straight to the event system; results come back from the menu, the engine's
 * clock and scene name, and the recorded sound requests. The speedrun test builds its own scene,
 * because its settings must be stored before the level loads.
 */
#include "ui/hud/game_menu.h"

#include <gtest/gtest.h>

#include <set>

#include "core/fake_db.h"
#include "core/game_manager.h"
#include "level_scene.h"
#include "mechanics/player_input.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "timing/level_timer_manager.h"
#include "ui/hud/continued_pressed_button.h"

namespace gyre {
namespace {

struct MenuOnLevel : ::testing::Test {
  // Level 3 of a campaign unlocked up to 3: level 4 is locked.
  LevelScene level{3};
  void SetUp() override { level.Frames(2); }
  GameMenu& menu() { return *GameMenu::Instance(); }
  GameObject* Selected() { return EventSystem::current()->currentSelectedGameObject(); }
};

TEST_F(MenuOnLevel, TheSelectorStartsOnTheLevelClampsAndShowsLockedLevels) {
  EXPECT_EQ(menu().LevelNumberSelected(), 3);
  EXPECT_EQ(level.Count(GameSound::ChangeLevelBtnClick), 1) << "0 → 3 on creation sounds once";
  struct Case {
    int asked, shown;
    bool sound;
  };
  const int last = GameManager::Instance()->lastLevelNumber();
  // The rows depend on their order, since each starts from the number the last one left. From 3,
  // -5 clamps to 0 and sounds; -1 clamps to the same 0 and stays silent; last + 7 clamps to last -
  // 1 and sounds. The sound follows a change of the shown number, not the request.
  const Case cases[] = {{-5, 0, true}, {-1, 0, false}, {last + 7, last - 1, true}, {last, last - 1, false}, {3, 3, true}};
  for (const Case& k : cases) {
    const int before = level.Count(GameSound::ChangeLevelBtnClick);
    menu().SetLevelNumberSelected(k.asked);
    EXPECT_EQ(menu().LevelNumberSelected(), k.shown) << k.asked;
    EXPECT_EQ(level.Count(GameSound::ChangeLevelBtnClick) - before, k.sound ? 1 : 0) << k.asked;
  }
  menu().SetLevelNumberSelected(4);
  EXPECT_EQ(menu().levelTxt.Get()->text, "4<size=40%>\n(LOCKED)");
  Button* play = menu().playLevelBtn.Get();
  // A locked level is shown by giving the normal colour the value of the disabled one, so the
  // button looks disabled while it can still be focused and pressed.
  EXPECT_EQ(play->normalColor, play->disabledColor);
  EXPECT_TRUE(play->interactable) << "it stays interactable and does nothing";
  menu().PlayLevelBtn();
  // A second of frames leaves room for a scene change, so the unchanged scene name shows that the
  // press was ignored.
  level.Frames(60);
  EXPECT_EQ(level.engine->activeSceneName(), LEVEL::GetLevelData(3).buildName);
  menu().SetLevelNumberSelected(2);
  EXPECT_EQ(menu().levelTxt.Get()->text, "2");
  EXPECT_EQ(play->normalColor, (Color{1, 1, 1, 1}));
}

TEST_F(MenuOnLevel, EscapeOpensAndClosesThePauseWhichStopsTheGameAndTheLevelTimer) {
  GameObject* surface = level.engine->Find("InputCanvas");
  ASSERT_NE(surface, nullptr);
  // Read before the menu opens, because opening overwrites the order with -10 and closing has to
  // put this value back.
  const int surfaceOrder = surface->GetComponent<Canvas>()->sortingOrder;
  level.Frames(100);
  level.Tap("Cancel");
  ASSERT_TRUE(menu().Visible());
  EXPECT_FLOAT_EQ(level.engine->time().timeScale, 0);
  EXPECT_EQ(surface->GetComponent<Canvas>()->sortingOrder, -10) << "the press surface lies behind the menu";
  EXPECT_FLOAT_EQ(menu().wraperScaleCanvasGroup.Get()->alpha, 1);
  EXPECT_EQ(Selected(), &menu().playLevelBtn.Get()->gameObject()) << "Play is selected by default";
  const float timer = LevelTimerManager::Instance()->LevelTimer();
  const double gameTime = level.engine->time().time;
  // Frames keep stepping while the time scale is 0, so both clocks must stand still and the second
  // Cancel must still be heard.
  level.Frames(240);
  EXPECT_FLOAT_EQ(LevelTimerManager::Instance()->LevelTimer(), timer);
  EXPECT_DOUBLE_EQ(level.engine->time().time, gameTime);
  level.Tap("Cancel");
  EXPECT_FALSE(menu().Visible());
  EXPECT_FLOAT_EQ(level.engine->time().timeScale, 1);
  EXPECT_EQ(surface->GetComponent<Canvas>()->sortingOrder, surfaceOrder);
  EXPECT_FLOAT_EQ(menu().wraperScaleCanvasGroup.Get()->alpha, 0);
}

TEST_F(MenuOnLevel, KeyboardAndControllerReachEveryItem) {
  menu().SetVisible(true);
  level.Frames(30);
  EventSystem* es = EventSystem::current();
  std::set<std::string> reached;
  // Down through the column, then right from each item; the selector's arrows sit side by side.
  for (int i = 0; i < 24; ++i) {
    GameObject* at = Selected();
    ASSERT_NE(at, nullptr);
    reached.insert(at->name());
    es->Move(MoveDirection::Right);
    if (Selected()) reached.insert(Selected()->name());
    // Right may have moved the focus to a neighbour. Going back to the remembered item keeps the
    // walk down the column from drifting sideways.
    es->SetSelectedGameObject(at);
    es->Move(MoveDirection::Down);
  }
  for (const char* item : {"Continue", "Prev", "Next", "Play", "Volume", "LoopVolume", "Mute", "MainMenu", "Quit"})
    EXPECT_TRUE(reached.contains(item)) << item;
  EXPECT_FALSE(reached.contains("Generate")) << "endless only";
}

TEST_F(MenuOnLevel, APressThatClosesTheMenuIsTheMenusAlone) {
  menu().SetVisible(true);
  level.Frames(30);
  EventSystem::current()->SetSelectedGameObject(&menu().continueBtn.Get()->gameObject());
  int presses = 0;
  // Fire1 both submits the focused item and counts as a player press. The counter shows that the
  // tap spent on Continue does not also reach the game, and the second tap shows that the listener
  // works.
  Connection c(PlayerInput::Instance()->OnPlayerClickDown, [&] { ++presses; });
  level.Tap("Fire1");
  EXPECT_FALSE(menu().Visible());
  EXPECT_EQ(presses, 0);
  level.Tap("Fire1");
  EXPECT_EQ(presses, 1) << "the next press plays";
}

TEST_F(MenuOnLevel, ArrowsStepTheSelectorAndSubmitIsOneClick) {
  menu().SetVisible(true);
  level.Frames(30);
  EventSystem* es = EventSystem::current();
  es->SetSelectedGameObject(&menu().prevLevelBtn.Get()->gameObject());
  es->Submit();
  EXPECT_EQ(menu().LevelNumberSelected(), 2);
  es->SetSelectedGameObject(&menu().nextLevelBtn.Get()->gameObject());
  es->Submit();
  es->Submit();
  // From 3, one step back gives 2 and two steps forward give 4. Level 4 is locked, yet it can be
  // selected; only playing it is refused.
  EXPECT_EQ(menu().LevelNumberSelected(), 4);
}

TEST(MenuInASpeedrun, ShowsExitSpeedrunHidesTheSelectorAndTheHudShowsTheRunClock) {
  LevelScene level(3, -1, [](Engine& e) {
    FakeDB::SetSpeedrunActive(e, true);
    FakeDB::SetLinguagem(e, "FR");
  });
  level.Frames(2);
  GameMenu& menu = *GameMenu::Instance();
  EXPECT_EQ(menu.mainMenuBtnText.Get()->text, "Quitter le speedrun");
  EXPECT_FALSE(menu.levelSelectArea.Get()->activeSelf());
  EXPECT_FALSE(menu.levelSelectTxt.Get()->gameObject().activeSelf());
  FakeDB::SetLinguagem(*level.engine, "ENG");
  EXPECT_EQ(menu.mainMenuBtnText.Get()->text, "Exit Speedrun") << "the label keeps its meaning across languages";
  menu.SetVisible(true);
  // In a normal level opening the menu selects Play; in a speedrun the focus goes to the button
  // that leaves the run.
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &menu.mainMenuBtn.Get()->gameObject());
  GameObject* clock = level.engine->Find("Speedrun");
  ASSERT_NE(clock, nullptr);
  EXPECT_FLOAT_EQ(clock->GetComponent<CanvasGroup>()->alpha, 1);
  menu.SetVisible(false);
  FakeDB::SetSpeedrunActive(*level.engine, false);
}

}  // namespace
}  // namespace gyre
