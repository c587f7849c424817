#pragma once
// The subcommands of `gyre`, one file each (src/app/<name>_command.cpp).
#include "app/app_context.h"

namespace gyre {

/// `gyre validate [--json]`: checks every scene of the index and every template.
Command AddValidateCommand(CLI::App& app, const GlobalOptions& globals);
/// `gyre run --headless --scene NAME --frames N [--json]`: runs a scene on the virtual clock.
Command AddRunCommand(CLI::App& app, const GlobalOptions& globals);

}  // namespace gyre
