/*
 * Drives two menu widgets on a bare engine, without loading a scene, and counts the events they
 * raise. Each test builds its own objects, subscribes to the widget's events, then calls its press
 * or click methods directly. Time moves only when a test steps frames on the manual clock, so the
 * click counts of a held button are repeatable.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/store.h"
#include "platform/ui/rect_transform.h"
#include "ui/menu/check_box.h"
#include "ui/hud/continued_pressed_button.h"

namespace gyre {
namespace {

// The engine keeps pointers to the clock and the store, so both are declared before it and are
// destroyed after it.
struct Widgets : ::testing::Test {
  ManualRealClock clock;
  MemoryStore store;
  Engine engine{EngineOptions{.realClock = &clock, .store = &store}};
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.StepHeadless(clock);
  }
};

TEST_F(Widgets, ARepeatingArrowClicksOncePerTapAndFasterWhileHeld) {
  GameObject* go = engine.CreateObject("Arrow");
  go->AddComponent<RectTransform>();
  auto* arrow = go->AddComponent<ContinuedPressedButton>();
  // Full speed is 10 clicks per second, reached after one second of holding; the bounds below
  // follow from these two values.
  arrow->maxSpeed = 10;
  arrow->timeUntilFullSpeed = 1;
  std::vector<long long> clicks;
  arrow->OnClickEvent.Subscribe([&](const PointerEventData*) { clicks.push_back(engine.time().frameCount); });
  PointerEventData tap;

  arrow->OnPointerDown(tap);
  Frames(3);
  arrow->OnPointerUp(tap);
  EXPECT_EQ(clicks.size(), 1u) << "a tap clicks once, on release";

  clicks.clear();
  arrow->PressBtn(nullptr);
  arrow->ReleaseBtn(nullptr);
  EXPECT_EQ(clicks.size(), 1u) << "a press from code clicks at once, and its release adds none";

  clicks.clear();
  arrow->OnPointerDown(tap);
  Frames(60);  // the first second: the rate climbs from nothing (ease-in)
  const size_t firstSecond = clicks.size();
  Frames(60);  // the second second: at full speed
  const size_t secondSecond = clicks.size() - firstSecond;
  arrow->OnPointerUp(tap);
  // A straight ramp from 0 to 10 would average 5 clicks in this second, so a limit of 4 holds only
  // if the rate starts more slowly than that.
  EXPECT_LE(firstSecond, 4u);
  EXPECT_GE(secondSecond, 9u);
  EXPECT_LE(secondSecond, 10u);
  // Nothing may be left over after the release, or it would count towards the next press.
  EXPECT_EQ(arrow->pendingClicks, 0);
  EXPECT_FALSE(arrow->Pressed());
}

TEST_F(Widgets, ACheckBoxReportsEveryStateAndKeepsItWhenNotSelectable) {
  // Both objects stay unbuilt until the tick is assigned, so the check box already has it when
  // Build runs.
  GameObject* go = engine.CreateUnbuilt("Box");
  go->AddComponent<RectTransform>();
  GameObject* tick = engine.CreateUnbuilt("Tick", &go->transform());
  tick->AddComponent<RectTransform>();
  auto* box = go->AddComponent<CheckBox>();
  box->checkedTransform = tick;
  engine.Build(go);
  std::vector<bool> states;
  int clicks = 0;
  box->OnStateChanged.Subscribe([&](bool s) { states.push_back(s); });
  box->OnClickChanged.Subscribe([&] { ++clicks; });

  box->SetState(false);
  EXPECT_EQ(states, std::vector<bool>{false}) << "the same state is raised again";
  EXPECT_EQ(engine.tweens().RunningCount(), 0u) << "without animation";
  box->CheckboxClick();
  EXPECT_TRUE(box->State());
  EXPECT_TRUE(tick->activeSelf());
  box->SetSelectable(false);
  box->CheckboxClick();
  EXPECT_TRUE(box->State()) << "not selectable: the state stays";
  // One for each CheckboxClick call; SetState raised only the state event.
  EXPECT_EQ(clicks, 2) << "but the click is reported";
}

}  // namespace
}  // namespace gyre
