// `gyre validate [--json]`: loads every scene of the index and every template and reports each
// problem with its file, JSON path and reason. Exits 1 when there is any. The JSON form also
// lists the strawberries (points) of each level scene, "points": [{"level", "scene", "points"}],
// and their sum, "points_total".
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_context.h"
#include "app/commands.h"
#include "app/level_checks.h"
#include "app/text_fit_checks.h"
#include "platform/content_validate.h"
#include "platform/json_content.h"
#include "platform/log.h"
#include "platform/settings_loader.h"

namespace gyre {

Command AddValidateCommand(CLI::App& app, const GlobalOptions& globals) {
  auto json = std::make_shared<bool>(false);
  CLI::App* sub = app.add_subcommand("validate", "Check every scene and template of the content");
  sub->add_flag("--json", *json, "Print the report as JSON");
  return {sub, [&globals, json] {
            ComponentRegistry registry;
            RegisterAllComponents(registry);
            const std::filesystem::path contentDir = ContentDirFor(globals);
            UseContentSounds(contentDir);
            // The report lists the problems; logging them as well would print each twice.
            JsonContentLibrary library(std::make_unique<DirectoryContentFiles>(contentDir), registry,
                                       /*logProblems=*/false);
            ValidationReport report = ValidateContent(library);
            // The shipped settings: every other command refuses to start on a broken file.
            const std::filesystem::path settingsFile = contentDir / "settings.json";
            for (SettingsProblem& p : CheckSettingsFile(settingsFile)) {
              std::string pointer = p.path.empty() ? "" : "/" + p.path;
              std::replace(pointer.begin(), pointer.end(), '.', '/');
              report.problems.push_back({settingsFile.string(), std::move(pointer), std::move(p.reason)});
            }
            report.ok = report.problems.empty();
            // The game's own rules for level scenes, once their files are sound.
            std::vector<LevelPoints> points;
            if (report.ok) {
              AppContext ctx(globals, {.store = StoreChoice::MemoryUnlessDataDir, .manualClock = true});
              Log::SetConsoleLevel(LogLevel::Warning);  // building the scenes narrates at info
              for (ContentProblem& p : CheckLevelScenes(ctx.settings(), library, &points))
                report.problems.push_back(std::move(p));
              for (ContentProblem& p : CheckChunkTemplates(ctx.settings(), library)) report.problems.push_back(std::move(p));
              for (ContentProblem& p : CheckSceneTexts(ctx.settings(), library)) report.problems.push_back(std::move(p));
              report.ok = report.problems.empty();
            }
            if (*json) {
              // The report's own fields, then the strawberries each level scene holds.
              nlohmann::ordered_json out = nlohmann::ordered_json::parse(ValidationReportJson(report));
              out["points"] = nlohmann::ordered_json::array();
              int total = 0;
              for (const LevelPoints& p : points) {
                out["points"].push_back({{"level", p.level}, {"scene", p.scene}, {"points", p.points}});
                total += p.points;
              }
              out["points_total"] = total;
              std::cout << out.dump(2) << "\n";
            } else {
              std::cout << ValidationReportText(report);
            }
            return report.ok ? 0 : 1;
          }};
}

}  // namespace gyre
