/*
 * Layers JSON documents onto one Settings object, checking each key by itself so that a refused
 * value leaves what an earlier layer set. LoadSettings takes the files in order of precedence; the
 * free Apply parses each text and hands its top-level keys to an Applier. CheckSettingsFile sends
 * a file down the same path with a problem list, which turns reporting from the log to that list.
 */
#include "platform/settings_loader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/file_read.h"
#include "platform/log.h"

namespace gyre {

namespace {

using nlohmann::json;

// The AES-192 key: 24 bytes are exactly 32 Base64 characters, with no padding.
bool IsKeyText(const std::string& s) {
  // Each character carries 6 bits, so 32 give 192. A text of this length ending in '=' would
  // decode to fewer than 24 bytes, so '=' is refused.
  return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                  c == '/';
         });
}

// Holds a reference, a view and a pointer, so it must not outlive the call that builds it.
struct Applier {
  Settings& settings;
  std::string_view source;
  std::vector<SettingsProblem>* problems;

  // Reasons name the expected kind and leave out the value found, which may be a secret.
  void Problem(const std::string& path, const std::string& reason) const {
    if (problems) problems->push_back({path, reason});
    else Log::Error("settings: " + std::string(source) + ": " + path + ": " + reason + "; keeping the earlier value");
  }

  // An empty text counts as a value, so a later file can blank an earlier one.
  void Text(const json& v, const char* name, std::string& out) const {
    if (v.is_string()) out = v.get<std::string>();
    else Problem(name, "expected a text");
  }

  // Strict about the type: 0 or "false" is refused.
  void Flag(const json& v, const char* name, bool& out) const {
    if (v.is_boolean()) out = v.get<bool>();
    else Problem(name, "expected true or false");
  }

  void Key(const json& v) const {
    if (v.is_string() && IsKeyText(v.get<std::string>())) settings.encryptionKey = v.get<std::string>();
    else Problem("encryptionKey", "expected 32 Base64 characters (24 bytes)");
  }

  void Pages(const json& v) const {
    if (!v.is_object()) return Problem("webPages", "expected an object of page name to address");
    for (const auto& [name, address] : v.items()) {
      // Merged page by page: a file naming only "social" leaves an earlier "studio" in place, and
      // a bad address doesn't stop the pages after it.
      if (address.is_string()) settings.webPages[name] = address.get<std::string>();
      else Problem("webPages." + name, "expected a text");
    }
  }

  void Input(const json& v) const {
    if (!v.is_object()) return Problem("input", "expected an object of button name to list of inputs");
    for (const auto& [button, inputs] : v.items()) {
      // Checked whole before the stored list is touched, so one bad entry keeps the earlier
      // inputs. An empty array passes and leaves the button with no inputs.
      const bool ok = inputs.is_array() &&
                      std::all_of(inputs.begin(), inputs.end(), [](const json& i) { return i.is_string(); });
      if (!ok) {
        Problem("input." + button, "expected a list of texts");
        continue;
      }
      auto& list = settings.inputButtons[button];
      // Replaces, not appends: ["key:Space"] followed by ["pad:a"] in a later file leaves only
      // "pad:a".
      list.clear();
      for (const json& i : inputs) list.push_back(i.get<std::string>());
    }
  }

  void Apply(const json& doc) const {
    for (const auto& [key, value] : doc.items()) {
      if (key == "encryptionKey") Key(value);
      else if (key == "analyticsEndpoint") Text(value, "analyticsEndpoint", settings.analyticsEndpoint);
      else if (key == "analyticsKey") Text(value, "analyticsKey", settings.analyticsKey);
      else if (key == "analyticsEnabled") Flag(value, "analyticsEnabled", settings.analyticsEnabled);
      else if (key == "remoteConfigUrl") Text(value, "remoteConfigUrl", settings.remoteConfigUrl);
      else if (key == "webPages") Pages(value);
      else if (key == "input") Input(value);
      else if (problems) problems->push_back({key, "unknown key"});
      else Log::Warning("settings: " + std::string(source) + ": unknown key '" + key + "' ignored");
    }
  }
};

// Line and column (both from 1) of the byte at `offset`.
std::pair<size_t, size_t> LineColumn(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') { ++line; column = 1; }
    else ++column;
  }
  return {line, column};
}

// Decides only whether a missing file is passed over silently or logged; loading goes on either
// way.
enum class Need { Required, Optional };

// Applies `text`; problems go to `problems` when given, else to the log.
bool Apply(Settings& settings, std::string_view text, std::string_view source, std::vector<SettingsProblem>* problems) {
  // Reports under an empty path, meaning the document itself, and returns false so that callers
  // can return its result directly.
  auto whole = [&](const std::string& reason) {
    if (problems) problems->push_back({"", reason});
    else Log::Error("settings: " + std::string(source) + ": " + reason + "; keeping the earlier settings");
    return false;
  };
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    // The library's own message quotes the text it read, which may be a secret: report the place only.
    const auto [line, column] = LineColumn(text, e.byte > 0 ? e.byte - 1 : 0);
    return whole("malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column));
  } catch (const json::exception&) {
    // A number too large for any type, the one other way parsing fails.
    return whole("malformed JSON (a number out of range)");
  }
  // An array parses too, and items() would then pass its indices on as keys.
  if (!doc.is_object()) return whole("expected a JSON object");
  Applier{settings, source, problems}.Apply(doc);
  // True even if single keys were refused; those have been reported one by one.
  return true;
}


void ApplyFile(Settings& settings, const std::filesystem::path& file, Need need) {
  if (file.empty()) return;
  std::error_code ec;
  // The error_code form keeps a failed lookup from throwing. An optional file that exists but
  // can't be read is still logged below.
  if (need == Need::Optional && !std::filesystem::exists(file, ec)) return;
  std::string error;
  const std::optional<std::string> text = ReadRegularFile(file, kMaxSettingsFileBytes, error);
  if (!text) {
    Log::Error("settings: cannot read " + file.string() + " (" + error + "); keeping the earlier settings");
    return;
  }
  // The result can be dropped: a malformed file is already logged, and the next layer applies
  // regardless.
  ApplySettingsJson(settings, *text, file.string());
}

}  // namespace

SettingsFiles SettingsFiles::Default(const std::filesystem::path& contentDir, const std::filesystem::path& configDir,
                                     const std::filesystem::path& settingsOption) {
  return {contentDir / "settings.json", configDir / "settings.json", settingsOption};
}

bool ApplySettingsJson(Settings& settings, std::string_view text, std::string_view source) {
  return Apply(settings, text, source, nullptr);
}

std::vector<SettingsProblem> CheckSettingsFile(const std::filesystem::path& file) {
  std::vector<SettingsProblem> problems;
  std::string error;
  const std::optional<std::string> text = ReadRegularFile(file, kMaxSettingsFileBytes, error);
  if (!text) {
    problems.push_back({"", "cannot read: " + error});
    return problems;
  }
  // Takes the values and is thrown away; only the problems found on the way are returned.
  Settings scratch;
  Apply(scratch, *text, file.string(), &problems);
  return problems;
}

Settings LoadSettings(const SettingsFiles& files) {
  Settings settings;
  // The order is the precedence: each call overwrites keys set by the one before.
  ApplyFile(settings, files.shipped, Need::Required);
  ApplyFile(settings, files.user, Need::Optional);
  ApplyFile(settings, files.explicitFile, Need::Required);
  return settings;
}

}  // namespace gyre
