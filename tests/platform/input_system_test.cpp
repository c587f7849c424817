/*
 * Checks how the input system turns SDL events and scheduled entries into per-frame state for
 * buttons, keys, axes and the pointer. Events go in through HandleEvent and wait until the next
 * engine frame, when they become pressed, released and held flags; schedule entries take effect on
 * their own frame by the same route to the flags. So the order in each test is to feed input, step
 * a frame, then read. A manual clock drives the engine, which makes axis smoothing exact, and the
 * last test uses a virtual SDL controller.
 */
#include "platform/input/input_system.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"

namespace gyre {
namespace {

// Runs a real engine without a window, holding just the input system added here. The clock is
// declared before the engine, which is given its address, so it is built first and destroyed last.
struct InputFixture : ::testing::Test {
  ManualRealClock clock;
  Engine engine{EngineOptions{.realClock = &clock}};
  // Not owned: the engine takes the system over in the constructor, and this points into it.
  InputSystem* input = nullptr;

  explicit InputFixture(InputMap map = InputMap::Defaults()) {
    engine.AddSystem(std::make_unique<InputSystem>(std::move(map)));
    input = InputSystem::Of(engine);
  }
  void Frame() { engine.StepHeadless(clock); }

  static SDL_Event KeyEvent(SDL_Keycode key, bool down, bool repeat = false) {
    // Zeroed first, so the fields a test doesn't set have a known value.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
  }
  static SDL_Event MouseEvent(Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // "D" pressed this frame, "U" released, "H" held; "-" none of those.
  std::string Flags(const char* button) const {
    std::string s;
    if (input->GetButtonDown(button)) s += "D";
    if (input->GetButtonUp(button)) s += "U";
    if (input->GetButton(button)) s += "H";
    return s.empty() ? "-" : s;
  }
};

TEST_F(InputFixture, ReachableFromTheEngine) { EXPECT_NE(input, nullptr); }

// An entry for frame 3 shows in the flags right after the third step. The press gives D and H
// together, frames 4 and 5 give H, and the release on 6 gives U without H.
TEST_F(InputFixture, ScheduledPressAndReleaseLandOnTheirFrames) {
  InputSchedule s;
  s.Press(3, "Fire1");
  s.Release(6, "Fire1");
  s.Press(8, "RestartLevel");
  // Press and release on one frame give D and U but no H, so code that looks only at the held
  // state would miss a tap.
  s.Release(8, "RestartLevel");  // a tap within one frame
  input->SetSchedule(s);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"-", "-"}, {"-", "-"}, {"DH", "-"}, {"H", "-"}, {"H", "-"},
      {"U", "-"}, {"-", "-"}, {"-", "DU"}, {"-", "-"}};
  for (size_t f = 0; f < expected.size(); ++f) {
    Frame();
    // Asserts that the first step is frame 1, which lines the table's index f up with frame f + 1.
    ASSERT_EQ(engine.time().frameCount, static_cast<long long>(f + 1));
    EXPECT_EQ(Flags("Fire1"), expected[f].first) << "frame " << f + 1;
    EXPECT_EQ(Flags("RestartLevel"), expected[f].second) << "frame " << f + 1;
  }
}

TEST_F(InputFixture, ScheduleOffsetCountsFromALaterFrame) {
  for (int i = 0; i < 10; ++i) Frame();
  InputSchedule s;
  s.Press(2, "Fire1");
  // After 10 steps the offset is 10, so an entry for frame 2 lands on frame 12, the second step
  // from here.
  input->SetSchedule(s, engine.time().frameCount);
  Frame();
  EXPECT_EQ(Flags("Fire1"), "-");
  Frame();
  EXPECT_EQ(Flags("Fire1"), "DH");
}

// One surface press reaches three places: the list of surface events, the left mouse button, and
// through the map the button bound to it.
TEST_F(InputFixture, ScheduledSurfacePressActsAsAPrimaryClick) {
  InputSchedule s;
  s.Add({2, true, std::string(kPressSurface), Vec2{320, 240}});
  // Carries no position, so the release is reported at the last pointer position, 320, 240.
  s.Add({4, false, std::string(kPressSurface), std::nullopt});
  input->SetSchedule(s);
  Frame();
  EXPECT_TRUE(input->surfaceEvents().empty());
  Frame();
  ASSERT_EQ(input->surfaceEvents().size(), 1u);
  EXPECT_TRUE(input->surfaceEvents()[0].down);
  EXPECT_EQ(input->surfaceEvents()[0].position, Vec2(320, 240));
  EXPECT_EQ(input->pointerPosition(), Vec2(320, 240));
  EXPECT_TRUE(input->GetMouseButtonDown(MouseButton::Left));
  EXPECT_EQ(Flags("Fire1"), "DH") << "left click is bound to Fire1";
  Frame();
  // The event list covers a single frame, so it is empty again on frame 3 while the press is still
  // held.
  EXPECT_TRUE(input->surfaceEvents().empty());
  Frame();
  ASSERT_EQ(input->surfaceEvents().size(), 1u);
  EXPECT_FALSE(input->surfaceEvents()[0].down);
  EXPECT_EQ(input->surfaceEvents()[0].position, Vec2(320, 240));
  EXPECT_EQ(Flags("Fire1"), "U");
}

TEST_F(InputFixture, ScheduledControllerButtonsActAsTheControllerWould) {
  InputSchedule s;
  s.Press(1, "pad:A");
  // Controller names match in any case: this press is released below under the spelling
  // "DPadDown", and both must mean the same button.
  s.Press(2, "pad:dpaddown");
  s.Release(3, "pad:a");
  s.Release(3, "pad:DPadDown");
  input->SetSchedule(s);
  Frame();
  EXPECT_EQ(Flags("Fire1"), "DH") << "controller A is bound to Fire1";
  Frame();
  EXPECT_EQ(Flags("Fire1"), "H");
  EXPECT_FLOAT_EQ(input->GetAxisRaw("Vertical"), -1) << "the D-pad drives the axes";
  Frame();
  EXPECT_EQ(Flags("Fire1"), "U");
  EXPECT_FLOAT_EQ(input->GetAxisRaw("Vertical"), 0);
  EXPECT_EQ(input->ControllerCount(), 0u) << "no controller is opened for it";
}

TEST_F(InputFixture, TheSameScheduleGivesTheSameFlagsEveryRun) {
  InputSchedule s;
  // Starts at 1, 8 and so on up to 57, with Fire1 and the surface overlapping in each round. The
  // last release falls on 60, so 70 steps play everything and leave nothing held for the next run.
  for (int f = 1; f < 60; f += 7) {
    s.Press(f, "Fire1");
    s.Press(f + 1, std::string(kPressSurface));
    s.Release(f + 3, "Fire1");
    s.Release(f + 2, std::string(kPressSurface));
  }
  auto trace = [&](long long offset) {
    input->SetSchedule(s, offset);
    std::string out;
    for (int i = 0; i < 70; ++i) {
      Frame();
      out += Flags("Fire1") + "/" + std::to_string(input->surfaceEvents().size()) + " ";
    }
    return out;
  };
  // Taking the current frame as the offset starts both runs at the schedule's frame 1, although
  // the second begins 70 frames later.
  const std::string first = trace(engine.time().frameCount);
  EXPECT_EQ(trace(engine.time().frameCount), first);
  // Two empty traces would also be equal, so this makes sure that something was pressed.
  EXPECT_NE(first.find("D"), std::string::npos);
}

TEST_F(InputFixture, SdlKeysDriveKeysAndButtonsFromTheNextFrame) {
  input->HandleEvent(KeyEvent(SDLK_SPACE, true));
  EXPECT_FALSE(input->GetButtonDown("Fire1")) << "flags change only in BeginFrame";
  Frame();
  EXPECT_EQ(Flags("Fire1"), "DH");
  EXPECT_TRUE(input->GetKeyDown(Key::Space));
  // Holding a key makes SDL send further key-down events marked as repeats; without a check for
  // the mark each would look like a new press.
  input->HandleEvent(KeyEvent(SDLK_SPACE, true, /*repeat=*/true));
  Frame();
  EXPECT_EQ(Flags("Fire1"), "H") << "key repeat is no new press";
  EXPECT_TRUE(input->GetKey(Key::Space));
  EXPECT_FALSE(input->GetKeyDown(Key::Space));
  input->HandleEvent(KeyEvent(SDLK_SPACE, false));
  Frame();
  EXPECT_EQ(Flags("Fire1"), "U");
  EXPECT_TRUE(input->GetKeyUp(Key::Space));
}

// Both events arrive before one step, so comparing only the state at the start and end of the
// frame would see no change and lose the tap.
TEST_F(InputFixture, ATapBetweenFramesStillGivesDownAndUp) {
  input->HandleEvent(KeyEvent(SDLK_r, true));
  input->HandleEvent(KeyEvent(SDLK_r, false));
  Frame();
  EXPECT_EQ(Flags("RestartLevel"), "DU");
  EXPECT_TRUE(input->GetKeyDown(Key::R));
  EXPECT_TRUE(input->GetKeyUp(Key::R));
  Frame();
  EXPECT_EQ(Flags("RestartLevel"), "-");
}

// A button goes down with its first held input and up with its last, so changes in between give
// neither D nor U.
TEST_F(InputFixture, AButtonStaysHeldWhileAnyOfItsInputsIs) {
  input->HandleEvent(KeyEvent(SDLK_SPACE, true));
  Frame();
  input->HandleEvent(KeyEvent(SDLK_RETURN, true));
  Frame();
  EXPECT_EQ(Flags("Fire1"), "H");
  input->HandleEvent(KeyEvent(SDLK_SPACE, false));
  Frame();
  EXPECT_EQ(Flags("Fire1"), "H");
  // Swaps inputs within one frame: the mouse takes over as Return goes up, and with Space already
  // released it alone keeps Fire1 held.
  input->HandleEvent(MouseEvent(SDL_BUTTON_LEFT, true, 5, 6));
  input->HandleEvent(KeyEvent(SDLK_RETURN, false));
  Frame();
  EXPECT_EQ(Flags("Fire1"), "H");
  ASSERT_EQ(input->surfaceEvents().size(), 1u);
  input->HandleEvent(MouseEvent(SDL_BUTTON_LEFT, false, 7, 8));
  Frame();
  EXPECT_EQ(Flags("Fire1"), "U");
  EXPECT_EQ(input->pointerPosition(), Vec2(7, 8));
}

TEST_F(InputFixture, KeysTheGameReads) {
  const std::vector<std::pair<SDL_Keycode, Key>> keys = {
      {SDLK_UP, Key::UpArrow}, {SDLK_DOWN, Key::DownArrow}, {SDLK_LEFT, Key::LeftArrow},
      {SDLK_RIGHT, Key::RightArrow}, {SDLK_w, Key::W}, {SDLK_s, Key::S}, {SDLK_k, Key::K},
      {SDLK_ESCAPE, Key::Escape}, {SDLK_3, Key::Alpha3}};
  // Each key is released before the next goes down, so a wrong entry in the SDL key mapping shows
  // up under that key's own name.
  for (auto [sdl, key] : keys) {
    input->HandleEvent(KeyEvent(sdl, true));
    Frame();
    EXPECT_TRUE(input->GetKeyDown(key)) << KeyName(key);
    input->HandleEvent(KeyEvent(sdl, false));
    Frame();
    EXPECT_TRUE(input->GetKeyUp(key)) << KeyName(key);
  }
}

TEST_F(InputFixture, AxisRawIsImmediateAndTheSmoothedAxisMovesAtThreeUnitsPerSecond) {
  input->HandleEvent(KeyEvent(SDLK_RIGHT, true));
  Frame();  // 1/60 s frames: 0.05 per frame
  EXPECT_FLOAT_EQ(input->GetAxisRaw("Horizontal"), 1);
  EXPECT_NEAR(input->GetAxis("Horizontal"), 0.05f, 1e-5f);
  // With the first step this makes 26 steps of 0.05, or 1.3, so the value has to be stopped at 1.
  for (int i = 0; i < 25; ++i) Frame();
  EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), 1);
  input->HandleEvent(KeyEvent(SDLK_RIGHT, false));
  // Ten steps back toward 0 take off 0.5, leaving 0.5 while the raw axis is already 0.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FLOAT_EQ(input->GetAxisRaw("Horizontal"), 0);
  EXPECT_NEAR(input->GetAxis("Horizontal"), 0.5f, 1e-4f);
  // From 0.5 the opposite direction gives -0.05 and not 0.45: the value drops to 0 first, then
  // takes one step.
  input->HandleEvent(KeyEvent(SDLK_a, true));
  Frame();
  EXPECT_NEAR(input->GetAxis("Horizontal"), -0.05f, 1e-5f) << "reversing snaps through 0";
  input->HandleEvent(KeyEvent(SDLK_d, true));
  Frame();
  EXPECT_FLOAT_EQ(input->GetAxisRaw("Horizontal"), 0) << "both directions cancel";

  input->HandleEvent(KeyEvent(SDLK_w, true));
  Frame();
  EXPECT_FLOAT_EQ(input->GetAxisRaw("Vertical"), 1);
  input->HandleEvent(KeyEvent(SDLK_w, false));
  input->HandleEvent(KeyEvent(SDLK_DOWN, true));
  Frame();
  EXPECT_FLOAT_EQ(input->GetAxisRaw("Vertical"), -1);
  // An unknown axis name reads as 0 rather than failing.
  EXPECT_FLOAT_EQ(input->GetAxis("NoSuchAxis"), 0);
}

// With game time stopped the axis still reaches 10 times 0.05, or 0.5, so input stays usable while
// the game is paused.
TEST_F(InputFixture, AxisSmoothingFollowsRealTimeWhilePaused) {
  engine.SetTimeScale(0);
  input->HandleEvent(KeyEvent(SDLK_UP, true));
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_NEAR(input->GetAxis("Vertical"), 0.5f, 1e-4f);
}

// A new map is applied to the inputs held at that moment. Fire1 therefore goes down with no new
// key event, and later goes up with K although Space, bound to it before, is held.
TEST_F(InputFixture, RemappingFollowsWhatIsHeldNow) {
  input->HandleEvent(KeyEvent(SDLK_k, true));
  Frame();
  EXPECT_EQ(Flags("Fire1"), "-");
  input->SetMap(InputMap::FromSettings({{"Fire1", {"key:K"}}}));
  Frame();
  EXPECT_EQ(Flags("Fire1"), "DH") << "K, already held, now holds Fire1";
  input->HandleEvent(KeyEvent(SDLK_SPACE, true));
  input->HandleEvent(KeyEvent(SDLK_k, false));
  Frame();
  EXPECT_EQ(Flags("Fire1"), "U") << "Space no longer counts";
}

TEST_F(InputFixture, UnknownButtonsReadAsNothingAndUnopenableControllersAreLogged) {
  EXPECT_EQ(Flags("NoSuchButton"), "-");
  LogCapture log;
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEADDED;
  // For an added device SDL puts a device index here, and 99 names none, so opening it fails.
  e.cdevice.which = 99;
  input->HandleEvent(e);
  EXPECT_TRUE(log.Contains("Input: could not open game controller"));
  e.type = SDL_CONTROLLERBUTTONDOWN;
  // A button event from a controller that was never opened must not reach Fire1, even though A is
  // bound to it.
  e.cbutton.which = 99;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  input->HandleEvent(e);
  Frame();
  EXPECT_EQ(Flags("Fire1"), "-");
  EXPECT_EQ(input->ControllerCount(), 0u);
}

// A virtual controller through SDL's own game-controller layer: no hardware, no window needed.
struct ControllerFixture : InputFixture {
  void SetUp() override {
    // Skips where SDL can't start its controller layer, so a machine without it doesn't report a
    // failure.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
  // Pumps SDL and forwards its controller events, as the window loop does.
  void Pump() {
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) input->HandleEvent(e);
  }
};

// Covers the whole life of a controller: attached, opened through its SDL event, used, and
// detached while its buttons are down. Where SDL can't provide a virtual controller the test is
// skipped.
TEST_F(ControllerFixture, HotPluggedControllerDrivesButtonsAndReleasesThemWhenRemoved) {
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  if (device < 0) GTEST_SKIP() << SDL_GetError();
  Pump();
  // Opening happens while the events are handled, so the count means something only after the
  // first Pump.
  if (input->ControllerCount() == 0) {
    SDL_JoystickDetachVirtual(device);
    GTEST_SKIP() << "SDL gave the virtual controller no mapping";
  }
  // The attach call returned a device index, while an open joystick is looked up by instance id,
  // so the index is converted first.
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(stick, nullptr);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
  // -32768 is the axis's lowest value, stick fully left, and has to read as exactly -1.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  // Order matters: Pump turns the changed state into events for the input system, and Frame then
  // turns those into flags.
  Pump();
  Frame();
  EXPECT_EQ(Flags("Fire1"), "DH");
  EXPECT_EQ(Flags("JoyStart"), "DH");
  EXPECT_FLOAT_EQ(input->GetAxisRaw("Horizontal"), -1);
  // Detached without releasing A or Start, so the system itself has to let go of what the
  // controller held; otherwise both buttons would stay down for good.
  SDL_JoystickDetachVirtual(device);
  Pump();
  Frame();
  EXPECT_EQ(input->ControllerCount(), 0u);
  EXPECT_EQ(Flags("Fire1"), "U");
  EXPECT_EQ(Flags("JoyStart"), "U");
}

}  // namespace
}  // namespace gyre
