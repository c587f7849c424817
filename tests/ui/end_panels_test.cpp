/*
 * Covers what happens once a level is won: whether the roulette appears, which level or action
 * comes next, how the wheel settles on a number, and how the panel counts down to its action. The
 * pure rules are checked through static functions with tables of cases. The wheel is then built
 * alone on a small engine, with its events collected in lists. Finally the whole panel is opened
 * through GameCanvas on level 6, where stored counters and the highest unlocked level, set
 * beforehand, decide what it shows.
 */
#include "ui/hud/end_level_panel.h"

#include <gtest/gtest.h>

#include "core/fake_db.h"
#include "core/game_manager.h"
#include "level_scene.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/hud/game_canvas.h"
#include "ui/hud/roleta.h"
#include "ui/hud/unlock_next_level_panel.h"

namespace gyre {
namespace {

using Action = EndLevelPanel::EndTimerAction;

TEST(EndLevelRules, TheRouletteWantsFifteenWinsAndThenThreePanelsWithoutOrLuck) {
  struct Case {
    int wins, without;
    float r;
    bool shown;
  };
  // Fewer than 15 wins rule the wheel out whatever else holds. From 15 on, three panels without it
  // are enough even with a draw of 0.99; with two, the draw must be strictly below 0.4, so 0.39
  // shows it and 0.4 does not.
  const Case cases[] = {{14, 9, 0.0f, false}, {15, 3, 0.99f, true}, {15, 2, 0.39f, true},
                        {15, 2, 0.4f, false}, {40, 0, 0.5f, false}, {0, 0, 0.0f, false}};
  for (const Case& k : cases)
    EXPECT_EQ(EndLevelPanel::ShowsRoulette(k.wins, k.without, k.r), k.shown) << k.wins << " " << k.without << " " << k.r;
}

TEST(EndLevelRules, ARandomLevelIsOneOfTheTenBelowTheHighestUnlocked) {
  EXPECT_EQ(EndLevelPanel::RandomLevelBounds(0), (std::pair<int, int>{0, 0}));
  EXPECT_EQ(EndLevelPanel::RandomLevelBounds(5), (std::pair<int, int>{0, 4}));
  // Both ends belong to the range: 10 to 19 are ten levels, and 20 itself is left out. With fewer
  // than ten levels below, the lower end stops at 0.
  EXPECT_EQ(EndLevelPanel::RandomLevelBounds(20), (std::pair<int, int>{10, 19}));
}

TEST(UnlockProgress, CountsTowardsTheTargetAndCapsTheIndicator) {
  EXPECT_EQ(UnlockNextLevelPanel::Indicator(1550, 3000), "1550/3000");
  EXPECT_NEAR(UnlockNextLevelPanel::Progress(1550, 3000), 0.5167f, 1e-3);
  // Points beyond the target are cut to it in the text and in the bar, so 4200 of 3000 reads as
  // full.
  EXPECT_EQ(UnlockNextLevelPanel::Indicator(4200, 3000), "3000/3000");
  EXPECT_FLOAT_EQ(UnlockNextLevelPanel::Progress(4200, 3000), 1);
}

// A roulette with a 630-unit strip, built from code.
struct Wheel : ::testing::Test {
  ManualRealClock clock;
  MemoryStore store;
  Engine engine{EngineOptions{.realClock = &clock, .store = &store}};
  Roleta* roleta = nullptr;
  std::vector<RoletaInfo> passed, finished;

  void SetUp() override {
    GameObject* go = engine.CreateUnbuilt("Roulette");
    go->AddComponent<RectTransform>();
    GameObject* strip = engine.CreateUnbuilt("Strip", &go->transform());
    auto* rt = strip->AddComponent<RectTransform>();
    rt->sizeDelta = {100, 630};
    roleta = go->AddComponent<Roleta>();
    // The strip has to be assigned before the build, while the event subscriptions come after it.
    roleta->numbersRect = rt;
    engine.Build(go);
    roleta->OnPassNumber.Subscribe([this](RoletaInfo i) { passed.push_back(i); });
    roleta->OnFinish.Subscribe([this](RoletaInfo i) { finished.push_back(i); });
  }
  // Moves the strip directly, not through SetNumbersPos, so a test can choose a position without
  // counting a move or wrapping the strip.
  void Place(float y) { roleta->numbersRect.Get()->SetAnchoredPosition({0, y}); }
};

TEST_F(Wheel, TheNearestNumberWinsAndATieGoesToTheLowerIndex) {
  struct Case {
    float y;
    int index;
  };
  // Numbers lie 90 units apart, starting at -35. At -80 the strip is 45 units from both -35 and
  // -125, and the tie goes to index 0; at -81 the second number is nearer.
  const Case cases[] = {{-35, 0}, {-80, 0}, {-81, 1}, {-170, 1}, {-600, 6}, {0, 0}, {-260, 2}};
  for (const Case& k : cases) {
    Place(k.y);
    const RoletaInfo info = roleta->GetRoletaClosestPositionInfo();
    EXPECT_EQ(static_cast<int>(info.indexElement), k.index) << k.y;
    EXPECT_FLOAT_EQ(info.posY, roleta->elementsPosition[static_cast<size_t>(k.index)]);
    EXPECT_FLOAT_EQ(info.value, static_cast<float>(roleta->valueInPositions[static_cast<size_t>(k.index)]));
  }
}

TEST_F(Wheel, OnlyEveryFourthMoveAnnouncesAndTheStripWrapsAround) {
  // The count of moves decides which one is checked, so it is reset to make the fourth call below
  // the checked one.
  roleta->iter = 0;
  roleta->SetNumbersPos({0, -125});  // move 1: not checked
  roleta->SetNumbersPos({0, -215});  // 2
  roleta->SetNumbersPos({0, -305});  // 3
  EXPECT_TRUE(passed.empty()) << "numbers passed between checks are not announced";
  roleta->SetNumbersPos({0, -395});  // 4: checked
  ASSERT_EQ(passed.size(), 1u);
  EXPECT_FLOAT_EQ(passed[0].posY, -395);
  // The strip is 630 units long, so -700 lies past its end.
  roleta->SetNumbersPos({0, -700});
  EXPECT_FLOAT_EQ(roleta->NumbersPos().y, 0) << "below the strip: back to the start";
  roleta->SetNumbersPos({0, 12});
  EXPECT_FLOAT_EQ(roleta->NumbersPos().y, 0) << "above the start: back to the start";
}

TEST_F(Wheel, ASpinRunsOnceSnapsAndFinishesOnANumber) {
  // A fixed seed makes the spin the same in each run of the test.
  SharedRandom::InitState(7);
  int starts = 0;
  roleta->OnRoletaStarts.Subscribe([&] { ++starts; });
  roleta->RodaRoleta();
  roleta->RodaRoleta();
  EXPECT_EQ(starts, 1) << "a second spin while rolling does nothing";
  EXPECT_GE(roleta->moveTo, 2500);
  EXPECT_LE(roleta->moveTo, 5500);
  engine.SetTimeScale(0);  // the panel pauses the game: the wheel runs on real time
  // Stops at the first finish, with 180 frames as the limit so that a wheel that never settles
  // fails the test instead of hanging it.
  for (int i = 0; i < 60 * 3 && finished.empty(); ++i) engine.StepHeadless(clock);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_FALSE(roleta->rolling);
  EXPECT_FLOAT_EQ(roleta->NumbersPos().y, finished[0].posY) << "snapped onto the number it reports";
  EXPECT_GT(passed.size(), 3u) << "a long spin passes many numbers";
  EXPECT_NE(store.GetInt(Roleta::kLastTimeRoletaShownKey, 0), 0);
}

// The end panel on the shipped level 6 (one of the levels that open it), won from code.
struct EndPanelOnLevel : ::testing::Test {
  std::unique_ptr<LevelScene> level;
  void Open(int level6Highest, int wins, int without) {
    level.reset();  // one engine at a time: the old one would hear the new unlocks
    level = std::make_unique<LevelScene>(6, level6Highest);
    // This key counts the panels opened in a row without the roulette. It must be stored before
    // the panel opens, because opening reads and rewrites it.
    level->store.SetInt("99886666c", without);
    FakeDB::SetHOW_MANY_WIN_LEVELS(*level->engine, wins);
    level->Frames(2);
    // The 1200 comes back as the score gained and the 12.5 s as "0:12" on the panel.
    GameCanvas::Instance()->lastWin = {1200, 5000, 12.5f};
    GameCanvas::Instance()->ActivateEndLevelPanel(0);
    level->Frames(3);
  }
  EndLevelPanel& panel() { return *level->engine->FindObjectOfType<EndLevelPanel>(); }
  // A button reference that is not set counts as not shown.
  bool Shown(const Ref<Button>& b) { return b && b.Get()->gameObject().activeSelf(); }
};

TEST_F(EndPanelOnLevel, ButtonsAndTheDefaultActionFollowTheHighestUnlockedLevel) {
  struct Case {
    int highest;
    bool next, last;
    Action action;
  };
  // On level 6 with 6 as the highest, there is nowhere to go but again. With 7, the next level is
  // also the last unlocked one, so a separate button for it would be a duplicate; with 9 the two
  // differ and both appear.
  const Case cases[] = {{6, false, false, Action::PLAY_AGAIN}, {7, true, false, Action::NEXT}, {9, true, true, Action::NEXT}};
  for (const Case& k : cases) {
    Open(k.highest, 0, 0);
    EXPECT_EQ(Shown(panel().nextLevelBtn), k.next) << k.highest;
    EXPECT_EQ(Shown(panel().GoToLastUnlockedLevelBtn), k.last) << k.highest;
    EXPECT_EQ(panel().ActionWhenTimerEnd(), k.action) << k.highest;
    EXPECT_EQ(panel().endTimerActionTxt.Get()->text, EndLevelPanel::Label(k.action));
  }
}

TEST_F(EndPanelOnLevel, OpeningPausesCountsAndDecidesTheRoulette) {
  Open(7, 3, 5);
  EXPECT_FLOAT_EQ(level->engine->time().timeScale, 0);
  EXPECT_FALSE(panel().roulette) << "fewer than 15 wins: never";
  // Five panels without the wheel plus this one make six; when the wheel is shown, as in the
  // second half, the count returns to 0.
  EXPECT_EQ(level->store.GetInt("99886666c", 0), 6);
  EXPECT_FLOAT_EQ(panel().nextLevelTimerMax, 8);
  EXPECT_EQ(panel().levelTimerTxt.Get()->text, "0:12");
  // The score counts up to its final value, and must do so although the game is paused.
  level->Frames(60 * 5);
  EXPECT_EQ(panel().scoreGainedTxt.Get()->text, "1200");

  // Three panels without the wheel force it, so no random draw can change the result.
  Open(7, 15, 3);
  EXPECT_TRUE(panel().roulette);
  EXPECT_EQ(level->store.GetInt("99886666c", -1), 0);
  EXPECT_FLOAT_EQ(panel().nextLevelTimerMax, 9);
  EXPECT_FALSE(panel().rewardedAdPanel.Get()->activeSelf()) << "no video service: no offer";
  level->Frames(60 * 4);
  EXPECT_FALSE(panel().canClickWatchAd) << "the finished roulette opens no offer that cannot pay";
}

TEST_F(EndPanelOnLevel, ChoosingAnActionKeepsTheCountdownAndTheEndCarriesItOut) {
  Open(9, 0, 0);
  std::vector<Action> carried;
  // A plain subscription: the action's scene change destroys the panel and its event.
  panel().OnEndTimerAction.Subscribe([&](Action a) { carried.push_back(a); });
  level->Frames(120);
  // The timer value grows from 0 towards its maximum, so a restart would show as a smaller number
  // after the click.
  const float before = panel().NextLevelTimer();
  EXPECT_GT(before, 1.5f);
  panel().PlayAgainClick();
  EXPECT_GE(panel().NextLevelTimer(), before) << "a click does not restart the countdown";
  EXPECT_EQ(panel().ActionWhenTimerEnd(), Action::PLAY_AGAIN);
  EXPECT_EQ(panel().playAgainBtn.Get()->normalColor, panel().btnSelectedColor);
  EXPECT_EQ(panel().nextLevelBtn.Get()->normalColor, (Color{1, 1, 1, 1}));
  // Raised by hand to stand for an unlock while the panel is open; the choice of playing again
  // must give way to the next level.
  GameManager::Instance()->OnLevelUnlocked.Invoke(10);
  EXPECT_EQ(panel().ActionWhenTimerEnd(), Action::NEXT) << "an unlock resets the choice to the default";
  panel().ClickWatchAd();
  EXPECT_TRUE(panel().isNextLevelTimerActive) << "no offer: the watch button is not live";
  // Nine seconds of frames outlast the 8 s countdown even without the two already run, leaving
  // time for a second, unwanted action to show up.
  level->Frames(60 * 9);
  EXPECT_EQ(carried, std::vector<Action>{Action::NEXT}) << "carried out once";
}

}  // namespace
}  // namespace gyre
