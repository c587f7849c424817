#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_fixture.h"

namespace gyre {
namespace {

using testing::UiFixture;

// A full-screen surface that records the pointer presses that reach it.
struct PressSurface : Component, PointerDownHandler, PointerUpHandler {
  std::vector<std::string> seen;
  void OnPointerDown(const PointerEventData&) override { seen.push_back("down"); }
  void OnPointerUp(const PointerEventData&) override { seen.push_back("up"); }
};

// Records select/deselect/enter/exit on a plain selectable.
struct Watched : Selectable {
  std::vector<std::string>* log = nullptr;
  void OnSelect() override { Selectable::OnSelect(); log->push_back(gameObject().name() + ":select"); }
  void OnDeselect() override { Selectable::OnDeselect(); log->push_back(gameObject().name() + ":deselect"); }
  void OnPointerEnter(const PointerEventData& e) override {
    Selectable::OnPointerEnter(e);
    log->push_back(gameObject().name() + ":enter");
  }
  void OnPointerExit(const PointerEventData& e) override {
    Selectable::OnPointerExit(e);
    log->push_back(gameObject().name() + ":exit");
  }
};

struct Menu : UiFixture {
  std::vector<std::string> log;
  Watched* play = nullptr;
  Watched* options = nullptr;
  Watched* quit = nullptr;
  Watched* side = nullptr;
  Menu() {
    play = Make("Play", {0, 100});
    options = Make("Options", {0, 0});
    quit = Make("Quit", {0, -100});
    side = Make("Side", {300, 0});
    play->selectOnDown = options;
    options->selectOnUp = play;
    options->selectOnDown = quit;
    options->selectOnRight = side;
    quit->selectOnUp = options;
    side->selectOnLeft = options;
  }
  Watched* Make(const std::string& name, Vec2 at) {
    auto* w = Box<Watched>(name, at, {200, 80});
    w->log = &log;
    return w;
  }
  std::string Selected() const {
    GameObject* g = events->currentSelectedGameObject();
    return g ? g->name() : "none";
  }
};

TEST(EventSystemNavigation, ArrowKeysFollowExplicitNeighboursOnly) {
  Menu m;
  m.events->firstSelectedGameObject = &m.play->gameObject();
  m.Frames();
  ASSERT_EQ(m.Selected(), "Play");

  struct Step { SDL_Keycode key; const char* expected; };
  const std::vector<Step> steps = {
      {SDLK_UP, "Play"},       // no neighbour up: stays
      {SDLK_DOWN, "Options"},  {SDLK_RIGHT, "Side"}, {SDLK_LEFT, "Options"},
      {SDLK_DOWN, "Quit"},     {SDLK_DOWN, "Quit"},  {SDLK_UP, "Options"},
      {SDLK_s, "Quit"},        // WASD drive the same axes
  };
  for (const Step& s : steps) {
    m.Tap(s.key);
    EXPECT_EQ(m.Selected(), s.expected) << SDL_GetKeyName(s.key);
  }
}

TEST(EventSystemNavigation, UnlinkedOrBlockedNeighboursStopTheSelection) {
  Menu m;
  m.options->Select();
  m.options->SetSelectOnDown(nullptr);  // unlinked at run time
  m.Tap(SDLK_DOWN);
  EXPECT_EQ(m.Selected(), "Options");
  m.side->SetInteractable(false);  // a non-interactable neighbour is skipped
  m.Tap(SDLK_RIGHT);
  EXPECT_EQ(m.Selected(), "Options");
  m.play->gameObject().SetActive(false);  // so is an inactive one
  m.Tap(SDLK_UP);
  EXPECT_EQ(m.Selected(), "Options");
  EXPECT_EQ(m.log, (std::vector<std::string>{"Options:select"}));
}

TEST(EventSystemNavigation, HeldDirectionRepeatsAfterTheDelay) {
  Menu m;
  auto* a = m.Make("A", {-300, 0});
  auto* b = m.Make("B", {-300, -100});
  auto* c = m.Make("C", {-300, -200});
  a->selectOnDown = b;
  b->selectOnDown = c;
  a->Select();
  m.Key(SDLK_DOWN, true);
  m.Frames();  // moves at once
  EXPECT_EQ(m.Selected(), "B");
  m.Frames(25);  // 0.42 s: still inside the 0.5 s delay
  EXPECT_EQ(m.Selected(), "B");
  m.Frames(6);  // past the delay: repeats
  EXPECT_EQ(m.Selected(), "C");
}

TEST(EventSystemPointer, EnterExitAndSelectOnPress) {
  Menu m;
  // Window y is top-down: the canvas centre is (640, 360); Play is 100 above it.
  m.MouseMove({640, 260});
  m.Frames();
  m.MouseMove({640, 360});
  m.Frames();
  m.MouseButton({640, 360}, true);
  m.Frames();
  m.MouseButton({640, 360}, false);
  m.Frames();
  // A press on nothing clears the selection.
  m.Click({50, 50});
  EXPECT_EQ(m.log, (std::vector<std::string>{"Play:enter", "Play:exit", "Options:enter", "Options:select",
                                             "Options:exit", "Options:deselect"}));
}

TEST(EventSystemPointer, ButtonClicksOnlyWhenReleasedOverIt) {
  UiFixture f;
  auto* button = f.Box<Button>("Button", {0, 0}, {200, 80});
  int clicks = 0;
  button->onClick.Subscribe([&] { ++clicks; });
  f.Click({640, 360});
  EXPECT_EQ(clicks, 1);
  // Pressed on it, released elsewhere: no click.
  f.MouseMove({640, 360});
  f.MouseButton({640, 360}, true);
  f.Frames();
  f.MouseMove({100, 100});
  f.MouseButton({100, 100}, false);
  f.Frames();
  EXPECT_EQ(clicks, 1);
  // Submit while selected clicks too; a disabled button does nothing.
  button->Select();
  f.Tap(SDLK_RETURN);
  EXPECT_EQ(clicks, 2);
  button->SetInteractable(false);
  f.Click({640, 360});
  f.Tap(SDLK_RETURN);
  EXPECT_EQ(clicks, 2);
}

// The same click from a scripted schedule (replays, the autoplayer): press and release of the
// press surface at a window position.
TEST(EventSystemPointer, ScheduledSurfacePressClicksTheButtonUnderIt) {
  UiFixture f;
  auto* button = f.Box<Button>("Button", {0, 0}, {200, 80});
  int clicks = 0;
  button->onClick.Subscribe([&] { ++clicks; });
  InputSchedule schedule;
  schedule.Add({1, true, std::string(kPressSurface), Vec2{640, 360}});
  schedule.Add({2, false, std::string(kPressSurface), Vec2{640, 360}});
  schedule.Add({3, true, std::string(kPressSurface), Vec2{20, 20}});  // beside it
  schedule.Add({4, false, std::string(kPressSurface), Vec2{20, 20}});
  f.input->SetSchedule(schedule, f.engine.time().frameCount);
  f.Frames(1);
  EXPECT_EQ(clicks, 0);  // pressed, not yet released
  f.Frames(1);
  EXPECT_EQ(clicks, 1);
  f.Frames(3);
  EXPECT_EQ(clicks, 1);
}

TEST(EventSystemPointer, CanvasGroupBlockingAndInteractable) {
  UiFixture f;
  // Behind everything, a full-screen press surface (the game's one-button input).
  RectTransform* surfaceRect = f.Node("Surface", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  surfaceRect->gameObject().AddComponent<Image>()->color = {0, 0, 0, 0};
  auto* surface = surfaceRect->gameObject().AddComponent<PressSurface>();
  // A panel in front with a button in it.
  RectTransform* panel = f.Node("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
  panel->gameObject().AddComponent<Image>();
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  auto* button = f.Box<Button>("Button", {0, 0}, {200, 80}, panel);
  int clicks = 0;
  button->onClick.Subscribe([&] { ++clicks; });

  struct Case { bool blocks, interactable; int clicks; size_t surfaceEvents; };
  const std::vector<Case> cases = {
      {true, true, 1, 0},    // the button takes the click
      {true, false, 0, 0},   // the panel still blocks, the button ignores it
      {false, true, 0, 2},   // the pointer passes through to the surface
  };
  for (const Case& c : cases) {
    group->blocksRaycasts = c.blocks;
    group->interactable = c.interactable;
    clicks = 0;
    surface->seen.clear();
    f.Click({640, 360});
    EXPECT_EQ(clicks, c.clicks) << "blocks " << c.blocks << " interactable " << c.interactable;
    EXPECT_EQ(surface->seen.size(), c.surfaceEvents) << "blocks " << c.blocks;
  }
  // Outside the panel the surface always gets the press.
  surface->seen.clear();
  f.Click({40, 40});
  EXPECT_EQ(surface->seen, (std::vector<std::string>{"down", "up"}));
}

TEST(EventSystemPointer, GroupAlphaMultipliesDownTheHierarchy) {
  UiFixture f;
  RectTransform* outer = f.Node("Outer", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  outer->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  RectTransform* inner = f.Node("Inner", outer, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  inner->gameObject().AddComponent<CanvasGroup>()->alpha = 0.4f;
  auto* image = inner->gameObject().AddComponent<Image>();
  auto elements = f.ui->CollectElements();
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0].graphic, image);
  EXPECT_NEAR(elements[0].group.alpha, 0.2f, 1e-6f);
  EXPECT_NEAR(ResolveGroups(inner->gameObject()).alpha, 0.2f, 1e-6f);
  inner->gameObject().GetComponent<CanvasGroup>()->ignoreParentGroups = true;
  EXPECT_NEAR(f.ui->CollectElements()[0].group.alpha, 0.4f, 1e-6f);
}

// The walk keeps each canvas's objects and components between frames: whatever changes in the
// hierarchy shows in the next walk, as if it were looked up afresh.
TEST(EventSystemPointer, CollectedElementsFollowHierarchyChanges) {
  UiFixture f;
  auto names = [&] {
    std::vector<std::string> out;
    for (const UiSystem::Element& e : f.ui->CollectElements())
      out.push_back(e.graphic->gameObject().name() + "@" + std::to_string(e.group.alpha));
    return out;
  };
  auto* a = f.Box("A", {0, 0}, {100, 100});
  RectTransform* holder = f.Node("Holder", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  EXPECT_EQ(names(), (std::vector<std::string>{"A@1.000000"}));
  holder->gameObject().AddComponent<Image>();
  EXPECT_EQ(names(), (std::vector<std::string>{"A@1.000000", "Holder@1.000000"})) << "a graphic added";
  holder->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  a->transform().SetParent(&holder->transform());
  EXPECT_EQ(names(), (std::vector<std::string>{"Holder@0.500000", "A@0.500000"})) << "moved under a group";
  a->gameObject().SetActive(false);
  EXPECT_EQ(names(), (std::vector<std::string>{"Holder@0.500000"})) << "deactivated";
  a->gameObject().SetActive(true);
  GameObject* above = f.engine.CreateObject("Above");
  above->AddComponent<CanvasGroup>()->alpha = 0.5f;
  f.canvas->transform().SetParent(&above->transform());
  EXPECT_EQ(names(), (std::vector<std::string>{"Holder@0.250000", "A@0.250000"})) << "a group above the canvas";
  f.engine.Destroy(&holder->gameObject());
  f.Frames(1);
  EXPECT_TRUE(names().empty()) << "destroyed";
}

// A selectable asks for its groups every frame: they are looked up once, and again only when a
// group comes or goes along its chain of parents or the chain itself changes.
TEST(EventSystemPointer, GroupLookupFollowsGroupsAddedRemovedAndReparenting) {
  UiFixture f;
  RectTransform* outer = f.Node("Outer", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  RectTransform* inner = f.Node("Inner", outer, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  RectTransform* other = f.Node("Other", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  RectTransform* leaf = f.Node("Leaf", inner, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  GroupLookup lookup;
  auto same = [&](const char* step) {
    const GroupState want = ResolveGroups(leaf->gameObject()), got = lookup.Resolve(leaf->gameObject());
    EXPECT_NEAR(got.alpha, want.alpha, 1e-6f) << step;
    EXPECT_EQ(got.interactable, want.interactable) << step;
    EXPECT_EQ(got.blocksRaycasts, want.blocksRaycasts) << step;
  };
  same("no groups");
  auto* outerGroup = outer->gameObject().AddComponent<CanvasGroup>();
  outerGroup->alpha = 0.5f;
  same("a group added above");
  auto* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
  innerGroup->interactable = false;
  same("a second group");
  const int lookups = lookup.lookups();
  for (int i = 0; i < 5; ++i) {
    innerGroup->SetEnabled(i % 2 == 0);
    innerGroup->ignoreParentGroups = i % 3 == 0;
    same("fields and enabled flags change");
  }
  EXPECT_EQ(lookup.lookups(), lookups) << "no new lookup while the chain and its components stay";
  f.engine.Destroy(innerGroup);
  f.Frames(1);
  same("a group destroyed");
  leaf->transform().SetParent(&other->transform());
  same("reparented away from both");
  leaf->transform().SetParent(&inner->transform());
  same("back");
}

TEST(EventSystemPointer, HigherSortingOrderCanvasIsHitFirst) {
  UiFixture f;
  auto* low = f.Box("Low", {0, 0}, {200, 200});
  GameObject* top = f.engine.CreateObject("TopCanvas");
  top->AddComponent<RectTransform>();
  top->AddComponent<Canvas>()->sortingOrder = 5;
  RectTransform* high = f.Node("High", top->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                               {100, 100});
  high->gameObject().AddComponent<Image>();
  EXPECT_EQ(f.events->RaycastAt({640, 360}), &high->gameObject());
  EXPECT_EQ(f.events->RaycastAt({640 + 80, 360}), &low->gameObject());
  top->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(f.events->RaycastAt({640, 360}), &low->gameObject());
}

}  // namespace
}  // namespace gyre
