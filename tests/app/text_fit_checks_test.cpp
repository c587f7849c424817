/*
 * Builds small scenes as JSON text and checks that texts which do not fit their box, or whose id
 * is unknown, are reported. Scene writes a canvas with one label, Check loads it as the only scene
 * of an in-memory library and returns what CheckSceneTexts finds, and the table pairs scenes with
 * the expected outcome. The last test runs the same check over the real content folder.
 */
#include "app/text_fit_checks.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/app_context.h"
#include "platform/json_content.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "support/test_key.h"

namespace gyre {
namespace {

// A canvas with one bound text in a box of `w` × `h` canvas units.
std::string Scene(const std::string& id, int w, int h, bool autoSize = false) {
  return std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"},
      {"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}}],
    "children": [{"name": "Label", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [)") +
         std::to_string(w) + ", " + std::to_string(h) + R"(]}},
      {"type": "Text", "fields": {"fontSize": 28, "enableAutoSizing": )" + (autoSize ? "true" : "false") +
         R"(, "fontSizeMin": 18, "fontSizeMax": 28}},
      {"type": "StringLoader", "fields": {"stringId": ")" + id + R"("}}]}]}]})";
}

std::vector<ContentProblem> Check(const std::string& scene) {
  ComponentRegistry registry;
  RegisterAllComponents(registry);
  // The scene is stored under the name "s", which is where the file name "content/scenes/s.json"
  // expected in the problems comes from.
  JsonContentLibrary library(std::make_unique<MemoryContentFiles>(std::map<std::string, std::string>{
                                 {"index.json", R"({"scenes": ["s"]})"}, {"scenes/s.json", scene}}),
                             registry);
  Settings settings{.encryptionKey = testing::kTestKey};
  return CheckSceneTexts(settings, library);
}

TEST(TextFitChecks, ReportsUnknownIdsAndTextsTooBigForTheirBoxInAnyLanguage) {
  struct Case {
    std::string scene;
    bool problem;
    // Part of the expected reason; it is read just for cases that expect a problem, so the others
    // leave it empty.
    std::string fragment;
  };
  const Case cases[] = {
      {Scene("G_MENU_PLAY", 300, 50), false, ""},
      // Every language's "Yes, delete all progress" is wider than 60 units at size 28.
      {Scene("OPTIONS_DATA_DELETE_POPUP_YES", 60, 40), true, "OPTIONS_DATA_DELETE_POPUP_YES needs"},
      // A placeholder is checked filled: "Level 118" does not fit 70 units wide.
      {Scene("IN_GAME_POPUP_LEVEL", 70, 40), true, "118"},
      // Automatic sizing may shrink a text into its box.
      {Scene("G_MENU_MAIN_MENU", 170, 40, true), false, ""},
      {Scene("G_MENU_ NOPE", 300, 50), true, "\"G_MENU_NOPE\", which the string table does not hold"},
  };
  for (const Case& k : cases) {
    const std::vector<ContentProblem> problems = Check(k.scene);
    EXPECT_EQ(!problems.empty(), k.problem) << k.scene;
    // The expectation above does not stop the test when it fails, so the list may still be empty
    // here, and front() on an empty vector is undefined.
    if (k.problem && !problems.empty()) {
      EXPECT_EQ(problems.front().file, "content/scenes/s.json");
      EXPECT_EQ(problems.front().path, "Canvas/Label");
      EXPECT_NE(problems.front().reason.find(k.fragment), std::string::npos) << problems.front().reason;
    }
  }
}

TEST(TextFitChecks, TheShippedScenesFitInEveryLanguage) {
  ComponentRegistry registry;
  RegisterAllComponents(registry);
  JsonContentLibrary library(std::make_unique<DirectoryContentFiles>(GYRE_CONTENT_DIR), registry);
  Settings settings{.encryptionKey = testing::kTestKey};
  // Each misfit is added as a failure of its own, so one run lists them all with file, object path
  // and reason; an empty list passes.
  for (const ContentProblem& p : CheckSceneTexts(settings, library)) ADD_FAILURE() << p.file << " " << p.path << ": " << p.reason;
}

}  // namespace
}  // namespace gyre
