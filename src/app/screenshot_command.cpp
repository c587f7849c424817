// `gyre screenshot --scene NAME --frames N --out FILE.png [--size WxH] [--hide OBJECT]...
// [--inputs FILE] [--lang CODE]`: runs N frames of a scene in a window on the virtual clock (the
// same picture on any machine), playing a press schedule when given, in a chosen interface
// language, and writes the last as PNG, optionally without the pictures of some objects (what
// lies behind them).
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/commands.h"

namespace gyre {

namespace {
struct ScreenshotOptions {
  std::string scene;
  long long frames = 30;
  std::string out;
  std::string size = "1280x720";
  std::vector<std::string> hide;
  int level = -1;
  std::string inputs;
  std::string lang;
};
}  // namespace

Command AddScreenshotCommand(CLI::App& app, const GlobalOptions& globals) {
  auto opts = std::make_shared<ScreenshotOptions>();
  CLI::App* sub = app.add_subcommand("screenshot", "Render frames of a scene in a window and save the last as PNG");
  auto* scene = sub->add_option("--scene", opts->scene, "Scene name (from the content index)");
  sub->add_option("--level", opts->level, "Campaign level number instead of a scene (unlocked first)")
      ->check(CLI::NonNegativeNumber)
      ->excludes(scene);
  sub->add_option("--frames", opts->frames, "Frames to run; the last one is saved")->check(CLI::Range(1LL, 1000000LL));
  sub->add_option("--out", opts->out, "PNG file to write")->required();
  sub->add_option("--size", opts->size, "Window size, WIDTHxHEIGHT")->check(GeometryValidator());
  sub->add_option("--hide", opts->hide, "Leave this object's pictures out of the saved frame (repeatable)");
  sub->add_option("--inputs", opts->inputs, "File holding a press schedule to play (as for replay)");
  sub->add_option("--lang", opts->lang, "Interface language code (ENG, CH, JP, KO, GER, FR, ES, IT, RU, PT)");
  return {sub, [&globals, opts] {
            if (opts->out.empty()) {
              std::cerr << "gyre: --out needs a file name for the picture (e.g. --out shot.png)\n";
              return 2;
            }
            if (opts->scene.empty() && opts->level < 0) {
              std::cerr << "gyre screenshot: give --scene NAME or --level N\n";
              return 2;
            }
            std::optional<InputSchedule> schedule;
            if (!opts->inputs.empty()) {
              std::string error;
              schedule = InputSchedule::FromFile(opts->inputs, &error);
              if (!schedule) {
                std::cerr << "gyre: cannot read " << opts->inputs << ": " << error << "\n";
                return 1;
              }
            }
            return RunInWindow(globals, {.scene = opts->scene,
                                         .geometry = opts->size,
                                         .noSound = true,
                                         .virtualClock = true,
                                         .frames = opts->frames,
                                         .capturePath = opts->out,
                                         .hide = opts->hide,
                                         .language = opts->lang,
                                         .captureLevel = opts->level,
                                         .schedule = std::move(schedule)});
          }};
}

}  // namespace gyre
