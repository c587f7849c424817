// `gyre autoplay --level N [--json] [--budget S] [--jobs J]`: searches headless for a press schedule that wins
// level N and prints it with the level's press windows. The search plays on scratch stores; the
// store of the run (in memory, or the data folder's with --data-dir) receives the winning run only.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "app/app_context.h"
#include "app/autoplayer.h"
#include "platform/json_content.h"
#include "app/commands.h"

namespace gyre {

namespace {
struct AutoplayCommandOptions {
  int level = 1;
  double budget = 10;
  int jobs = 1;
  bool json = false;
};
}  // namespace

Command AddAutoplayCommand(CLI::App& app, const GlobalOptions& globals) {
  auto opts = std::make_shared<AutoplayCommandOptions>();
  CLI::App* sub = app.add_subcommand("autoplay", "Search headless for presses that win a level");
  sub->add_option("--level", opts->level, "Level number")->required()->check(LevelNumberValidator());
  sub->add_option("--budget", opts->budget, "CPU seconds the search may take (its child processes' included)")
      ->check(CLI::PositiveNumber);
  sub->add_option("--jobs", opts->jobs, "Processes that may play the search's tries at once (the result does not depend on it)")
      ->check(CLI::PositiveNumber);
  sub->add_flag("--json", opts->json, "Print the result as JSON");
  return {sub, [&globals, opts] {
            AppContext ctx(globals, {.store = StoreChoice::MemoryUnlessDataDir, .manualClock = true});
            LevelRunner runner(ctx.settings(), ctx.content());
            AutoplayResult result = Autoplay(runner, {.level = opts->level, .budgetSeconds = opts->budget, .jobs = opts->jobs});
            if (!result.run.error.empty()) {
              std::cerr << "gyre: cannot play level " << opts->level << ": " << result.run.error << "\n";
              return 2;
            }
            if (result.won) {
              result.run = runner.Run({.level = opts->level, .schedule = result.inputs}, ctx.store());
              ctx.store().Save();
            }
            if (opts->json) {
              std::cout << AutoplayResultJson(opts->level, result) << "\n";
            } else {
              std::cout << "level " << opts->level << ": " << (result.won ? "won" : "not won") << " with "
                        << result.presses << " presses after " << result.rollouts << " tries";
              if (result.won) std::cout << ", level time " << result.run.levelTime << " s, score " << result.run.levelScore;
              std::cout << "\n";
            }
            return result.won ? 0 : 1;
          }};
}

}  // namespace gyre
