// `gyre run --headless [--scene NAME] --frames N [--inputs FILE] [--json]`: runs the game headless
// for N frames on the virtual clock (60 frames per second) and prints what is alive, how much was
// logged and which scenes were loaded. Without --scene the game starts as plain `gyre` does.
#include <CLI/CLI.hpp>

#include <iostream>
#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/app_context.h"
#include "app/commands.h"
#include "app/headless_game.h"
#include "platform/log.h"

namespace gyre {

namespace {
struct RunOptions {
  std::string scene;
  // Zero is accepted too: the scene is then started and summed up without a single step.
  int frames = 1;
  std::string inputs;
  bool json = false;
};
}  // namespace

// The callback returns 2 when the inputs cannot be read or name an unknown button, 1 when the game
// fails to start or a step fails, and 0 once the summary is printed. A failed step prints no
// summary, only the error.
Command AddRunCommand(CLI::App& app, const GlobalOptions& globals) {
  auto opts = std::make_shared<RunOptions>();
  CLI::App* sub = app.add_subcommand("run", "Run the game or a scene headless for a number of frames and print a summary");
  sub->add_option("--scene", opts->scene, "Scene name (from the content index; a level's scene opens as that level, unlocked first); default: start as plain gyre does");
  sub->add_option("--frames", opts->frames, "Frames to run")->check(CLI::Range(0, std::numeric_limits<int>::max()));
  sub->add_option("--inputs", opts->inputs,
                  "File holding a schedule as replay reads it (buttons, keys \"key:DownArrow\", controller buttons "
                  "\"pad:A\"), also with {\"frame\", \"click\": NAME} entries");
  sub->add_flag("--json", opts->json, "Print the summary as JSON");
  return {sub, [&globals, opts] {
            std::string error;
            // Stays empty without --inputs, which is how the later steps tell that there is
            // nothing to check or add.
            std::optional<DriveInputs> inputs;
            if (!opts->inputs.empty()) {
              inputs = ReadDriveInputs(opts->inputs, &error);
              if (!inputs) {
                std::cerr << "gyre: " << error << "\n";
                return 2;
              }
            }
            // Log totals run on from before this point, so they are noted here and subtracted at
            // the end. Taking them before the context is built makes its start-up messages count:
            // 3 warnings before and 5 after are reported as 2.
            const Log::Counts before = Log::Totals();
            AppContext ctx(globals, {.store = StoreChoice::MemoryUnlessDataDir, .manualClock = true});
            // Needs the loaded settings, hence after the context. Only the schedule is checked
            // here, not the click entries.
            if (inputs && !inputs->schedule.CheckButtons(ScheduleButtonNames(ctx.settings()), &error)) {
              std::cerr << "gyre: " << opts->inputs << ": " << error << "\n";
              return 2;
            }
            ctx.AddHeadlessSystems();
            // The uploader posts to the configured address; a headless run writes no analytics log.
            ctx.AddHttpClient();
            Engine& engine = ctx.engine();
            // The game steps the context's manual clock, which exists because `manualClock` was
            // asked for above.
            HeadlessGame game(engine, *ctx.manualClock());
            // Added before Start, so the inputs are in place when the first frame runs.
            if (inputs) game.Add(*inputs);
            if (!game.Start(opts->scene, error)) {
              std::cerr << "gyre: " << error << "\n";
              return 1;
            }
            // Ends early when the game asks to quit. The summary therefore prints the engine's own
            // frame count and not the option: a quit after 200 of 600 frames must not be reported
            // as 600.
            for (int i = 0; i < opts->frames && !engine.quitRequested(); ++i)
              if (!game.Step(error)) {
                std::cerr << "gyre: " << error << "\n";
                return 1;
              }
            // Counted while the engine is still alive, after the last step.
            const size_t objects = engine.AllObjects().size();
            const Log::Counts after = Log::Totals();
            const long info = after.info - before.info, warning = after.warning - before.warning,
                       error_count = after.error - before.error;
            // The first scene loaded is the one reported, since the option is empty when the game
            // chose its own start. The option is used only if no load was recorded.
            const std::string scene = game.scenes().empty() ? opts->scene : game.scenes().front().scene;
            if (opts->json) {
              // The ordered variant keeps the keys in the order they are added, so the output has
              // a fixed layout.
              nlohmann::ordered_json out;
              out["scene"] = scene;
              out["frames"] = engine.time().frameCount;
              out["objects"] = objects;
              out["log"] = {{"info", info}, {"warning", warning}, {"error", error_count}};
              out["scenes"] = nlohmann::ordered_json::array();
              for (const SceneStart& s : game.scenes()) out["scenes"].push_back({{"scene", s.scene}, {"frame", s.frame}});
              // The replace handler puts a substitute character in place of invalid UTF-8, where
              // the default would throw and lose the whole summary.
              std::cout << out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
            } else {
              std::cout << "scene " << scene << ": " << engine.time().frameCount << " frames, " << objects
                        << " objects; log: " << info << " info, " << warning << " warning, " << error_count
                        << " error\n";
              for (const SceneStart& s : game.scenes())
                std::cout << "  frame " << s.frame << ": " << s.scene << "\n";
            }
            return 0;
          }};
}

}  // namespace gyre
