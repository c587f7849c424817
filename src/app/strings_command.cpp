// `gyre strings [--lang CODE] [--json]`: prints the string table for translators and checks that
// every id has a text in every language.
#include <CLI/CLI.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <memory>

#include "app/app_context.h"
#include "app/commands.h"
#include "core/strings.h"
#include "platform/log.h"

namespace gyre {

// Registers the options and returns the callback that does the work. The callback shares ownership
// of the options, so they outlive this function and hold the parsed values when it runs. It exits
// with 2 for an unknown language, 1 when a text is missing and 0 otherwise.
Command AddStringsCommand(CLI::App& app, const GlobalOptions& /*globals*/) {
  struct Options {
    std::string lang;
    bool json = false;
  };
  auto opts = std::make_shared<Options>();
  CLI::App* sub = app.add_subcommand("strings", "Print the string table (every id in every language)");
  sub->add_option("--lang", opts->lang, "Only this language code (ENG, CH, JP, KO, GER, FR, ES, IT, RU, PT)");
  sub->add_flag("--json", opts->json, "Print the table as JSON");
  return {sub, [opts] {
            // Keeps log lines below Warning from mixing with the table on the console.
            Log::SetConsoleLevel(LogLevel::Warning);
            std::vector<std::string> languages = STRINGS::Languages();
            if (!opts->lang.empty()) {
              if (std::find(languages.begin(), languages.end(), opts->lang) == languages.end()) {
                std::cerr << "gyre strings: no texts for language \"" << opts->lang << "\" (known: ";
                for (size_t i = 0; i < languages.size(); ++i) std::cerr << (i ? ", " : "") << languages[i];
                std::cerr << ")\n";
                return 2;
              }
              // From here on only this language is printed and checked, so gaps in other languages
              // do not affect the exit code.
              languages = {opts->lang};
            }
            nlohmann::ordered_json out;
            out["languages"] = languages;
            out["ids"] = STRINGS::Ids();
            out["entries"] = nlohmann::ordered_json::object();
            nlohmann::ordered_json missing = nlohmann::ordered_json::array();
            for (const std::string& lang : languages) {
              nlohmann::ordered_json& entries = out["entries"][lang];
              // Set to an object first, so a language without any text shows as {} and not as
              // null.
              entries = nlohmann::ordered_json::object();
              for (const std::string& id : STRINGS::Ids()) {
                const std::string* text = STRINGS::Find(lang, id);
                // An absent id and an empty text both count as missing.
                if (text && !text->empty()) {
                  entries[id] = *text;
                } else {
                  missing.push_back({{"lang", lang}, {"id", id}});
                }
              }
            }
            out["missing"] = missing;
            if (opts->json) {
              std::cout << out.dump(1) << "\n";
            } else {
              // The plain listing skips only absent ids. An id with an empty text is printed with
              // nothing after the last tab, and appears again among the missing lines.
              for (const std::string& lang : languages)
                for (const std::string& id : STRINGS::Ids())
                  if (const std::string* text = STRINGS::Find(lang, id)) std::cout << lang << "\t" << id << "\t" << *text << "\n";
              for (const auto& m : missing)
                std::cout << "missing\t" << m["lang"].get<std::string>() << "\t" << m["id"].get<std::string>() << "\n";
            }
            return missing.empty() ? 0 : 1;
          }};
}

}  // namespace gyre
