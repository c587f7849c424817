// `gyre play --scene NAME [--fullscreen|--windowed] [--geometry WxH] [--no-sound]`: opens a scene
// in the game window and runs it in real time until the window closes.
#include <CLI/CLI.hpp>

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/app_context.h"
#include "app/commands.h"
#include "app/play_level.h"
#include "platform/browser_opener.h"
#include "core/app_first_start_executor.h"
#include "core/level_catalogue.h"
#include "core/fake_db.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_map.h"
#include "platform/input/input_schedule.h"
#include "platform/json_content.h"
#include "platform/input/input_system.h"
#include "platform/log.h"
#include "platform/physics/physics_world.h"
#include "platform/game_object.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"
#include "platform/window/real_time_loop.h"
#include "platform/window/window.h"

namespace gyre {

namespace {

// "1280x720" → width and height; false for anything else or sizes outside 64…16384.
bool ParseGeometry(const std::string& text, int& w, int& h) {
  // Splits at the first x only: "1280x720x2" leaves "720x2" for the height, where stoi stops after
  // 3 of 5 characters, so the length check below refuses it.
  size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  try {
    size_t a = 0, b = 0;
    std::string ws = text.substr(0, x), hs = text.substr(x + 1);
    // stoi throws when there is no number or it does not fit an int; the catch below turns both
    // into false.
    int pw = std::stoi(ws, &a), ph = std::stoi(hs, &b);
    if (a != ws.size() || b != hs.size() || pw < 64 || ph < 64 || pw > 16384 || ph > 16384) return false;
    // Written only once everything has passed, so a refused text leaves the caller's sizes as they
    // were.
    w = pw;
    h = ph;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

struct PlayOptions {
  std::string scene;
  bool fullscreen = false;
  bool windowed = false;
  std::string geometry;
  bool noSound = false;
  // −1 means no --level was given; the command then does not ask to resume the saved level.
  int level = -1;
};

}  // namespace

// An empty string tells CLI11 that the value is accepted; any other text is the error it prints.
// Whether the level exists is left to the code that opens it.
CLI::Validator LevelNumberValidator() {
  return CLI::Validator(
      [](std::string& s) {
        // Nine digits at most, so the largest accepted number, 999999999, still fits a 32-bit int.
        const bool digits = !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string::npos;
        return digits ? std::string() : "expected a level number (0, 1, 2, ...), got \"" + s + "\"";
      },
      "N");
}

CLI::Validator GeometryValidator() {
  return CLI::Validator(
      [](std::string& s) {
        // The parsed sizes are dropped here; RunInWindow parses the text again when it fills the
        // window options.
        int w = 0, h = 0;
        return ParseGeometry(s, w, h) ? std::string() : "expected WIDTHxHEIGHT, e.g. 1280x720";
      },
      "WxH");
}

// Returns 2 when no window can be had or the geometry is bad, 1 when the level or scene cannot be
// opened or a capture fails, and 0 otherwise. The window is opened before the AppContext is built,
// so a launch without a display ends before any store is chosen.
int RunInWindow(const GlobalOptions& globals, const WindowRun& run) {
  // Taken first, so the time logged for the first frame includes opening the window and loading
  // the scene.
  auto started = std::chrono::steady_clock::now();
  if (globals.headless) {
    std::cerr << NoDisplayMessage("--headless was given") << "\n";
    return 2;
  }
  if (!Window::DisplayAnnounced()) {
    std::cerr << NoDisplayMessage("no display (DISPLAY and WAYLAND_DISPLAY are not set)") << "\n";
    return 2;
  }
  WindowOptions wo;
  wo.fullscreen = run.fullscreen;
  wo.hidden = run.hidden;
  // An empty geometry keeps the default size of WindowOptions. The check is repeated because a
  // WindowRun need not come from the parsed command line.
  if (!run.geometry.empty() && !ParseGeometry(run.geometry, wo.width, wo.height)) {
    std::cerr << "gyre: bad --geometry " << run.geometry << " (expected WIDTHxHEIGHT)\n";
    return 2;
  }
  std::string error;
  std::unique_ptr<Window> window = Window::Open(wo, error);
  if (!window) {
    std::cerr << NoDisplayMessage(error) << "\n";
    return 2;
  }

  // A capture path is what marks a capture run: it plays on a store in memory unless a data folder
  // was given, while an ordinary run uses the persistent one.
  AppContext ctx(globals, {.store = run.capturePath.empty() ? StoreChoice::Persistent : StoreChoice::MemoryUnlessDataDir,
                           .manualClock = run.virtualClock});
  Engine& engine = ctx.engine();
  engine.SetTargetFrameRate(60);
  engine.SetVSyncCount(1);
  // Systems in frame-phase order; all before the scene, so its components find them.
  auto input = std::make_unique<InputSystem>(InputMap::FromSettings(ctx.settings().inputButtons));
  engine.AddSystem(std::move(input));
  if (!run.language.empty()) FakeDB::SetLinguagem(engine, run.language);
  engine.AddSystem(std::make_unique<PhysicsWorld>());
  engine.AddSystem(AudioSystem::Create({.backend = run.noSound ? AudioBackendKind::Null : AudioBackendKind::Device}));
  auto render = std::make_unique<RenderSystem>(window->renderer(), (ctx.contentDir() / "textures").string());
  // Kept because the engine takes ownership on the next line, while the capture below still has to
  // talk to this system.
  RenderSystem* renderSystem = render.get();
  engine.AddSystem(std::move(render));
  UiSystem* ui = UiSystem::Install(engine);
  if (run.capturePath.empty()) {
    ctx.AddAnalyticsLog();
    ctx.AddHttpClient();
    // The credits' pages open in the desktop's browser; captures never start one.
    engine.AddSystem(std::make_unique<BrowserOpener>());
  }

  std::string scene = run.scene;
  // A level's scene by name opens as that level, as --level opens it: the level's start reads the
  // saved current level and sends the player away from a locked one.
  int captureLevel = run.captureLevel, level = run.level;
  // A scene that names a level is turned into one of two requests: a capture goes through
  // `captureLevel`, which unlocks the level, and a played run through `level`, which refuses a
  // locked one.
  bool resumeSavedLevel = run.resumeSavedLevel;
  if (const std::optional<int> named = LevelOfScene(scene)) {
    if (!run.capturePath.empty()) {
      captureLevel = *named;
    } else {
      resumeSavedLevel = true;
      level = *named;
    }
  }
  // Unlocking comes first, since ChooseLevelToPlay refuses a locked level. It can still fail, for
  // instance on a number the catalogue does not hold.
  if (captureLevel >= 0) {
    if (!LEVEL::IsUnlocked(engine, captureLevel)) LEVEL::UnlockLevelNumber(engine, captureLevel);
    if (!ChooseLevelToPlay(engine, captureLevel, error)) {
      std::cerr << "gyre: " << error << "\n";
      return 1;
    }
    scene = LEVEL::GetLevelData(captureLevel).buildName;
  }
  // Declared outside the block that fills it, so it lives until this function returns and not just
  // to the end of that block.
  Connection startUp;
  if (resumeSavedLevel) {
    // A negative level skips the choice and so keeps whatever level is saved as the current one.
    if (level >= 0 && !ChooseLevelToPlay(engine, level, error)) {
      std::cerr << "gyre: " << error << "\n";
      return 1;
    }
    // Has to be set up before LoadSceneNow below, as it waits for the first scene load.
    startUp = AppFirstStartExecutor::RunAfterFirstSceneLoad(engine);
    // The choice above has already changed the saved level, so this finds the scene of the level
    // asked for. For a generated level it gives the first catalogue scene of the build instead.
    if (scene.empty()) scene = GameStartScene(engine);
  }
  // Still empty when neither a scene nor a level was asked for, or when the build holds no
  // catalogue scene.
  if (scene.empty()) {
    std::vector<std::string> build = engine.BuildScenes();
    scene = ctx.content().HasScene("demo") ? "demo" : (build.empty() ? "" : build.front());
  }
  if (scene.empty() || !engine.LoadSceneNow(scene)) {
    std::cerr << "gyre: cannot open scene \"" << scene << "\"\n";
    return 1;
  }

  // The pointer made above was moved into the engine, so the input system is looked up again.
  if (run.schedule)
    if (InputSystem* input = InputSystem::Of(engine)) input->SetSchedule(*run.schedule, 0);
  RealTimeLoop loop(engine, *window, ctx.manualClock());
  loop.AddEventSink(ui);
  // With `frames` at 3, two steps only run and the third is captured; with 1 or less, the single
  // step made is the captured one.
  if (!run.capturePath.empty()) {
    // Frames before the last one only run; the last is captured before it is presented.
    for (long long f = 1; f < run.frames; ++f)
      if (!loop.Step()) break;
    // Hiding waits until just before the captured frame, so objects created during the earlier
    // frames can be found too. Only renderers are switched off; the objects stay active.
    for (const std::string& name : run.hide) {
      GameObject* object = engine.Find(name);
      if (!object) {
        std::cerr << "gyre: no active object named \"" << name << "\" to hide at frame " << run.frames << "\n";
        engine.Shutdown();
        return 1;
      }
      for (Renderer2D* r : object->GetComponentsInChildren<Renderer2D>(true)) r->SetEnabled(false);
    }
    // The request must come before the step that draws the frame.
    renderSystem->CaptureNextFrame(run.capturePath);
    loop.Step();
    engine.Shutdown();
    // The result and sizes are read through the raw pointer after Shutdown, so the render system
    // has to outlive that call.
    if (!renderSystem->lastCaptureSucceeded()) return 1;
    std::cout << "wrote " << run.capturePath << " (" << renderSystem->outputWidth() << "x"
              << renderSystem->outputHeight() << ", " << engine.time().frameCount << " frames)\n";
    return 0;
  }
  // The first step is made apart from Run so that its time can be logged. If it reports that the
  // loop is over, Run is never entered and the engine is shut down here.
  if (loop.Step()) {
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    Log::Info("First frame presented " + std::to_string(static_cast<int>(ms)) + " ms after start-up");
    loop.Run();
  } else {
    engine.Shutdown();
  }
  return 0;
}

Command AddPlayCommand(CLI::App& app, const GlobalOptions& globals) {
  // Shared with the returned callback, because CLI11 fills these fields while parsing, long after
  // this function has returned. `globals` is held by reference and must outlive the command.
  auto opts = std::make_shared<PlayOptions>();
  CLI::App* sub = app.add_subcommand("play", "Open a scene in the game window");
  auto* sceneOpt = sub->add_option("--scene", opts->scene, "Scene name (default: the demo, or the first scene of the build); a level's scene opens as --level opens that level");
  sub->add_option("--level", opts->level, "Level number to play, as choosing it on the level map (it must be unlocked)")
      ->check(LevelNumberValidator())
      ->excludes(sceneOpt);
  auto* full = sub->add_flag("--fullscreen", opts->fullscreen, "Start fullscreen (F11 or Alt+Enter toggles)");
  sub->add_flag("--windowed", opts->windowed, "Start in a window (the default)")->excludes(full);
  sub->add_option("--geometry", opts->geometry, "Window size in points, WIDTHxHEIGHT")->check(GeometryValidator());
  sub->add_flag("--no-sound", opts->noSound, "Play without sound");
  return {sub, [&globals, opts] {
            return RunInWindow(globals, {.scene = opts->scene,
                                         .fullscreen = opts->fullscreen && !opts->windowed,
                                         .geometry = opts->geometry,
                                         .noSound = opts->noSound,
                                         .resumeSavedLevel = opts->level >= 0,
                                         .level = opts->level});
          }};
}

// Names neither scene nor level, so the saved level decides what opens.
int RunDefaultGame(const GlobalOptions& globals) { return RunInWindow(globals, {.resumeSavedLevel = true}); }

}  // namespace gyre
