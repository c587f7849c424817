// `gyre run --headless --scene NAME --frames N [--json]`: runs a scene for N frames on the virtual
// clock (60 frames per second) and prints what is alive and how much was logged.
#include <CLI/CLI.hpp>

#include <iostream>
#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/app_context.h"
#include "app/commands.h"
#include "platform/log.h"

namespace gyre {

namespace {
struct RunOptions {
  std::string scene;
  int frames = 1;
  bool json = false;
};
}  // namespace

Command AddRunCommand(CLI::App& app, const GlobalOptions& globals) {
  auto opts = std::make_shared<RunOptions>();
  CLI::App* sub = app.add_subcommand("run", "Run a scene headless for a number of frames and print a summary");
  sub->add_option("--scene", opts->scene, "Scene name (from the content index)")->required();
  sub->add_option("--frames", opts->frames, "Frames to run")->check(CLI::Range(0, std::numeric_limits<int>::max()));
  sub->add_flag("--json", opts->json, "Print the summary as JSON");
  return {sub, [&globals, opts] {
            const Log::Counts before = Log::Totals();
            AppContext ctx(globals, {.store = StoreChoice::MemoryUnlessDataDir, .manualClock = true});
            ctx.AddHeadlessSystems();
            // The uploader posts to the configured address; a headless run writes no analytics log.
            ctx.AddHttpClient();
            Engine& engine = ctx.engine();
            if (!engine.LoadSceneNow(opts->scene)) return 1;
            for (int i = 0; i < opts->frames && !engine.quitRequested(); ++i) engine.StepHeadless(*ctx.manualClock());
            const size_t objects = engine.AllObjects().size();
            const Log::Counts after = Log::Totals();
            const long info = after.info - before.info, warning = after.warning - before.warning,
                       error = after.error - before.error;
            if (opts->json) {
              nlohmann::ordered_json out;
              out["scene"] = opts->scene;
              out["frames"] = engine.time().frameCount;
              out["objects"] = objects;
              out["log"] = {{"info", info}, {"warning", warning}, {"error", error}};
              std::cout << out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
            } else {
              std::cout << "scene " << opts->scene << ": " << engine.time().frameCount << " frames, " << objects
                        << " objects; log: " << info << " info, " << warning << " warning, " << error << " error\n";
            }
            return 0;
          }};
}

}  // namespace gyre
