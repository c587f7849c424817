/*
 * Checks how settings are merged from up to three JSON files, where the user file overrides the
 * shipped one and an explicitly named file overrides both. The fixture gives each test its own
 * temporary folder holding a shipped file; a test adds or removes layers, calls LoadSettings and
 * compares both the merged result and the captured log. The rule throughout is that a bad file or
 * value is reported and leaves what the earlier layers set. The last test reads the real shipped
 * file and holds it against the input defaults in code.
 */
#include "platform/settings_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/input/input_map.h"
#include "platform/log.h"

namespace gyre {
namespace {

namespace fs = std::filesystem;

// The base layer. Its values differ from those the tests put in later layers, so a result shows
// which layer it came from. analyticsEnabled is left out, so where a test finds it true, that
// comes from the default in Settings.
constexpr const char* kShipped = R"({
  "encryptionKey": "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
  "analyticsEndpoint": "https://a.example",
  "analyticsKey": "shipped-key",
  "remoteConfigUrl": "https://c.example",
  "webPages": {"studio": "https://s.example", "privacy": "https://p.example"},
  "input": {"Fire1": ["key:Space"], "Cancel": ["key:Escape"]}
})";

struct SettingsLoaderTest : ::testing::Test {
  fs::path dir;
  SettingsFiles files;

  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so the template has to be a writable
    // string, and the same string then holds the real folder name.
    std::string tmpl = (fs::temp_directory_path() / "gyre-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    // Writing a file doesn't create its folder, so both folders must exist before the first Write.
    fs::create_directories(dir / "content");
    fs::create_directories(dir / "config");
    files = SettingsFiles::Default(dir / "content", dir / "config");
    // The user file is not written, so a test starts with the shipped layer alone until it adds
    // another.
    Write(files.shipped, kShipped);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Replaces earlier content, which lets the table tests reuse one path for each row. The stream
  // is a temporary, so the file is flushed and closed before the caller goes on to load it.
  static void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  size_t Errors(const LogCapture& log) const {
    size_t n = 0;
    // The comparison adds 1 for an error line and 0 for others, so warnings don't count.
    for (const LogLine& l : log.Lines()) n += l.level == LogLevel::Error;
    return n;
  }
};

TEST_F(SettingsLoaderTest, LaterLayersOverrideTheKeysTheyHold) {
  Write(files.user, R"({"analyticsKey": "user-key", "webPages": {"privacy": "https://user.example/p"},
                       "input": {"Fire1": ["key:Return", "pad:a"]}})");
  files.explicitFile = dir / "mine.json";
  Write(files.explicitFile, R"({"analyticsKey": "cli-key", "remoteConfigUrl": "https://cli.example",
                               "webPages": {"social": "https://social.example"}, "analyticsEnabled": false})");
  LogCapture log;
  const Settings s = LoadSettings(files);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(s.encryptionKey, "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
  EXPECT_EQ(s.analyticsEndpoint, "https://a.example");
  EXPECT_EQ(s.analyticsKey, "cli-key");
  EXPECT_FALSE(s.analyticsEnabled);
  EXPECT_EQ(s.remoteConfigUrl, "https://cli.example");
  // Pages merge key by key: studio survives from the shipped file, privacy comes from the user
  // file and social from the explicit one.
  EXPECT_EQ(s.webPages, (std::map<std::string, std::string>{{"privacy", "https://user.example/p"},
                                                            {"social", "https://social.example"},
                                                            {"studio", "https://s.example"}}));
  // A button is replaced as a whole; buttons the layer does not name stay.
  EXPECT_EQ(s.inputButtons.at("Fire1"), (std::vector<std::string>{"key:Return", "pad:a"}));
  EXPECT_EQ(s.inputButtons.at("Cancel"), (std::vector<std::string>{"key:Escape"}));
}

TEST_F(SettingsLoaderTest, MalformedFileIsReportedWithItsPlaceAndChangesNothing) {
  Write(files.user, "{\n  \"analyticsKey\": \"user-secret-value\",\n  \"remoteConfigUrl\": https://x\n}");
  LogCapture log;
  const Settings s = LoadSettings(files);
  EXPECT_TRUE(log.Has(LogLevel::Error, "settings: " + files.user.string() +
                                           ": malformed JSON at line 3, column 22; keeping the earlier settings"));
  // The log gives the place of the fault but not the text around it, because settings files hold
  // keys.
  EXPECT_FALSE(log.Contains("user-secret-value"));
  EXPECT_EQ(s.analyticsKey, "shipped-key");
  EXPECT_EQ(s.remoteConfigUrl, "https://c.example");
}

TEST_F(SettingsLoaderTest, ValuesOfTheWrongKindKeepTheEarlierValueAndNameTheKey) {
  struct Case { const char* json; const char* path; };
  // The path joins nested keys with a dot. A bad entry in a button's list is reported under the
  // button, and the good entry beside it is dropped too: ["key:Return", 3] leaves Fire1 at
  // key:Space.
  const std::vector<Case> cases = {
      {R"({"analyticsKey": 5})", "analyticsKey"},
      {R"({"analyticsEndpoint": null})", "analyticsEndpoint"},
      {R"({"analyticsEnabled": "no"})", "analyticsEnabled"},
      {R"({"encryptionKey": "too-short"})", "encryptionKey"},
      {R"({"encryptionKey": "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=="})", "encryptionKey"},
      {R"({"webPages": ["https://x"]})", "webPages"},
      {R"({"webPages": {"studio": 1}})", "webPages.studio"},
      {R"({"input": {"Fire1": "key:Return"}})", "input.Fire1"},
      {R"({"input": {"Fire1": ["key:Return", 3]}})", "input.Fire1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Write(files.user, c.json);
    // A new capture for each row, so the count of exactly one error covers this load alone.
    LogCapture log;
    const Settings s = LoadSettings(files);
    EXPECT_EQ(Errors(log), 1u);
    EXPECT_TRUE(log.Contains("settings: " + files.user.string() + ": " + c.path + ": "));
    // The rejected key's text must not be repeated in the message.
    EXPECT_FALSE(log.Contains("too-short"));
    EXPECT_EQ(s.analyticsKey, "shipped-key");
    EXPECT_EQ(s.analyticsEndpoint, "https://a.example");
    EXPECT_TRUE(s.analyticsEnabled);
    EXPECT_EQ(s.encryptionKey, "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    EXPECT_EQ(s.webPages.at("studio"), "https://s.example");
    EXPECT_EQ(s.inputButtons.at("Fire1"), std::vector<std::string>{"key:Space"});
  }
}

TEST_F(SettingsLoaderTest, OneBadValueDoesNotStopTheRestOfItsFile) {
  // Three outcomes in one file: the array is refused, the URL after it is still applied, and the
  // unknown key earns just a warning.
  Write(files.user, R"({"analyticsKey": [], "remoteConfigUrl": "https://user.example", "extra": 1})");
  LogCapture log;
  const Settings s = LoadSettings(files);
  EXPECT_EQ(s.remoteConfigUrl, "https://user.example");
  EXPECT_EQ(s.analyticsKey, "shipped-key");
  EXPECT_TRUE(log.Has(LogLevel::Warning, "settings: " + files.user.string() + ": unknown key 'extra' ignored"));
}

TEST_F(SettingsLoaderTest, MissingFiles) {
  struct Case { const char* name; bool dropShipped; bool explicitMissing; size_t errors; bool shippedValues; };
  const std::vector<Case> cases = {
      {"no user file is fine", false, false, 0, true},
      {"a named file that is missing is an error", false, true, 1, true},
      {"no shipped file leaves the defaults", true, false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written again for each row, because a row may delete it and must not affect the next.
    Write(files.shipped, kShipped);
    if (c.dropShipped) fs::remove(files.shipped);
    // An empty path means no file was named, which is no error; a named file that doesn't exist
    // is.
    files.explicitFile = c.explicitMissing ? dir / "absent.json" : fs::path();
    LogCapture log;
    const Settings s = LoadSettings(files);
    EXPECT_EQ(Errors(log), c.errors);
    EXPECT_EQ(log.Contains("settings: cannot read "), c.errors > 0);
    // Without the shipped layer the key keeps its empty default, so loading still returns usable
    // defaults instead of stopping.
    EXPECT_EQ(s.analyticsKey, c.shippedValues ? "shipped-key" : "");
  }
}

TEST_F(SettingsLoaderTest, DocumentsThatAreNoSettingsObjectChangeNothing) {
  LogCapture log;
  Settings s;
  EXPECT_FALSE(ApplySettingsJson(s, "[1, 2]", "inline"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "settings: inline: expected a JSON object; keeping the earlier settings"));
  // 7e328 is correct JSON syntax but exceeds the largest double, about 1.8e308. The message
  // therefore gives the cause instead of a line and column.
  EXPECT_FALSE(ApplySettingsJson(s, R"({"analyticsKey": 7e328})", "huge"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "settings: huge: malformed JSON (a number out of range); keeping the earlier settings"));
  EXPECT_FALSE(ApplySettingsJson(s, "", "empty"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "settings: empty: malformed JSON at line 1, column 1; keeping the earlier settings"));
  // The same Settings went through all three failed calls, so none of them may have written to it.
  EXPECT_TRUE(s.analyticsKey.empty());
}

TEST_F(SettingsLoaderTest, ShippedSettingsLoadCleanly) {
  LogCapture log;
  // The user and explicit paths are left empty, so settings on the machine running the test can't
  // change the result.
  const Settings s = LoadSettings({.shipped = fs::path(GYRE_CONTENT_DIR) / "settings.json", .user = {}, .explicitFile = {}});
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(s.encryptionKey.size(), 32u);
  EXPECT_FALSE(s.analyticsEndpoint.empty());
  EXPECT_FALSE(s.analyticsKey.empty());
  EXPECT_FALSE(s.remoteConfigUrl.empty());
  for (const char* page : {"studio", "community", "social", "privacy"}) EXPECT_TRUE(s.webPages.count(page)) << page;
  for (const char* button : {"Fire1", "Fire2", "Fire3", "Cancel", "JoyB", "JoyX", "JoyStart", "RestartLevel"})
    EXPECT_TRUE(s.inputButtons.count(button) && !s.inputButtons.at(button).empty()) << button;
  // The input names are plain strings in the file, so a misspelt one would load without complaint
  // and is caught by parsing it here.
  for (const auto& [button, inputs] : s.inputButtons)
    for (const std::string& input : inputs) EXPECT_TRUE(ParsePhysicalInput(input)) << button << " " << input;
  // The shipped file spells out the code's defaults (which the README's table names).
  const InputMap shipped = InputMap::FromSettings(s.inputButtons), defaults = InputMap::Defaults();
  // Goes through the button names known to the code, so changing a binding in just one of the two
  // places fails and names the button.
  for (const std::string& button : InputMap::ButtonNames())
    EXPECT_EQ(shipped.InputsOf(button), defaults.InputsOf(button)) << button;
}

}  // namespace
}  // namespace gyre
