// The `gyre` command: global options, then one subcommand. Each subcommand lives in its own file
// and is registered with one line below.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <vector>

#include "app/app_context.h"
#include "app/commands.h"

int main(int argc, char** argv) {
  using namespace gyre;
  CLI::App app{"Gyre: a one-button physics arcade game"};
  app.set_version_flag("--version", "gyre " GYRE_VERSION, "Print the version and exit");
  // Subcommands hand options they do not know back to this level, so the global options below
  // are accepted before or after the subcommand's name.
  app.fallthrough();
  GlobalOptions globals;
  app.add_option("--data-dir", globals.dataDir, "Folder for saves (default: the XDG data folder, gyre/)");
  app.add_option("--settings", globals.settingsFile, "Settings file applied over the shipped and user settings");
  app.add_option("--content", globals.contentDir, "Content folder (default: the shipped content)");
  app.add_flag("--headless", globals.headless, "No window and no audio device");

  std::vector<Command> commands = {
      AddValidateCommand(app, globals),
      AddRunCommand(app, globals),
      AddPlayCommand(app, globals),
      AddScreenshotCommand(app, globals),
      AddReplayCommand(app, globals),
      AddAutoplayCommand(app, globals),
      AddSeedsCommand(app, globals),
      AddStringsCommand(app, globals),
  };

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  // Checking content and printing the string table need no key; everything else may write saves.
  const bool validating = commands.front().app->parsed() || commands.back().app->parsed();
  std::string error;
  if (!validating && !CheckSaveSettings(globals, error)) {
    std::cerr << "gyre: " << error << "\n";
    return 2;
  }
  int code = 0;
  try {
    const auto chosen = std::find_if(commands.begin(), commands.end(), [](const Command& c) { return c.app->parsed(); });
    if (chosen != commands.end()) {
      code = chosen->run();
    } else if (globals.headless) {
      std::cout << app.help();
      return 0;
    } else {
      code = RunDefaultGame(globals);
    }
  } catch (const StartUpError& e) {
    std::cerr << "gyre: " << e.what() << "\n";
    return 2;
  }
  if (globals.run->lostWrites > 0) {
    std::cerr << "gyre: " << globals.run->lostWrites << " writes to the saved progress were lost (see the log above)\n";
    return code != 0 ? code : 3;
  }
  return code;
}
