/*
 * Opens the shipped main menu headless on manual clocks and an in-memory store, then checks the
 * level map and the controls around it, the endless unlock notices and the texts for durations. A
 * callback prepares the save before the scene loads. Tests then act through scheduled input or
 * direct calls on components, and read the selected icon, the stored position, the focused object
 * and the active scene. The store and clocks outlive the engine, so opening the menu again plays a
 * later visit with the same save. Frame counts stand for time at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "app/app_context.h"
#include "app/game_registry.h"
#include "core/fake_db.h"
#include "core/infinity_mode_progression.h"
#include "core/level_catalogue.h"
#include "core/store_keys.h"
#include "core/extended_prefs.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input/input_system.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/render/camera.h"
#include "platform/store.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"
#include "support/shipped_game.h"
#include "ui/hud/continued_pressed_button.h"
#include "ui/hud/popup_canvas_screen_space.h"
#include "ui/menu/credit_screen_btn.h"
#include "ui/menu/main_menu_canvas.h"
#include "ui/menu/main_menu_level_icon.h"
#include "ui/menu/main_menu_level_icons.h"
#include "ui/menu/main_menu_level_info_panel.h"
#include "ui/menu/menu_ball.h"
#include "ui/menu/mobile_level_selection_scroll.h"
#include "ui/menu/menu_time_format.h"

namespace gyre {
namespace {

// One tick is 100 ns, so a millisecond is 10,000 ticks.
constexpr std::int64_t kTicksPerSecond = 10'000'000;

// The shipped main menu opened headless on a store prepared by `before`.
struct MapScene {
  // The clocks and the store come before the engine, which is given their addresses, so they are
  // destroyed after it.
  ManualRealClock clock;
  ManualUtcClock utc{1'767'225'600'000};
  MemoryStore store;
  std::unique_ptr<Engine> engine;

  explicit MapScene(const std::function<void(Engine&)>& before = {}) { Open(before); }
  void Open(const std::function<void(Engine&)>& before = {}) {
    // The old engine goes before the new one is built on the same clocks and store. The store is
    // not cleared, so what an earlier visit saved is still there.
    engine.reset();
    ShippedGame& game = ShippedGame::Get();
    engine = std::make_unique<Engine>(EngineOptions{
        .realClock = &clock, .utcClock = &utc, .store = &store, .settings = &game.settings, .content = game.content.get()});
    AddHeadlessSystems(*engine, game.settings);
    ConnectGameFeatures(*engine);
    // Runs after the game's features are connected and before the scene loads, so the menu starts
    // from what the callback stored.
    if (before) before(*engine);
    FakeDB::SetCurrLevel(*engine, LEVEL::kMainMenuLevel);
    engine->LoadSceneNow("mainMenu");
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine->StepHeadless(clock);
  }
  MainMenuLevelIcons& map() { return *MainMenuLevelIcons::Instance(); }
  // -1 means that nothing is selected, which keeps that case apart from level 0.
  int SelectedLevel() { return map().Selected() ? map().Selected()->levelNumber : -1; }
  /// Presses (and later releases) keys or buttons by schedule name, frames from the next one.
  void Schedule(const std::vector<std::tuple<long long, bool, std::string>>& entries) {
    InputSchedule s;
    // Frames in the entries are relative to the current one. At frame 100, {1, true, k} presses on
    // 101 and {2, false, k} releases on 102.
    const long long now = engine->time().frameCount;
    for (const auto& [f, press, name] : entries) s.Add({now + f, press, name, {}});
    InputSystem::Of(*engine)->SetSchedule(std::move(s));
  }
  GameObject* Find(const char* name) { return engine->Find(name); }
};

// Starts at 1, because level 0 needs no unlocking: with `level` 0 nothing is unlocked and the map
// still has one icon.
void UnlockUpTo(Engine& e, int level) {
  for (int n = 1; n <= level; ++n) LEVEL::UnlockLevelNumber(e, n);
}

TEST(LevelMap, HoldsAnIconForEveryLevelBeforeTheFirstLockedOne) {
  struct Case {
    int unlockedUpTo;  // -1: every level
    int icons;
  };
  // With levels 1 to 6 unlocked, the icons run from 0 to 6, which makes 7. With everything
  // unlocked there are as many icons as the last level's number, since levels 0 to last - 1 have
  // one and the last has none.
  for (const Case c : {Case{0, 1}, Case{6, 7}, Case{-1, LEVEL::LastLevelNumber()}}) {
    SCOPED_TRACE(c.unlockedUpTo);
    MapScene menu([&](Engine& e) {
      if (c.unlockedUpTo < 0) LEVEL::UnlockAllLevels(e);
      else UnlockUpTo(e, c.unlockedUpTo);
    });
    EXPECT_EQ(static_cast<int>(menu.map().mainMenuLevelIconsDic.size()), c.icons);
    for (int n = 0; n < c.icons; ++n) EXPECT_NE(menu.map().IconOf(n), nullptr) << n;
    EXPECT_EQ(menu.map().IconOf(c.icons), nullptr) << "the first locked level (or the last level) has no icon";
  }
}

TEST(LevelMap, OpensOnTheStoredLevelOrTheOneJustWonAfterIt) {
  struct Case {
    int position, lastWon, unlockedUpTo, opens;
  };
  const Case cases[] = {
      {0, 0, 0, 0},   // a fresh save: the first level
      {4, 5, 6, 5},   // the level after the stored one was just won
      {4, 3, 6, 4},
      {40, 0, 6, 5},  // beyond the icons: pulled back to count - 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.position << "/" << c.lastWon);
    MapScene menu([&](Engine& e) {
      UnlockUpTo(e, c.unlockedUpTo);
      // A zero skips the write, so the first row opens on a save in which neither value was
      // stored.
      if (c.position) FakeDB::SetlastMainMenuLevelPosition(e, c.position);
      if (c.lastWon) FakeDB::SetlastLevelWinned(e, c.lastWon);
    });
    menu.Frames(2);
    EXPECT_EQ(menu.SelectedLevel(), c.opens);
    // The level the map opens on is written back. In the last row 7 icons give 7 - 2 = 5, and that
    // 5 replaces the stored 40.
    EXPECT_EQ(FakeDB::lastMainMenuLevelPosition(*menu.engine), c.opens);
    const Text* play = menu.Find("PlayBtn")->GetComponentInChildren<Text>();
    EXPECT_EQ(play->text, "play level " + std::to_string(c.opens));
  }
}

TEST(LevelMap, KeysMoveTheSelectionButNeverPastTheMapAndOnlyOnceInputIsAccepted) {
  MapScene menu([](Engine& e) { UnlockUpTo(e, 2); });
  menu.Frames(2);
  ASSERT_EQ(EventSystem::current()->currentSelectedGameObject(), menu.Find("LevelSelect"));
  // This press falls on the third frame, far inside the 0.5 s (30 frames) of waiting, and must be
  // dropped rather than kept for later.
  menu.Schedule({{1, true, "key:UpArrow"}, {2, false, "key:UpArrow"}});
  menu.Frames(5);
  EXPECT_EQ(menu.SelectedLevel(), 0) << "input waits 0.5 s after the opening selection";
  menu.Frames(30);
  const struct {
    const char* key;
    // The rows build on each other. With icons 0 to 2 the third row pushes up from 2 and the last
    // pushes down from 0, and both must stay where they are.
    int expect;
  } moves[] = {{"key:UpArrow", 1}, {"key:W", 2}, {"key:UpArrow", 2}, {"key:DownArrow", 1}, {"key:S", 0}, {"key:DownArrow", 0}};
  for (const auto& m : moves) {
    menu.Schedule({{1, true, m.key}, {2, false, m.key}});
    menu.Frames(20);
    EXPECT_EQ(menu.SelectedLevel(), m.expect) << m.key;
  }
  EXPECT_EQ(menu.engine->activeSceneName(), "mainMenu");
  // The moves ended on level 0, whose scene is "intro".
  menu.Schedule({{1, true, "Fire1"}, {2, false, "Fire1"}});
  menu.Frames(40);
  EXPECT_EQ(menu.engine->activeSceneName(), "intro") << "Fire1 on the map plays the selected level";
}

TEST(LevelMap, AControllersPadMovesTheSelectionAndItsAButtonPlays) {
  MapScene menu([](Engine& e) { UnlockUpTo(e, 2); });
  menu.Frames(40);
  // The button names are spelled in two ways on purpose: "dpadup" and "DPadUp" must both be
  // understood.
  const struct {
    const char* button;
    int expect;
  } moves[] = {{"pad:dpadup", 1}, {"pad:DPadUp", 2}, {"pad:dpaddown", 1}};
  for (const auto& m : moves) {
    menu.Schedule({{1, true, m.button}, {2, false, m.button}});
    menu.Frames(20);
    EXPECT_EQ(menu.SelectedLevel(), m.expect) << m.button;
  }
  menu.Schedule({{1, true, "pad:A"}, {2, false, "pad:A"}});
  menu.Frames(40);
  EXPECT_EQ(menu.engine->activeSceneName(), LEVEL::GetLevelData(1).buildName) << "A holds Fire1, which plays the selected level";
}

TEST(LevelMap, AHeldDirectionRepeatsEveryFifthOfASecondThenEveryEighth) {
  // The key is held for 119 frames. Even at 7.5 frames a move that is about 16 moves, so the map
  // of 60 unlocked levels cannot run out and cut the repeats short.
  MapScene menu([](Engine& e) { UnlockUpTo(e, 60); });
  menu.Frames(40);
  std::vector<long long> moves;
  // Notes the frame of each selection, so the gaps between entries are the repeat intervals.
  Connection c(menu.map().OnLevelIconSelected, [&](MainMenuLevelIcon*) { moves.push_back(menu.engine->time().frameCount); });
  menu.Schedule({{1, true, "key:UpArrow"}, {120, false, "key:UpArrow"}});
  menu.Frames(130);
  ASSERT_GE(moves.size(), 10u);
  // 60 frames a second: 0.2 s is 12 frames; once held 0.3 s, 0.2 / 1.6 = 0.125 s, 7.5 frames.
  EXPECT_EQ(moves[1] - moves[0], 12);
  // The first moves are left out because the faster rate begins only after the key has been held a
  // while. A 7.5 frame interval lands on whole frames as 7 or 8, hence the tolerance of 0.5.
  for (size_t i = 4; i + 1 < moves.size(); ++i) EXPECT_NEAR(moves[i + 1] - moves[i], 7.5, 0.5) << i;
  // Averaging evens out the 7s and 8s. From index 4 to the end there are size - 5 gaps; 15 moves,
  // for example, leave 10.
  EXPECT_NEAR(static_cast<double>(moves.back() - moves[4]) / static_cast<double>(moves.size() - 5), 7.5, 0.3);
  const size_t held = moves.size();
  menu.Frames(30);
  EXPECT_EQ(moves.size(), held) << "released: no more moves";
}

TEST(LevelMap, LeftPressesThePreviousArrowAndRightLeavesForTheButtons) {
  MapScene menu([](Engine& e) {
    UnlockUpTo(e, 4);
    FakeDB::SetlastMainMenuLevelPosition(e, 3);
  });
  menu.Frames(40);
  ASSERT_EQ(menu.SelectedLevel(), 3);
  // Left steps the map back from 3 to 2. Right instead moves the focus to the play button, and
  // from there Up belongs to the buttons and no longer to the map.
  menu.Schedule({{1, true, "key:LeftArrow"}, {3, false, "key:LeftArrow"}});
  menu.Frames(10);
  EXPECT_EQ(menu.SelectedLevel(), 2);
  menu.Schedule({{1, true, "key:RightArrow"}, {3, false, "key:RightArrow"}});
  menu.Frames(10);
  EXPECT_EQ(menu.SelectedLevel(), 2) << "right has a neighbour: no arrow press";
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), menu.Find("PlayBtn"));
  menu.Schedule({{1, true, "key:UpArrow"}, {3, false, "key:UpArrow"}});
  menu.Frames(10);
  EXPECT_EQ(menu.SelectedLevel(), 2) << "off the strip the map stays";
}

TEST(LevelMap, TheKeysLeadFromTheColumnToTheCornerButtonsAndBack) {
  MapScene menu([](Engine& e) {
    UnlockUpTo(e, 8);  // the credits button shows from level 5
    InfinityModeProgression::SetinfinityModeUnlocked(e, true);
    CreditScreenBtn::SetHeart(e, true);  // the remote switch shows the credits button
  });
  menu.Frames(40);
  // Presses a key for two frames, lets ten run and returns what has the focus then. The calls are
  // chained: each continues from the object the last one reached.
  auto key = [&](const char* k) {
    menu.Schedule({{1, true, k}, {3, false, k}});
    menu.Frames(10);
    return EventSystem::current()->currentSelectedGameObject();
  };
  ASSERT_EQ(key("key:RightArrow"), menu.Find("PlayBtn"));
  ASSERT_EQ(key("key:DownArrow"), menu.Find("ExitBtn"));
  ASSERT_EQ(key("key:DownArrow"), menu.Find("OptionsBtn"));
  EXPECT_EQ(key("key:DownArrow"), menu.Find("PlayBtn")) << "options leads back down to the column";
  ASSERT_NE(menu.Find("CreditsBtn"), nullptr);
  // The focus is put here directly, so what is checked is the way out of the corner button, not
  // the way to it.
  menu.Find("CreditsBtn")->GetComponent<Selectable>()->Select();
  EXPECT_EQ(key("key:DownArrow"), menu.Find("PlayBtn"));
  ASSERT_NE(menu.Find("EndlessBtn"), nullptr);
  menu.Find("EndlessBtn")->GetComponent<Selectable>()->Select();
  EXPECT_EQ(key("key:RightArrow"), menu.Find("LevelSelect")) << "the endless entry leads to the map";
}

TEST(LevelMap, TheArrowsAndThePointerSelectToo) {
  MapScene menu([](Engine& e) { UnlockUpTo(e, 3); });
  menu.Frames(40);
  // Press and release arrive before the next frame, so a click is a single step: Next goes from 0
  // to 1, Next again to 2, and Prev back to 1.
  auto click = [&](const char* name) {
    auto* arrow = menu.Find(name)->GetComponent<ContinuedPressedButton>();
    ASSERT_NE(arrow, nullptr);
    PointerEventData tap;
    arrow->OnPointerDown(tap);
    arrow->OnPointerUp(tap);
    menu.Frames(1);
  };
  click("Next");
  EXPECT_EQ(menu.SelectedLevel(), 1);
  click("Next");
  click("Prev");
  EXPECT_EQ(menu.SelectedLevel(), 1);
  // Hovering is enough to select an icon; no click is sent.
  menu.map().IconOf(3)->OnPointerEnter({});
  EXPECT_EQ(menu.SelectedLevel(), 3);
}

TEST(LevelMap, TheMenuBallSelectsTheIconItTouchesAndItsBodyIsPutAway) {
  MapScene menu([](Engine& e) { UnlockUpTo(e, 3); });
  menu.Frames(40);
  GameObject* ball = menu.engine->CreateObject("MenuBall");
  // The icon tells the two colliders apart by tag, so the tags are needed for either reaction. The
  // body is switched off without selecting; the ball selects and stores the level.
  ball->SetTag("MenuPlayer");
  auto* ballCollider = ball->AddComponent<CircleCollider2D>();
  GameObject* body = menu.engine->CreateObject("MenuBallBody");
  body->SetTag("MenuPlayerBody");
  auto* bodyCollider = body->AddComponent<CircleCollider2D>();
  MainMenuLevelIcon* icon = menu.map().IconOf(2);
  // The trigger is called directly, so the result does not depend on where the objects are or on a
  // physics step.
  icon->OnTriggerEnter2D(*bodyCollider);
  EXPECT_FALSE(body->activeSelf());
  EXPECT_EQ(menu.SelectedLevel(), 0);
  icon->OnTriggerEnter2D(*ballCollider);
  EXPECT_EQ(menu.SelectedLevel(), 2);
  EXPECT_EQ(FakeDB::lastMainMenuLevelPosition(*menu.engine), 2);
}

TEST(LevelMap, AWinsPendingMoveSelectsAndStartsTheNextLevelButNotALockedOne) {
  MapScene menu([](Engine& e) {
    UnlockUpTo(e, 3);
    FakeDB::MakeLevelTransitionTo(e, 3);
  });
  // The checks follow the move through its stages: after 1 s it is under way with the strip
  // hidden, after 2.5 s level 3 is selected, and by 3.5 s its scene is running and the pending
  // flag is cleared.
  menu.Frames(60);
  EXPECT_FALSE(menu.Find("LevelSelect")) << "the strip is hidden during the move";
  menu.Frames(90);
  EXPECT_EQ(menu.SelectedLevel(), 3);
  menu.Frames(60);
  EXPECT_EQ(menu.engine->activeSceneName(), LEVEL::GetLevelData(3).buildName);
  EXPECT_FALSE(FakeDB::LevelTransitionActive(*menu.engine));

  MapScene locked([](Engine& e) {
    UnlockUpTo(e, 3);
    FakeDB::MakeLevelTransitionTo(e, 9);
  });
  // Level 9 has no icon when only 1 to 3 are unlocked. Five seconds is longer than the successful
  // move above needs, so the unchanged scene means that the move was refused, not that it was
  // late.
  locked.Frames(300);
  EXPECT_EQ(locked.engine->activeSceneName(), "mainMenu");
  EXPECT_TRUE(FakeDB::LevelTransitionActive(*locked.engine)) << "the flags stay set";
  EXPECT_EQ(FakeDB::LevelTransitionTo(*locked.engine), 9);
}

TEST(MainMenu, TheInfoPanelDescribesTheSelectedLevelAndPlaysIt) {
  MapScene menu([](Engine& e) {
    UnlockUpTo(e, 3);
    // Multiplied before dividing to stay in whole numbers: 834 * 10,000,000 / 10 is 834,000,000
    // ticks. The panel shows that as 01:23, without the fraction.
    FakeDB::MarkLevelAsWinned(e, 1, 834 * kTicksPerSecond / 10);  // 83.4 s
  });
  Engine& e = *menu.engine;
  // The panel is put together by hand and built last, after its fields point at the texts and the
  // button.
  GameObject* panel = e.CreateUnbuilt("InfoPanel");
  panel->AddComponent<RectTransform>();
  auto text = [&](const char* name, GameObject* parent) {
    GameObject* go = e.CreateUnbuilt(name, &parent->transform());
    go->AddComponent<RectTransform>();
    return go->AddComponent<Text>();
  };
  Text* title = text("Title", panel);
  Text* description = text("Description", panel);
  GameObject* btn = e.CreateUnbuilt("Btn", &panel->transform());
  btn->AddComponent<RectTransform>();
  auto* button = btn->AddComponent<Button>();
  Text* btnText = text("Label", btn);
  auto* info = panel->AddComponent<MainMenuLevelInfoPanel>();
  info->panelRectT = panel->GetComponent<RectTransform>();
  info->titleTxt = title;
  info->descriptionTxt = description;
  // The panel gets the button but not its label, and the label must still come to read "Play".
  info->btn = button;
  e.Build(panel);
  menu.Frames(40);

  menu.map().SetSelected(menu.map().IconOf(1));
  EXPECT_EQ(title->text, "Level 1");
  EXPECT_EQ(description->text, "Best time 01:23");
  EXPECT_EQ(btnText->text, "Play");
  menu.map().SetSelected(menu.map().IconOf(2));
  // A level without a recorded win has no best time, so dashes stand in its place.
  EXPECT_EQ(description->text, "Best time --:--");
  // The button starts the level the panel describes at that moment, which is 2 by now, not the 1
  // shown first.
  button->onClick.Invoke();
  menu.Frames(40);
  EXPECT_EQ(e.activeSceneName(), LEVEL::GetLevelData(2).buildName);
}

TEST(MainMenu, TheTouchScrollBarPicksTheIconAtItsFraction) {
  MapScene menu([](Engine& e) { UnlockUpTo(e, 6); });
  Engine& e = *menu.engine;
  GameObject* go = e.CreateUnbuilt("Scroll");
  go->AddComponent<RectTransform>();
  auto* bar = go->AddComponent<Scrollbar>();
  auto* scroll = go->AddComponent<MobileLevelSelectionScroll>();
  scroll->scroll = bar;
  e.Build(go);
  menu.Frames(40);
  const float last = static_cast<float>(LEVEL::LastLevelNumber());
  struct Case {
    float value;
    int selects;
  };
  // Position n selects the container's child n - 1; one without an icon changes nothing.
  for (const Case c : {Case{4 / last, 3}, Case{2.2f / last, 1}, Case{5.8f / last, 5}, Case{60 / last, 5}}) {
    bar->SetValue(c.value);
    EXPECT_EQ(menu.SelectedLevel(), c.selects) << c.value * last;
  }
}

// The card, the track and the ball as the shipped menu places them, used the way a player does.
TEST(MainMenu, TheShippedMenuCarriesTheLevelCardTheTrackAndTheBall) {
  MapScene menu([](Engine& e) {
    UnlockUpTo(e, 4);
    FakeDB::MarkLevelAsWinned(e, 1, 834 * kTicksPerSecond / 10);  // 83.4 s
    // Opens the map on the level that has a recorded time, so the card has something to show
    // before a key is pressed.
    FakeDB::SetlastMainMenuLevelPosition(e, 1);
  });
  Engine& e = *menu.engine;
  menu.Frames(40);
  ASSERT_EQ(menu.SelectedLevel(), 1);

  // The card in the corner describes the level the map opened on and follows the keys.
  auto* card = MainMenuLevelInfoPanel::InstanceOrNull();
  ASSERT_NE(card, nullptr) << "the menu has its level card";
  ASSERT_TRUE(card->titleTxt && card->descriptionTxt && card->btn && card->btnText);
  EXPECT_EQ(card->titleTxt->text, "Level 1");
  EXPECT_EQ(card->descriptionTxt->text, "Best time 01:23");
  EXPECT_EQ(card->btnText->text, "Play");
  EXPECT_FLOAT_EQ(card->panelRectT->transform().localScale().x, 1) << "shown once a level is selected";
  menu.Schedule({{1, true, "key:UpArrow"}, {3, false, "key:UpArrow"}});
  menu.Frames(10);
  ASSERT_EQ(menu.SelectedLevel(), 2);
  EXPECT_EQ(card->titleTxt->text, "Level 2");
  EXPECT_EQ(card->descriptionTxt->text, "Best time --:--");

  // The track starts at the stored level and dragging it picks another.
  auto* track = menu.Find("LevelScroll")->GetComponent<Scrollbar>();
  ASSERT_NE(track, nullptr);
  const float last = static_cast<float>(LEVEL::LastLevelNumber());
  EXPECT_FLOAT_EQ(track->value, 2 / last);
  track->SetValue(4 / last);
  EXPECT_EQ(menu.SelectedLevel(), 3);

  // A press on the ball grabs it and keeps the keys on the map; carried onto an icon it selects
  // that icon, and its halo goes at the first touch.
  menu.Frames(90);  // the map has come to rest on level 3
  GameObject* ball = menu.Find("MenuBall");
  ASSERT_NE(ball, nullptr);
  auto* grab = ball->GetComponent<MenuBall>();
  Camera* camera = Camera::Main(e);
  ASSERT_TRUE(grab && camera);
  // Camera pixels and window pixels both count down from the top; pointer events count up.
  const Vec2 at = camera->WorldToScreenPoint(ball->transform().position());
  InputSchedule press;
  press.Add({e.time().frameCount + 1, true, std::string(kPressSurface), at});
  // The schedule holds a press without a release, so the ball stays held through the drag until
  // the release further down.
  InputSystem::Of(e)->SetSchedule(std::move(press));
  menu.Frames(2);
  ASSERT_EQ(e.activeSceneName(), "mainMenu") << "grabbing the ball is no click on play";
  ASSERT_TRUE(grab->held()) << "the press lands on the ball";
  PointerEventData drag;
  const Vec2 icon = camera->WorldToScreenPoint(menu.map().IconOf(2)->transform().position());
  // Flips y in a window 720 pixels high: a point 200 from the top becomes 520 from the bottom.
  drag.position = {icon.x, 720 - icon.y};
  grab->OnDrag(drag);
  // Dragging sets only the target. The ball then needs frames to be carried to the icon and touch
  // it, which is what selects level 2.
  menu.Frames(30);
  EXPECT_EQ(menu.SelectedLevel(), 2);
  // Checked first, because the halo is taken as child 0 and then confirmed by its tag.
  ASSERT_GT(ball->transform().childCount(), 0u);
  GameObject& halo = ball->transform().GetChild(0)->gameObject();
  ASSERT_TRUE(halo.CompareTag("MenuPlayerBody"));
  EXPECT_FALSE(halo.activeSelf()) << "the halo is put away";
  EXPECT_EQ(FakeDB::lastMainMenuLevelPosition(e), 2);
  InputSchedule release;
  // The release uses the place of the first press, not of the ball, and still has to let go of it.
  release.Add({e.time().frameCount + 1, false, std::string(kPressSurface), at});
  InputSystem::Of(e)->SetSchedule(std::move(release));
  menu.Frames(30);
  EXPECT_FALSE(grab->held());
  EXPECT_EQ(menu.SelectedLevel(), 2) << "let go, the ball leaves the map as it is";
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), menu.Find("LevelSelect")) << "the keys move the map again";

  // The card's own button starts the level it describes.
  card->btn->onClick.Invoke();
  menu.Frames(40);
  EXPECT_EQ(e.activeSceneName(), LEVEL::GetLevelData(2).buildName);
}

TEST(MainMenu, TheSpeedrunEntryWaitsForEveryLevelBelowTheLast) {
  MapScene menu([](Engine& e) {
    // Leaves just level last - 1 locked below the last, so one missing unlock is enough to hide
    // the entry.
    UnlockUpTo(e, LEVEL::LastLevelNumber() - 2);
    // 3723 s are 1 h, 2 min and 3 s; with the 456 ms the entry must read 1:02:03:456.
    FakeDB::SetSpeedrunBestTime(e, (3723 * 1000 + 456) * (kTicksPerSecond / 1000));
  });
  menu.Frames(2);
  EXPECT_FALSE(menu.Find("SpeedrunBtn"));
  Button* play = menu.Find("PlayBtn")->GetComponent<Button>();
  // With the speedrun entry hidden, the link down from play must skip it, or the focus would have
  // nowhere visible to go.
  EXPECT_EQ(&play->selectOnDown.Get()->gameObject(), menu.Find("ExitBtn")) << "play leads straight on";

  // Opens the same save again and adds the one missing unlock. The best time stored on the first
  // visit is still there and now appears on the button.
  menu.Open([](Engine& e) { LEVEL::UnlockLevelNumber(e, LEVEL::LastLevelNumber() - 1); });
  menu.Frames(2);
  GameObject* entry = menu.Find("SpeedrunBtn");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetComponentInChildren<Text>()->text, "speedrun <size=45%>(1:02:03:456)");

  // The largest 64-bit value stands for no best time yet, so the entry drops the time and its
  // brackets.
  menu.Open([](Engine& e) { FakeDB::SetSpeedrunBestTime(e, std::numeric_limits<std::int64_t>::max()); });
  menu.Frames(2);
  EXPECT_EQ(menu.Find("SpeedrunBtn")->GetComponentInChildren<Text>()->text, "speedrun") << "the binder's own text";
  entry = menu.Find("SpeedrunBtn");
  entry->GetComponent<Button>()->onClick.Invoke();
  EXPECT_TRUE(FakeDB::SpeedrunActive(*menu.engine));
  // Starting a run also sets the stored map position to 0.
  EXPECT_EQ(FakeDB::lastMainMenuLevelPosition(*menu.engine), 0);
  menu.Frames(40);
  EXPECT_EQ(menu.engine->activeSceneName(), "intro") << "a speedrun starts at level 0";
}

TEST(MainMenu, EachEndlessUnlockIsAnnouncedOnceOnTheNextVisit) {
  MapScene menu;
  menu.Frames(40);
  auto* popup = menu.engine->FindObjectOfType<PopupCanvasScreenSpace>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Msg(), "") << "a first visit with nothing unlocked shows nothing";
  for (std::string_view key : {StoreKeys::kLastInfinityModeUnlockedState, StoreKeys::kLastMovingLoopsState,
                               StoreKeys::kLastPlatformsState, StoreKeys::kLastCannonsState,
                               StoreKeys::kLastSwingsState, StoreKeys::kLastTeleportState}) {
    EXPECT_TRUE(menu.store.HasKey(key)) << key;
    // The default passed is true, so reading false proves that the first visit really stored false
    // under the key. Those stored states are what later visits compare with.
    EXPECT_FALSE(ExtendedPrefs::GetBool(menu.store, key, true)) << key;
  }

  menu.Open([](Engine& e) {
    // Unlocks mechanics in the order of the level list and stops once swings are in. Several are
    // new at once, so the popup is left showing the last one; whether teleports came before that
    // stop decides which text is expected.
    for (const LevelData* record : LEVEL::levelList())
      if (record->isChallengeLevel && !InfinityModeProgression::swings(e))
        InfinityModeProgression::UnlockChallengeMechanic(e, *record);
  });
  menu.Frames(40);
  popup = menu.engine->FindObjectOfType<PopupCanvasScreenSpace>();
  EXPECT_EQ(popup->Msg(), InfinityModeProgression::teleports(*menu.engine) ? "Teleports Unlocked!" : "Swings Unlocked!")
      << "the last new unlock's notice";
  EXPECT_TRUE(menu.Find("AttentionMark") == nullptr || menu.Find("AttentionMark")->activeSelf());

  // Nothing was unlocked since the last visit, so the states it stored must keep the popup empty.
  menu.Open();
  menu.Frames(40);
  EXPECT_EQ(menu.engine->FindObjectOfType<PopupCanvasScreenSpace>()->Msg(), "") << "once per unlock";
}

TEST(MenuTimeFormat, WritesEachPlacesDuration) {
  // Converts at 10,000 ticks a millisecond and keeps the sign, which the negative row needs.
  auto ticks = [](long long ms) { return static_cast<std::int64_t>(ms) * (kTicksPerSecond / 1000); };
  struct Case {
    long long ms;
    const char *icon, *speedrun, *panel;
  };
  // Fractions are cut off, not rounded: 456 ms becomes .45 and 999 ms becomes .99. For 1 h 2 min 3
  // s the icon and the panel drop the hour, while the speedrun text shows hours, and only when
  // there are some. Negative durations read as zero.
  const Case cases[] = {
      {(3600 + 123) * 1000 + 456, "2:03.45", "1:02:03:456", "02:03"},
      {(59 * 60 + 59) * 1000 + 999, "59:59.99", "59:59:999", "59:59"},
      {83400, "1:23.40", "01:23:400", "01:23"},
      {0, "0:00.00", "00:00:000", "00:00"},
      {-5000, "0:00.00", "00:00:000", "00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LevelIconTimeText(ticks(c.ms)), c.icon) << c.ms;
    EXPECT_EQ(SpeedrunTimeText(ticks(c.ms)), c.speedrun) << c.ms;
    EXPECT_EQ(InfoPanelTimeText(ticks(c.ms)), c.panel) << c.ms;
  }
}

}  // namespace
}  // namespace gyre
