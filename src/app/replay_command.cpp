// `gyre replay --level N --inputs FILE [--json]`: plays a level from a press schedule on the
// virtual clock and prints how it ended. The same schedule always prints the same bytes.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "app/app_context.h"
#include "app/commands.h"
#include "app/level_run.h"
#include "platform/input/input_map.h"
#include "platform/json_content.h"

namespace gyre {

namespace {
struct ReplayOptions {
  int level = 1;
  std::string inputs;
  bool json = false;
};
}  // namespace

// Lists the names a schedule may press: the buttons mapped in the settings, the press surface, and
// each key as "key:" plus its name. The run command checks its schedules against the same list.
std::vector<std::string> ScheduleButtonNames(const Settings& settings) {
  std::vector<std::string> names;
  const InputMap map = InputMap::FromSettings(settings.inputButtons);
  for (const auto& [name, _] : map.buttons()) names.push_back(name);
  names.emplace_back(kPressSurface);
  // Unknown and Count only bound the enum, so the loop starts after the one and stops before the
  // other.
  for (int k = static_cast<int>(Key::Unknown) + 1; k < static_cast<int>(Key::Count); ++k)
    names.push_back("key:" + std::string(KeyName(static_cast<Key>(k))));
  return names;
}

// The exit code tells whether the replay took place, not how it went: 2 for a bad schedule, 1 for
// a level that could not be played, and 0 for a win, a death or a timeout alike.
Command AddReplayCommand(CLI::App& app, const GlobalOptions& globals) {
  auto opts = std::make_shared<ReplayOptions>();
  CLI::App* sub = app.add_subcommand("replay", "Replay a press schedule on a level headless and print the result");
  sub->add_option("--level", opts->level, "Level number")->required()->check(LevelNumberValidator());
  sub->add_option("--inputs", opts->inputs, "File holding the schedule (an inputs array, or an object with one)")
      ->required();
  sub->add_flag("--json", opts->json, "Print the result as JSON");
  return {sub, [&globals, opts] {
            std::string error;
            std::optional<InputSchedule> schedule = InputSchedule::FromFile(opts->inputs, &error);
            if (!schedule) {
              std::cerr << "gyre: " << error << "\n";
              return 2;
            }
            AppContext ctx(globals, {.store = StoreChoice::MemoryUnlessDataDir, .manualClock = true});
            // Button names depend on the settings, so this check has to wait until the context has
            // loaded them.
            if (!schedule->CheckButtons(ScheduleButtonNames(ctx.settings()), &error)) {
              std::cerr << "gyre: " << opts->inputs << ": " << error << "\n";
              return 2;
            }
            LevelRunner runner(ctx.settings(), ctx.content());
            // `maxFrames` keeps its default of 60 * 120 = 7200 frames, so a schedule that neither
            // wins nor dies ends as a timeout after 120 seconds of play at 60 frames per second.
            LevelRunResult result = runner.Run({.level = opts->level, .schedule = *schedule}, ctx.store());
            if (!result.error.empty()) {
              std::cerr << "gyre: cannot replay level " << opts->level << ": " << result.error << "\n";
              return 1;
            }
            // Reached only when the level ran, so a refused replay does not ask the store to save.
            ctx.store().Save();
            if (opts->json)
              std::cout << ReplayResultJson(opts->level, result) << "\n";
            else
              std::cout << "level " << opts->level << ": " << LevelOutcomeName(result.outcome) << " after "
                        << result.frames << " frames, level time " << result.levelTime << " s, score "
                        << result.levelScore << "\n";
            return 0;
          }};
}

}  // namespace gyre
