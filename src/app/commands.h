#pragma once
// The subcommands of `gyre`, one file each (src/app/<name>_command.cpp).
#include <optional>
#include <string>
#include <vector>

#include "platform/input/input_schedule.h"

#include "app/app_context.h"

namespace CLI {
class Validator;
}

namespace gyre {

/// `gyre validate [--json]`: checks every scene of the index and every template.
Command AddValidateCommand(CLI::App& app, const GlobalOptions& globals);
/// `gyre run --headless --scene NAME --frames N [--json]`: runs a scene on the virtual clock.
Command AddRunCommand(CLI::App& app, const GlobalOptions& globals);
/// `gyre play [--scene NAME | --level N] [--fullscreen|--windowed] [--geometry WxH] [--no-sound]`.
Command AddPlayCommand(CLI::App& app, const GlobalOptions& globals);
/// `gyre screenshot --scene NAME --frames N --out FILE.png [--size WxH] [--inputs FILE] [--lang CODE]`.
Command AddScreenshotCommand(CLI::App& app, const GlobalOptions& globals);

/// `gyre strings [--lang CODE] [--json]`: prints the string table; exits 1 when a text is missing.
Command AddStringsCommand(CLI::App& app, const GlobalOptions& globals);

/// `gyre replay --level N --inputs FILE [--json]`: replays a press schedule headless.
Command AddReplayCommand(CLI::App& app, const GlobalOptions& globals);
/// `gyre autoplay --level N [--json] [--budget S]`: searches for presses that win a level.
Command AddAutoplayCommand(CLI::App& app, const GlobalOptions& globals);
Command AddSeedsCommand(CLI::App& app, const GlobalOptions& globals);

/// How to run a scene in the game window (play_command.cpp).
struct WindowRun {
  /// Empty: the demo scene, or the first scene of the build.
  std::string scene;
  bool fullscreen = false;
  /// Window size "WxH" in points; empty: 1280x720.
  std::string geometry;
  bool noSound = false;
  bool hidden = false;
  /// Frames advance a virtual clock by 1/60 s each instead of following real time.
  bool virtualClock = false;
  /// With `capturePath`: frames to run, the last one written as PNG to `capturePath`.
  long long frames = -1;
  std::string capturePath;
  /// With `capturePath`: objects (by name) whose pictures are left out of the captured frame,
  /// to see what lies behind them; the frames run the same.
  std::vector<std::string> hide;
  /// An interface language code written to the saved settings before the scene; empty: as saved.
  std::string language;
  /// Start the game: the start-up method resumes the saved current level after the first scene.
  bool resumeSavedLevel = false;
  /// With `resumeSavedLevel`, >= 0: first make this level the saved current one (refused when locked).
  int level = -1;
  /// With `capturePath`, >= 0: open this campaign level as autoplay does (unlocked first, in the
  /// capture's own store), instead of `scene`.
  int captureLevel = -1;
  /// When set: presses and releases by frame number (the scene's first frame is 1), on top of
  /// the devices (a screenshot of a level at a moment that needs presses).
  std::optional<InputSchedule> schedule;
};
/// The button names a schedule may use with these settings: every mapped button and the surface.
std::vector<std::string> ScheduleButtonNames(const Settings& settings);
/// Opens the window and runs the scene; without a display prints one line saying so and returns 2.
int RunInWindow(const GlobalOptions& globals, const WindowRun& run);
/// Plain `gyre`: opens the game.
int RunDefaultGame(const GlobalOptions& globals);
/// Accepts level numbers (whole numbers from 0) on the command line.
CLI::Validator LevelNumberValidator();
/// Accepts "WIDTHxHEIGHT" sizes on the command line.
CLI::Validator GeometryValidator();

}  // namespace gyre
