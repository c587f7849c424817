// Drawing in a real window: skipped when there is no display (the test script runs ctest under
// xvfb-run), and in sanitizer builds: Mesa's GL driver keeps allocations of its own until exit
// that LeakSanitizer cannot attribute (the driver has no frame pointers), so the leak check would
// fail on memory that is not ours. The normal build runs them.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/screen_capture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_cache.h"
#include "platform/transform.h"
#include "platform/window/real_time_loop.h"
#include "platform/window/window.h"

// Last: the X11 headers define macros (None, Bool) that must not reach the headers above.
#include <SDL2/SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace gyre {
namespace {

// Notes application notifications in a journal that outlives it (quit destroys it).
struct Recorder : Component {
  // Not owned. It must be set before the first notification, since the handlers use it without a
  // check.
  std::vector<std::string>* calls = nullptr;
  void OnApplicationFocus(bool f) override { calls->push_back(f ? "focus" : "blur"); }
  void OnApplicationPause(bool p) override { calls->push_back(p ? "pause" : "resume"); }
  void OnApplicationQuit() override { calls->push_back("quit"); }
};

// Opens a small real window and an engine that draws into it, driven by a manual clock so that
// frames do not depend on real time. A skip in SetUp keeps the test body from running, but
// TearDown still runs, with pointers that may be null.
struct WindowFixture : ::testing::Test {
  std::unique_ptr<Window> window;
  ManualRealClock clock;
  std::unique_ptr<Engine> engine;
  // Borrowed from the engine, which owns the system; it dangles once the engine is reset.
  RenderSystem* render = nullptr;

  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "real-window tests run in the normal build (GL driver allocations)";
#endif
    std::string error;
    WindowOptions o;
    o.width = 320;
    o.height = 180;
    // Without vsync a step does not wait for the display to refresh.
    o.vsync = false;
    window = Window::Open(o, error);
    if (!window) GTEST_SKIP() << "no window: " << error;
    engine = std::make_unique<Engine>(EngineOptions{.realClock = &clock});
    auto rs = std::make_unique<RenderSystem>(window->renderer(), DefaultTextureRoot());
    // Taken before the move below, which leaves rs empty.
    render = rs.get();
    engine->AddSystem(std::move(rs));
  }
  void TearDown() override {
    // The engine goes first: its render system holds the window's renderer, which must still exist
    // while the system is torn down.
    engine.reset();
    window.reset();
  }
  // RGB of one output pixel of the frame drawn last (read before the present).
  SDL_Color PixelAt(int x, int y) {
    Uint32 v = 0;
    SDL_Rect r{x, y, 1, 1};
    // The last argument is the pitch, the bytes per row: one pixel of four bytes.
    SDL_RenderReadPixels(window->renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &v, 4);
    // ARGB8888 has red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; each cast keeps the
    // low byte. 0xFF102030 gives 0x10, 0x20, 0x30.
    return {static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v), 255};
  }
};

TEST_F(WindowFixture, DrawsCameraBackgroundShapesAndOverlaysInOrder) {
  auto* cam = engine->CreateObject("Camera")->AddComponent<Camera>();
  cam->backgroundColor = Color::FromHex("#102030");
  GameObject* ball = engine->CreateObject("Ball");
  auto* s = ball->AddComponent<SpriteRenderer>();
  s->shape = SpriteShape::Circle;
  s->size = {2, 2};
  s->color = Color::FromHex("#FF0000");
  GameObject* front = engine->CreateObject("Front");
  auto* f = front->AddComponent<SpriteRenderer>();
  f->shape = SpriteShape::Circle;
  f->size = {0.5f, 0.5f};
  f->color = Color::FromHex("#00FF00");
  f->sortingOrder = 1;

  std::vector<int> passes;
  render->AddOverlayPass(5, [&](SDL_Renderer*) { passes.push_back(5); });
  // Its -1 must not show up in passes, as the pass is removed before the first frame.
  int removed = render->AddOverlayPass(1, [&](SDL_Renderer*) { passes.push_back(-1); });
  render->AddOverlayPass(1, [&](SDL_Renderer*) { passes.push_back(1); });
  render->RemoveOverlayPass(removed);
  // Presenting would leave the back buffer undefined, and PixelAt reads from it after the step.
  render->SetPresentEnabled(false);
  engine->StepHeadless(clock);

  const int w = render->outputWidth(), h = render->outputHeight();
  ASSERT_GT(w, 0);
  // Passes run by ascending order value, not in the order they were added: 5 was added first.
  EXPECT_EQ(passes, (std::vector<int>{1, 5}));
  // The ring point must fall outside the small green circle but inside the red one. Its offset is
  // a share of the height, 180 / 16 = 11 pixels, so it scales with the output. The corner lies
  // clear of both circles and shows the background.
  SDL_Color centre = PixelAt(w / 2, h / 2), ring = PixelAt(w / 2 + h / 16, h / 2), corner = PixelAt(2, 2);
  EXPECT_EQ(centre.g, 255) << "the higher sorting order draws on top";
  EXPECT_EQ(ring.r, 255);
  EXPECT_EQ(ring.g, 0);
  EXPECT_EQ(corner.r, 0x10);
  EXPECT_EQ(corner.b, 0x30);
}

// Loops far from the camera cost nothing to draw; a ring's outline and a line's stroke are built
// once however the camera moves, and again when their shape changes.
TEST_F(WindowFixture, DrawsOnlyWhatTheCameraSeesAndBuildsAnOutlineOnce) {
  GameObject* camera = engine->CreateObject("Camera");
  camera->AddComponent<Camera>();
  // Returns the renderer so that a test can change its shape and read its build count.
  auto ring = [&](const char* name, Vec2 at) {
    GameObject* g = engine->CreateObject(name);
    g->transform().SetPosition(at);
    auto* s = g->AddComponent<SpriteRenderer>();
    s->shape = SpriteShape::Ring;
    s->size = {4, 4};
    s->thickness = 0.25f;
    return s;
  };
  SpriteRenderer* seen = ring("Seen", {0, 0});
  SpriteRenderer* edge = ring("Edge", {10, 0});  // reaches into the view from the right
  // Eight rings at x 400 to 449 and y -400, far outside the view during the whole pan below.
  for (int i = 0; i < 8; ++i) ring("Far", {400.0f + 7.0f * static_cast<float>(i), -400});
  auto* line = engine->CreateObject("Line")->AddComponent<LineRenderer>();
  line->points = {{-1, -1}, {1, -1}, {1, 1}};
  render->SetPresentEnabled(false);
  for (int i = 0; i < 10; ++i) {
    // The camera pans from x 0 to 0.45, small enough that the same three renderers stay in view:
    // Seen, Edge and the line.
    camera->transform().SetPosition({0.05f * static_cast<float>(i), 0});
    engine->StepHeadless(clock);
    EXPECT_EQ(render->lastDrawnRenderers(), 3) << "frame " << i;
  }
  // Ten frames with a moving camera, yet one build each: the camera position must not be part of
  // what makes an outline stale.
  EXPECT_EQ(seen->shapeBuilds(), 1);
  EXPECT_EQ(edge->shapeBuilds(), 1);
  EXPECT_EQ(line->strokeBuilds(), 1);
  seen->thickness = 0.5f;
  // Moves the third point from {1, 1} to {1, 2}. Changing one point is enough to make the stroke
  // stale.
  line->SetPosition(2, {1, 2});
  engine->StepHeadless(clock);
  EXPECT_EQ(seen->shapeBuilds(), 2);
  EXPECT_EQ(line->strokeBuilds(), 2);
  camera->GetComponent<Camera>()->orthographicSize = 4;
  engine->StepHeadless(clock);
  EXPECT_EQ(line->strokeBuilds(), 2) << "a zoom only maps it differently";
  // Every renderer, seen or not, is still in the drawing order.
  EXPECT_EQ(render->SortedRenderers().size(), 11u);
}

TEST_F(WindowFixture, CaptureWritesThePresentedFrameAsPng) {
  engine->CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = Color::FromHex("#3DDC97");
  std::string path = ::testing::TempDir() + "/gyre_capture_test.png";
  // A file left by an earlier run would otherwise let the checks below pass without a new capture.
  std::filesystem::remove(path);
  ASSERT_TRUE(CaptureScreenshot(*engine, path));
  // The call above only asks for the capture; the picture is taken during this step, so the result
  // can be read only afterwards.
  engine->StepHeadless(clock);
  ASSERT_TRUE(render->lastCaptureSucceeded());
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, render->outputWidth());
  EXPECT_EQ(png->h, render->outputHeight());
  // IMG_Load hands the surface to the caller, who must free it.
  SDL_FreeSurface(png);

  // A capture into a folder that does not exist fails with an error, not a crash.
  render->CaptureNextFrame("/nonexistent-folder/x.png");
  engine->StepHeadless(clock);
  // The flag was true after the first capture, so it must be set anew by each attempt.
  EXPECT_FALSE(render->lastCaptureSucceeded());
}

TEST_F(WindowFixture, MissingTextureDrawsNothingAndIsReportedOnce) {
  engine->CreateObject("Camera")->AddComponent<Camera>();
  auto* s = engine->CreateObject("S")->AddComponent<SpriteRenderer>();
  s->sprite = "Textures/does-not-exist";
  EXPECT_EQ(render->Texture("Textures/does-not-exist"), nullptr);
  EXPECT_NE(render->Texture("Textures/glow"), nullptr);
  engine->StepHeadless(clock);
  engine->StepHeadless(clock);
  // One entry for the missing path and one for the glow. A failed load is remembered too, so two
  // frames of drawing the sprite add nothing.
  EXPECT_EQ(render->textures().size(), 2u);
}

TEST_F(WindowFixture, WindowEventsBecomeApplicationNotificationsAndCloseQuits) {
  std::vector<std::string> calls;
  engine->CreateObject("R")->AddComponent<Recorder>()->calls = &calls;
  // Events are handed to the loop directly, so the test needs no window manager to focus or
  // minimize the window.
  RealTimeLoop loop(*engine, *window, &clock);
  auto windowEvent = [](Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
  };
  loop.HandleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  loop.HandleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  // A second minimize without a restore between them must not send a second pause.
  loop.HandleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  loop.HandleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
  loop.HandleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  // Step returns true while the loop should go on.
  EXPECT_TRUE(loop.Step());
  loop.HandleEvent(windowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_EQ(loop.Run(), 0) << "a closed window runs no further frame";
  // The quit notification has reached the recorder by the time Run returns. The list belongs to
  // the test, so it can still be read after the component is gone.
  EXPECT_EQ(calls.back(), "quit");
}

TEST_F(WindowFixture, FullscreenToggleKeys) {
  auto key = [](SDL_Keycode k, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    return e;
  };
  // The result tells whether the window took the key as a shortcut; false leaves it to the game.
  EXPECT_FALSE(window->HandleKey(key(SDLK_RETURN, KMOD_NONE))) << "plain Enter is the game's";
  EXPECT_TRUE(window->HandleKey(key(SDLK_F11, KMOD_NONE)));
  EXPECT_TRUE(window->fullscreen());
  // Alt+Enter undoes what F11 did: both keys toggle one shared state.
  EXPECT_TRUE(window->HandleKey(key(SDLK_RETURN, KMOD_LALT)));
  EXPECT_FALSE(window->fullscreen());
}

// Fills in the type, key, modifiers and repeat flag. The other fields stay zero, among them the
// scancode and the pressed state, so code under test has to go by the type and the key symbol.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode k, Uint16 mod, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

TEST_F(WindowFixture, AShortcutsKeysNeverReachTheGame) {
  auto in = std::make_unique<InputSystem>(InputMap::Defaults());
  InputSystem* input = in.get();
  engine->AddSystem(std::move(in));
  render->SetPresentEnabled(false);
  RealTimeLoop loop(*engine, *window, &clock);
  std::vector<std::string> heard;
  // Runs one frame and notes the button changes seen in it. Presses and releases are polled after
  // each step, so a change that slips through in a single frame is still caught.
  auto frame = [&] {
    engine->StepHeadless(clock);
    for (const char* b : {"Fire1", "Fire2", "Fire3", "RestartLevel"}) {
      if (input->GetButtonDown(b)) heard.push_back(std::string(b) + " down");
      if (input->GetButtonUp(b)) heard.push_back(std::string(b) + " up");
    }
  };
  // Alt+Enter, held long enough to repeat, then F11.
  loop.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT));
  frame();
  loop.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
  frame();
  // A repeat must be swallowed like the first press, but without toggling again.
  loop.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, true));
  frame();
  // The release has to be swallowed as well, or the game would hear a button go up that never went
  // down.
  loop.HandleEvent(KeyEvent(SDL_KEYUP, SDLK_RETURN, KMOD_LALT));
  frame();
  loop.HandleEvent(KeyEvent(SDL_KEYUP, SDLK_LALT, KMOD_NONE));
  frame();
  loop.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_F11, KMOD_NONE));
  // Press and release arrive within one frame here, unlike the keys above.
  loop.HandleEvent(KeyEvent(SDL_KEYUP, SDLK_F11, KMOD_NONE));
  frame();
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(heard.empty()) << heard.front();
  // Alt+Enter switched it on and F11 off again. Had the repeat counted, three toggles would leave
  // it fullscreen.
  EXPECT_FALSE(window->fullscreen()) << "toggled twice";

  // Enter on its own is the one button again, press and release.
  loop.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE));
  frame();
  loop.HandleEvent(KeyEvent(SDL_KEYUP, SDLK_RETURN, KMOD_NONE));
  frame();
  // Swallowing Enter earlier must not leave it marked as held or blocked.
  EXPECT_EQ(heard, (std::vector<std::string>{"Fire1 down", "Fire1 up"}));
}

// The size of the window as the display server has it (SDL's own figure can be a belief).
bool ServerWindowSize(SDL_Window* w, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL reads the version from the struct to know its layout, so it must be set before the call.
  SDL_VERSION(&info.version);
  // An SDL built with X11 support can still run on another video driver, and info.x11 is valid
  // only for this one. On false the two sizes are left untouched.
  if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  XWindowAttributes a;
  // Xlib asks the server here and returns zero on failure.
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a)) return false;
  width = a.width;
  height = a.height;
  return true;
#else
  (void)w, (void)width, (void)height;
  // False means that no answer is available, not that the sizes differ; the caller then skips the
  // comparison.
  return false;
#endif
}

TEST_F(WindowFixture, TheDrawnSizeFollowsTheWindowOnEveryFullscreenToggle) {
  render->SetPresentEnabled(false);
  RealTimeLoop loop(*engine, *window, &clock);
  SDL_Rect display{0, 0, 0, 0};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
  // The second round catches state left behind by the first switch to fullscreen and back.
  for (int round = 0; round < 2; ++round) {
    // True comes first because the window opens windowed. Each pass toggles once, so this order
    // has to match the real state.
    for (bool full : {true, false}) {
      SCOPED_TRACE(std::to_string(round) + (full ? " fullscreen" : " windowed"));
      loop.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_F11, KMOD_NONE));
      loop.HandleEvent(KeyEvent(SDL_KEYUP, SDLK_F11, KMOD_NONE));
      // At least 50 ms in ten steps, so the change can arrive and the loop can handle the resize
      // events it causes.
      for (int i = 0; i < 10; ++i) {
        SDL_Delay(5);  // the display server applies the change
        ASSERT_TRUE(loop.Step());
      }
      int w = 0, h = 0;
      SDL_GetWindowSize(window->sdl(), &w, &h);
      // 320 by 180 is the size asked for in SetUp; leaving fullscreen must bring it back.
      EXPECT_EQ(w, full ? display.w : 320);
      EXPECT_EQ(h, full ? display.h : 180);
      int serverW = 0, serverH = 0;
      if (ServerWindowSize(window->sdl(), serverW, serverH)) {
        EXPECT_EQ(serverW, w) << "the picture is drawn for a window of another size";
        EXPECT_EQ(serverH, h);
      }
      // The renderer must have taken up the new size too, or it would go on drawing for the old
      // one.
      EXPECT_EQ(render->outputWidth(), w);
      EXPECT_EQ(render->outputHeight(), h);
    }
  }
}

}  // namespace
}  // namespace gyre
