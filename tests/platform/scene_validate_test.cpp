// Validating a whole content tree, as `gyre validate` does.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "fixtures/scene_probe.h"
#include "app/game_registry.h"
#include "platform/content_validate.h"
#include "platform/platform_registry.h"

namespace gyre::test {
namespace {

// The ".." stays in the path as written. Reported file names are compared as strings, so the
// library and FixtureTree::File must start from this same spelling.
const std::filesystem::path kFixture = std::filesystem::path(GYRE_CONTENT_DIR) / "../tests/platform/fixtures/broken_content";

// Only the probe types are registered, which is why the fixture's Spinner counts as unknown. The
// registry is declared before the library built on it and so is destroyed after it.
struct FixtureTree {
  ComponentRegistry registry;
  std::unique_ptr<JsonContentLibrary> library;
  FixtureTree() {
    RegisterProbes(registry);
    library = std::make_unique<JsonContentLibrary>(std::make_unique<DirectoryContentFiles>(kFixture), registry, false);
  }
  std::string File(const char* rel) const { return (kFixture / rel).string(); }
};

TEST(ContentValidation, BrokenTreeNamesEachFilePathAndReason) {
  FixtureTree tree;
  const ValidationReport report = ValidateContent(*tree.library);
  EXPECT_FALSE(report.ok);
  // The scene without a file is still listed, since the report repeats the names from the index.
  EXPECT_EQ(report.scenes, (std::vector<std::string>{"good", "bad", "missing"}));
  EXPECT_EQ(report.templates, 2u);
  // Stops the test on a mismatch, as the four entries are read by index below. They come in the
  // order index, scenes, templates.
  ASSERT_EQ(report.problems.size(), 4u);
  EXPECT_EQ(report.problems[0], (ContentProblem{tree.File("index.json"), "/scenes/2",
                                                 "scene missing has no file " + tree.File("scenes/missing.json")}));
  EXPECT_EQ(report.problems[1],
            (ContentProblem{tree.File("scenes/bad.json"), "/objects/0/components/0/type", "unknown component type Spinner"}));
  EXPECT_EQ(report.problems[2], (ContentProblem{tree.File("scenes/bad.json"), "/objects/1/components/0/fields/target",
                                                 "dangling reference: no object A/Missing in this file"}));
  EXPECT_EQ(report.problems[3].file, tree.File("prefabs/Broken.json"));
  // Tests the prefix alone, leaving the parser's own text after the position open.
  EXPECT_EQ(report.problems[3].reason.rfind("malformed JSON at line 4, column 1: ", 0), 0u) << report.problems[3].reason;
}

TEST(ContentValidation, JsonReportHasExactlyTheDocumentedShape) {
  FixtureTree tree;
  const auto doc = nlohmann::json::parse(ValidationReportJson(ValidateContent(*tree.library)));
  std::vector<std::string> keys;
  for (auto& [k, _] : doc.items()) keys.push_back(k);
  // Comparing the complete key list makes an added key fail as well as a missing one.
  EXPECT_EQ(keys, (std::vector<std::string>{"ok", "problems", "scenes", "templates"}));  // json sorts keys
  EXPECT_EQ(doc["ok"], false);
  EXPECT_EQ(doc["scenes"], nlohmann::json({"good", "bad", "missing"}));
  EXPECT_EQ(doc["templates"], 2);
  ASSERT_EQ(doc["problems"].size(), 4u);
  for (auto& p : doc["problems"]) {
    // Three members, all named on the next line, so a problem can't gain a key unnoticed.
    EXPECT_EQ(p.size(), 3u);
    EXPECT_TRUE(p["file"].is_string() && p["path"].is_string() && p["reason"].is_string());
  }
}

TEST(ContentValidation, TextReportListsProblemsAndSummary) {
  FixtureTree tree;
  const std::string text = ValidationReportText(ValidateContent(*tree.library));
  // The newline belongs to the searched text, so the line has to end right after the reason.
  EXPECT_NE(text.find(tree.File("scenes/bad.json") + " /objects/0/components/0/type: unknown component type Spinner\n"),
            std::string::npos);
  EXPECT_NE(text.find("problems: 4; 3 scenes, 2 templates\n"), std::string::npos) << text;
}

// Uses the registries of the platform and the game in place of the probes, so content that names a
// component or field the code no longer has fails here.
TEST(ContentValidation, ShippedContentIsClean) {
  ComponentRegistry registry;
  RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
  JsonContentLibrary library(std::make_unique<DirectoryContentFiles>(GYRE_CONTENT_DIR), registry, false);
  const ValidationReport report = ValidateContent(library);
  EXPECT_TRUE(report.ok) << ValidationReportText(report);
  // An index that lists nothing could pass the check above without a scene being looked at.
  EXPECT_FALSE(report.scenes.empty());
}

}  // namespace
}  // namespace gyre::test
