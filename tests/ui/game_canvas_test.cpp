/*
 * Checks the in-game HUD: timer text, loop warning, level banner, corner buttons and unlock
 * notice, together with the new-levels notice and the manager of the selected element. Rules that
 * need no scene are called as static functions. The HUD tests share a fixture that loads level 2
 * and reaches the canvas through its instance, then drive it by direct calls or by the same
 * signals the game raises. The last two tests build their objects on a bare engine, where the
 * store or the current selection carries state from one step to the next.
 */
#include "ui/hud/game_canvas.h"

#include <gtest/gtest.h>

#include "core/fake_db.h"
#include "core/game_manager.h"
#include "i18n/string_loader.h"
#include "level_scene.h"
#include "platform/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "ui/hud/dont_forget_points_panel.h"
#include "ui/hud/new_levels_notification.h"
#include "ui/hud/ui_man.h"

namespace gyre {
namespace {

// Ticks in one second, used to turn the seconds of a case into the unit the formatter takes.
constexpr std::int64_t kTicks = 10'000'000;

TEST(GameCanvasRules, TimerTextShowsMinutesOfTheHourAndTwoDigitSeconds) {
  struct Case {
    double seconds;
    const char* text;
  };
  // 3725 s are 62 min and 5 s; whole hours are dropped, leaving 2:05, and an exact hour reads
  // 0:00. Fractions are cut, not rounded, so 59.999 s is still 0:59.
  const Case cases[] = {{1.01, "0:01"}, {75.9, "1:15"}, {3725, "2:05"}, {59.999, "0:59"}, {600, "10:00"}, {3600, "0:00"}};
  for (const Case& k : cases)
    EXPECT_EQ(GameCanvas::FormatMinutesSeconds(static_cast<std::int64_t>(k.seconds * kTicks)), k.text) << k.seconds;
}

TEST(GameCanvasRules, TheWarningWantsALoopStrictlyMoreThanFiveUnitsBehindAndTheTipThree) {
  struct Case {
    int globalCount;
    float loopX, loopEntries, ballX;
    bool warning, tip;
  };
  const Case cases[] = {
      {1, 0, 1, 5.0f, false, true},   // exactly 5 behind: no warning (strict), the tip's 3 is passed
      {1, 0, 1, 5.01f, true, true},
      {0, 0, 1, 20, false, true},     // nothing left to enter anywhere: never the warning
      {1, 0, 0, 20, false, false},    // the loop behind is done
      {1, 0, 1, 3.0f, false, false},  // exactly 3 behind: no tip either
      {1, 10, 2, 0, false, false},    // the loop lies ahead
  };
  for (const Case& k : cases) {
    // The report holds the entries left in all loops, a flag, the ball's x, and a list of loops
    // with their x and own entries left. Distance behind is ball x minus loop x.
    LoopEntryReport r{k.globalCount, true, k.ballX, {{k.loopX, static_cast<int>(k.loopEntries)}}};
    EXPECT_EQ(GameCanvas::WarningShown(r), k.warning) << k.ballX << " " << k.globalCount;
    EXPECT_EQ(DontForgetPointsPanel::TipShown(r), k.tip) << k.ballX << " " << k.globalCount;
  }
}

struct HudOnLevel : ::testing::Test {
  LevelScene level{2};
  // One frame runs first, so the tests find the HUD already started.
  void SetUp() override { level.Frames(1); }
  GameCanvas& hud() { return *GameCanvas::Instance(); }
};

TEST_F(HudOnLevel, TheBannerNamesTheLevelAndFollowsTheLanguage) {
  Text* banner = hud().currentLevelTxt.Get();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->text, "Level 2");
  // No frame runs after the change: the banner must take its new text and font from the language
  // change itself.
  FakeDB::SetLinguagem(*level.engine, "RU");
  EXPECT_EQ(banner->text, "Уровень 2");
  EXPECT_EQ(banner->font, "Fonts/NotoSans-Regular SDF");
}

TEST_F(HudOnLevel, TheTimerShowsOnlyAfterMoreThanOneSecond) {
  CanvasGroup* group = hud().levelTimerCanvasGroup.Get();
  ASSERT_NE(group, nullptr);
  // Exactly one second is still hidden, as the limit is strict.
  hud().UpdateTimerUI(1.0f);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  hud().UpdateTimerUI(1.01f);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_EQ(hud().levelTimerTxt.Get()->text, "0:01");
  // The product is about 10,099,999.9. Floats near ten million are a whole unit apart, so
  // multiplying in float would round it up to 10,100,000; the expected value needs double
  // precision.
  EXPECT_EQ(hud().levelTimerTimeSpan, 10'099'999) << "trunc(1.01f × 10,000,000): the float is a hair under 1.01";
  hud().UpdateTimerUI(3725);
  EXPECT_EQ(hud().levelTimerTxt.Get()->text, "2:05");
  PlaySignals::Of(*level.engine).OnLevelTimerChanged.Invoke(0.5f);
  EXPECT_FLOAT_EQ(group->alpha, 0) << "the HUD follows the level timer";
}

TEST_F(HudOnLevel, CornerButtonsMoveAScreenHeightPerCall) {
  RectTransform* menu = hud().gameMenuBtnRectT.Get();
  ASSERT_NE(menu, nullptr);
  const float h = UiSystem::Of(*level.engine)->screenSize().y;
  const Vec2 home = menu->anchoredPosition;
  hud().HideGameMenu();
  hud().HideGameMenu();
  // Moves add up with no memory of being hidden or shown. Two hides raise the button by 2h, and
  // three shows lower it by 3h, which ends at one h below its place.
  EXPECT_FLOAT_EQ(menu->anchoredPosition.y, home.y + 2 * h);
  hud().ShowGameMenu();
  hud().ShowGameMenu();
  hud().ShowGameMenu();
  EXPECT_FLOAT_EQ(menu->anchoredPosition.y, home.y - h) << "a Show without a Hide goes below its place";
}

TEST_F(HudOnLevel, AnUnlockIsAnnouncedAfterASecondOfRealTimeEvenWhilePaused) {
  // Paused before the unlock, so a delay or slide that used game time would never advance.
  GameManager::Instance()->SetPauseGame(true);
  GameManager::Instance()->OnLevelUnlocked.Invoke(7);
  level.Frames(30);
  EXPECT_EQ(level.Count(GameSound::Notify1), 0);
  // Thirty frames were half a second and still silent; these forty bring the total to about 1.17
  // s, just past the delay.
  level.Frames(40);
  EXPECT_EQ(level.Count(GameSound::Notify1), 1);
  EXPECT_EQ(hud().levelUnlockedNotifyTxt.Get()->text, "Level 7 Unlocked");
  level.Frames(30);
  EXPECT_NEAR(hud().levelUnlockedNotifyPanel.Get()->anchoredPosition.y, -10, 0.5) << "slid in while paused";
}

TEST_F(HudOnLevel, TheWarningIconFollowsLoopEntries) {
  CanvasGroup* icon = hud().warningIconCanvasGroup.Get();
  ASSERT_NE(icon, nullptr);
  // The ball at 12 is more than 5 units past the loop at 0, which has an entry left. The second
  // signal differs only in the overall count of 0, and that alone hides the icon.
  PlaySignals::Of(*level.engine).OnEnterSomeLoop.Invoke({1, true, 12, {{0, 1}}});
  EXPECT_FLOAT_EQ(icon->alpha, 1);
  PlaySignals::Of(*level.engine).OnEnterSomeLoop.Invoke({0, true, 12, {{0, 1}}});
  EXPECT_FLOAT_EQ(icon->alpha, 0);
}

TEST(NewLevelsNotice, ShowsOnceForEachGrowthOfTheCatalogue) {
  MemoryStore store;
  ManualRealClock clock;
  Engine engine(EngineOptions{.realClock = &clock, .store = &store});
  // Both rounds share one store, so the second finds the level number saved by the first and has
  // nothing new to announce.
  for (int run = 0; run < 2; ++run) {
    GameObject* go = engine.CreateUnbuilt("Notice");
    go->AddComponent<RectTransform>();
    CanvasGroup* group = go->AddComponent<CanvasGroup>();
    go->AddComponent<NewLevelsNotification>();
    engine.Build(go);
    // The number is saved during the build, before any frame, so the notice need not finish for
    // the growth to count as known.
    EXPECT_EQ(store.GetInt("lastLevelKnow", -1), LEVEL::LastLevelNumber());
    engine.StepHeadless(clock);
    if (run == 0) {
      EXPECT_FLOAT_EQ(group->alpha, 1) << "the first run shows it";
      for (int i = 0; i < 200; ++i) engine.StepHeadless(clock);
    }
    EXPECT_EQ(engine.Find("Notice"), nullptr) << "gone: shown and shrunk, or at once when nothing is new";
  }
}

TEST(InterfaceManager, KeepsASelectionAndIgnoresInactiveElements) {
  MemoryStore store;
  ManualRealClock clock;
  Engine engine(EngineOptions{.realClock = &clock, .store = &store});
  UiSystem::Install(engine);
  UIMan* man = engine.CreateObject("UIMan")->AddComponent<UIMan>();
  GameObject* a = engine.CreateObject("A");
  GameObject* b = engine.CreateObject("B");
  std::vector<GameObject*> raised;
  Connection c(man->OnCurrentSelectedChanged, [&](GameObject* g) { raised.push_back(g); });
  man->SetCurrentSelected(a);
  // Deactivated before it is offered as the selection, since its state at the time of the call is
  // what gets it refused.
  b->SetActive(false);
  man->SetCurrentSelected(b);
  EXPECT_EQ(man->CurrentSelected(), a) << "an inactive element is ignored";
  man->SetCurrentSelected(nullptr);
  EXPECT_EQ(man->CurrentSelected(), a) << "clearing keeps the previous element";
  // Neither refused call may raise the event, so the list holds just the first selection.
  EXPECT_EQ(raised, std::vector<GameObject*>{a});
  GameObject* second = engine.CreateObject("UIMan2");
  second->AddComponent<UIMan>();
  // The duplicate's removal is looked for after a frame, and the first manager must remain the
  // instance.
  engine.StepHeadless(clock);
  EXPECT_EQ(engine.Find("UIMan2"), nullptr) << "a second manager destroys itself";
  EXPECT_EQ(UIMan::Instance(), man);
}

}  // namespace
}  // namespace gyre
