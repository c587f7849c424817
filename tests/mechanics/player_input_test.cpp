/*
 * Feeds scheduled presses into a scene built from JSON text and records the frames on which
 * PlayerInput raises its press and release events. Two ways in are covered, named buttons and the
 * full-screen press surface, along with pausing, restarting, the menu and the overlay that holds
 * the surface. InputScene sets up the engine, loads the scene and hooks the events after each
 * load. A test then gives it a schedule with absolute frame numbers and calls RunTo, so scheduled
 * frames must lie ahead of the current one.
 */
#include "mechanics/player_input.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "app/game_registry.h"
#include "mechanics/ball_world.h"
#include "ui/hud/input_canvas.h"
#include "ui/hud/my_pointer_down_button.h"
#include "ui/hud/open_menu_btn.h"
#include "platform/game_object.h"
#include "platform/input/input_system.h"
#include "platform/json_content.h"
#include "platform/log.h"
#include "platform/platform_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_system.h"
#include "ui/hud/game_menu.h"

namespace gyre {
namespace {

// The press overlay: a canvas with a full-screen press surface.
constexpr const char* kOverlayObjects = R"(
  "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 3}}, {"type": "InputCanvas"}],
  "children": [{"name": "Surface", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "Image"}, {"type": "MyPointerDownButton"}]}])";

// Writes the scene text. Without the overlay the scene has no press surface of its own, and
// PlayerInput is left with the template named in inputCanvasPF.
std::string Scene(bool withOverlay) {
  std::string s = R"({"objects": [
    {"name": "GameManager", "components": [{"type": "GameManager"}]},
    {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    {"name": "GameMenu", "components": [{"type": "GameMenu"}]},
    {"name": "MenuBtn", "components": [{"type": "Button"}, {"type": "OpenMenuBtn"}]},)";
  if (withOverlay) s += std::string(R"({"name": "InputCanvas", )") + kOverlayObjects + "},";
  s += R"({"name": "Input", "components": [{"type": "PlayerInput", "fields": {"inputCanvasPF": "Prefabs/InputCanvasPF"}}]}]})";
  return s;
}

// The level-0 scene ("intro", always unlocked) built from content with the game's registry.
struct InputScene {
  ManualRealClock clock;
  MemoryStore store;
  Settings settings{.encryptionKey = testing::kTestKey};
  ComponentRegistry registry;
  std::unique_ptr<JsonContentLibrary> content;
  // Declared after the clock, store, settings and content it points to: members are destroyed in
  // reverse order, so the engine goes before them.
  std::unique_ptr<Engine> engine;
  InputSystem* input = nullptr;
  std::vector<long long> downs, ups;  // frame numbers of the raised events
  // The load in the constructor counts too, so a test starts with 1.
  int loads = 0;

  explicit InputScene(bool withOverlay = true, InputMap map = InputMap::Defaults()) {
    RegisterPlatformComponents(registry);
    RegisterGameComponents(registry);
    std::map<std::string, std::string> files = {
        {"index.json", R"({"scenes": ["intro"]})"},
        {"scenes/intro.json", Scene(withOverlay)},
        {"prefabs/InputCanvasPF.json", std::string(R"({"name": "InputCanvasPF", "objects": [{"name": "InputCanvasPF", )") +
                                           kOverlayObjects + "}]}"},
    };
    content = std::make_unique<JsonContentLibrary>(std::make_unique<MemoryContentFiles>(std::move(files)), registry);
    engine = std::make_unique<Engine>(
        EngineOptions{.realClock = &clock, .store = &store, .settings = &settings, .content = content.get()});
    auto in = std::make_unique<InputSystem>(std::move(map));
    // Taken before the move below, after which the engine owns the system.
    input = in.get();
    engine->AddSystem(std::move(in));
    UiSystem::Install(*engine);
    // Subscribed before the first load, so that load is counted and hooked like any reload. Each
    // load hooks the PlayerInput that is current then.
    engine->onSceneLoaded.Subscribe([this](const std::string&) {
      ++loads;
      Subscribe();
    });
    engine->LoadSceneNow("intro");
  }
  void Subscribe() {
    PlayerInput* pi = PlayerInput::InstanceOrNull();
    // A failed ASSERT only leaves this function, so the null pointer is not used but the test
    // itself runs on.
    ASSERT_NE(pi, nullptr);
    pi->OnPlayerClickDown.Subscribe([this] { downs.push_back(engine->time().frameCount); });
    pi->OnPlayerClickUp.Subscribe([this] { ups.push_back(engine->time().frameCount); });
  }
  void Schedule(InputSchedule s) { input->SetSchedule(std::move(s)); }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine->StepHeadless(clock);
  }
  /// Runs up to and including frame `f`.
  void RunTo(long long f) {
    while (engine->time().frameCount < f) Frames();
  }
};

// A press and a release sent to the surface by name, both at the same point.
InputSchedule Surface(long long pressFrame, long long releaseFrame) {
  InputSchedule s;
  s.Add({pressFrame, true, std::string(kPressSurface), Vec2{640, 360}});
  s.Add({releaseFrame, false, std::string(kPressSurface), Vec2{640, 360}});
  return s;
}

TEST(PlayerInputPresses, NamedButtonRaisesPressAndReleaseOnTheirFrames) {
  InputScene w;
  InputSchedule s;
  s.Press(3, "Fire1");
  s.Release(6, "Fire1");
  w.Schedule(s);
  LogCapture log;
  // RunTo includes frame 3 itself, so the press has been handled and the release on frame 6 has
  // not.
  w.RunTo(3);
  EXPECT_TRUE(PlayerInput::Instance()->clicking);
  w.RunTo(10);
  EXPECT_EQ(w.downs, std::vector<long long>{3});
  EXPECT_EQ(w.ups, std::vector<long long>{6});
  EXPECT_FALSE(PlayerInput::Instance()->clicking);
}

TEST(PlayerInputPresses, ThePressSurfaceRaisesEventsForThePrimaryButton) {
  struct Case {
    const char* name;
    bool mouseIsFire1;
    size_t eventsPerPress;
  };
  // The default map also binds the left button to "Fire1": one click still makes one press.
  const Case cases[] = {{"left button is also Fire1", true, 1}, {"surface alone", false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputMap map = InputMap::Defaults();
    // Binding Fire1 to Space alone takes the left button away from it, so the surface is the
    // single source of the press.
    if (!c.mouseIsFire1) map.Bind("Fire1", {PhysicalInput{PhysicalInput::Kind::Key, static_cast<int>(Key::Space)}});
    InputScene w(true, map);
    w.Schedule(Surface(4, 8));
    LogCapture log;
    w.RunTo(12);
    // The round brackets matter: this is eventsPerPress copies of frame 4, not a list of two
    // numbers.
    EXPECT_EQ(w.downs, std::vector<long long>(c.eventsPerPress, 4));
    EXPECT_EQ(w.ups, std::vector<long long>(c.eventsPerPress, 8));
  }
}

TEST(PlayerInputPresses, OnlyThePrimaryPointerButtonCounts) {
  InputScene w;
  PressSurface* surface = PlayerInput::Instance()->myBtn.Get();
  ASSERT_NE(surface, nullptr);
  int downs = 0, ups = 0;
  Connection a(surface->OnPointerDownEvent, [&] { ++downs; });
  Connection b(surface->OnPointerUpEvent, [&] { ++ups; });
  // The surface is called directly with each pointer button in turn; one press and one release may
  // get through.
  for (int button : {1, 2, 0}) {
    PointerEventData data;
    data.button = button;
    surface->OnPointerDown(data);
    surface->OnPointerUp(data);
  }
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
}

TEST(PlayerInputPresses, DroppedWhilePaused) {
  InputScene w;
  LogCapture log;
  w.Frames(2);
  GameManager::Instance()->SetPauseGame(true);
  // One press comes by named button and one by the surface, since each way in must be dropped
  // while paused.
  InputSchedule s;
  s.Press(5, "Fire1");
  s.Release(7, "Fire1");
  s.Add({9, true, std::string(kPressSurface), Vec2{640, 360}});
  s.Add({11, false, std::string(kPressSurface), Vec2{640, 360}});
  w.Schedule(s);
  w.RunTo(14);
  EXPECT_TRUE(w.downs.empty());
  EXPECT_TRUE(w.ups.empty());
  EXPECT_FALSE(PlayerInput::Instance()->clicking);

  GameManager::Instance()->SetPauseGame(false);
  InputSchedule after;
  // Frame 20 lies ahead of frame 14, where the run stands. That this press arrives shows that the
  // pause did not leave the input blocked.
  after.Press(20, "Fire1");
  w.Schedule(after);
  w.RunTo(21);
  EXPECT_EQ(w.downs, std::vector<long long>{20});
}

// --- Restart and menu ------------------------------------------------------------------------

TEST(PlayerInputButtons, RestartButtonsReloadTheLevel) {
  for (const char* button : {"RestartLevel", "Fire2", "JoyX"}) {
    SCOPED_TRACE(button);
    InputScene w;
    InputSchedule s;
    s.Press(3, button);
    w.Schedule(s);
    LogCapture log;
    w.RunTo(8);
    // One load from the constructor and one from the button; 3 would mean that one press reloaded
    // twice.
    EXPECT_EQ(w.loads, 2) << "the scene was loaded again";
    EXPECT_EQ(w.engine->activeSceneName(), "intro");
  }
}

TEST(PlayerInputButtons, WhilePausedRestartIsIgnoredAndTheMenuStillToggles) {
  InputScene w;
  LogCapture log;
  w.Frames(2);
  GameMenu* menu = GameMenu::Instance();
  ASSERT_NE(menu, nullptr);
  InputSchedule s;
  s.Press(4, "Cancel");     // opens the menu: paused
  s.Press(6, "Fire2");      // ignored
  s.Press(8, "RestartLevel");
  s.Press(10, "JoyStart");  // closes it
  w.Schedule(s);
  w.RunTo(4);
  EXPECT_TRUE(menu->Visible());
  EXPECT_TRUE(GameManager::Instance()->PauseGame());
  // Stops one frame before the menu closes, when both restart presses have been made during the
  // pause.
  w.RunTo(9);
  EXPECT_EQ(w.loads, 1);
  w.RunTo(10);
  EXPECT_FALSE(menu->Visible());
  EXPECT_FALSE(GameManager::Instance()->PauseGame());
}

TEST(PlayerInputButtons, ThePressThatClosesThePauseMenuIsTheMenus) {
  InputScene w;
  LogCapture log;
  w.Frames(2);
  GameObject* toggle = w.engine->Find("MenuBtn");
  ASSERT_NE(toggle, nullptr);
  ASSERT_NE(EventSystem::current(), nullptr);
  // The on-screen pause button was clicked: the menu is open and the button selected.
  toggle->GetComponent<OpenMenuBtn>()->Click();
  EventSystem::current()->SetSelectedGameObject(toggle);
  ASSERT_TRUE(GameManager::Instance()->PauseGame());
  InputSchedule s;
  s.Press(6, "Fire1");  // Space submits the selected button: the menu closes
  s.Release(8, "Fire1");
  s.Press(12, "Fire1");  // the next press is the game's
  s.Release(14, "Fire1");
  w.Schedule(s);
  // By frame 9 the press and its release have both passed, and neither may reach the game. The
  // release is checked as well, because a lone one would be half a press.
  w.RunTo(9);
  EXPECT_FALSE(GameMenu::Instance()->Visible());
  EXPECT_FALSE(GameManager::Instance()->PauseGame());
  EXPECT_TRUE(w.downs.empty()) << "the closing press released the ball";
  EXPECT_TRUE(w.ups.empty());
  w.RunTo(15);
  EXPECT_FALSE(GameManager::Instance()->PauseGame()) << "the next press paused again";
  EXPECT_EQ(w.downs, std::vector<long long>{12});
  EXPECT_EQ(w.ups, std::vector<long long>{14});
}

TEST(PlayerInputButtons, TheMenuStaysShutWhenItRefusesEntry) {
  InputScene w;
  LogCapture log;
  w.Frames(2);
  // With entry refused, the menu button must leave the game running as well as the menu hidden.
  GameMenu::Instance()->allowEnterMenu = false;
  InputSchedule s;
  s.Press(4, "Fire3");
  w.Schedule(s);
  w.RunTo(5);
  EXPECT_FALSE(GameMenu::Instance()->Visible());
  EXPECT_FALSE(GameManager::Instance()->PauseGame());
}

TEST(PlayerInputButtons, NamedButtonsAreNotPolledWhileDisabledButTheSurfaceStillWorks) {
  InputMap map = InputMap::Defaults();
  // Fire1 is taken off the left button, so the event on frame 6 can come from the surface alone.
  map.Bind("Fire1", {PhysicalInput{PhysicalInput::Kind::Key, static_cast<int>(Key::Space)}});
  InputScene w(true, map);
  PlayerInput::Instance()->SetEnabled(false);
  InputSchedule s;
  s.Press(3, "Fire1");
  s.Release(4, "Fire1");
  // No release is scheduled for the surface, so ups stays empty.
  s.Add({6, true, std::string(kPressSurface), Vec2{640, 360}});
  w.Schedule(s);
  LogCapture log;
  w.RunTo(8);
  EXPECT_EQ(w.downs, std::vector<long long>{6});
  EXPECT_TRUE(w.ups.empty());
}

// --- The overlay ------------------------------------------------------------------------------

TEST(PlayerInputOverlay, UsesTheSceneOverlayOrInstantiatesTheTemplate) {
  for (bool withOverlay : {true, false}) {
    SCOPED_TRACE(withOverlay ? "scene overlay" : "template overlay");
    InputScene w(withOverlay);
    PressSurface* surface = PlayerInput::Instance()->myBtn.Get();
    ASSERT_NE(surface, nullptr);
    GameObject* root = &surface->transform().parent()->gameObject();
    EXPECT_EQ(root->name(), withOverlay ? "InputCanvas" : "InputCanvasPF(Clone)");
    // One listener means PlayerInput hooked this surface once, whichever overlay it came from.
    EXPECT_EQ(surface->OnPointerDownEvent.ListenerCount(), 1u);
    InputCanvas* overlay = InputCanvas::Instance();
    ASSERT_NE(overlay, nullptr);
    // 3 is the sortingOrder given in the overlay's text.
    EXPECT_EQ(overlay->defaultSortingOrder, 3);
    EXPECT_EQ(overlay->canvas.Get(), root->GetComponent<Canvas>());

    w.Schedule(Surface(3, 4));
    LogCapture log;
    w.RunTo(5);
    EXPECT_FALSE(w.downs.empty());
  }
}

TEST(PlayerInputOverlay, DestroyingTheInputRemovesItsSubscriptions) {
  InputScene w;
  PressSurface* surface = PlayerInput::Instance()->myBtn.Get();
  ASSERT_NE(surface, nullptr);
  // The surface belongs to the overlay, a separate object, so it outlives the input and its
  // listeners can still be counted.
  w.engine->Destroy(&PlayerInput::Instance()->gameObject());
  w.Frames();
  EXPECT_EQ(surface->OnPointerDownEvent.ListenerCount(), 0u);
  EXPECT_EQ(surface->OnPointerUpEvent.ListenerCount(), 0u);
  EXPECT_EQ(PlayerInput::InstanceOrNull(), nullptr);
}

}  // namespace
}  // namespace gyre
