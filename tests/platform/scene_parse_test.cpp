// Reading scene files: each kind of broken content gives one problem naming file, path and reason.
#include <gtest/gtest.h>

#include "fixtures/scene_probe.h"
#include "platform/log.h"

namespace gyre::test {
namespace {

// Loads one scene as scenes/s.json, listed in a small index, and returns the problems found. The
// index and scene are written into extra last, so they replace entries of the same name there. The
// library dies on return, and the caller gets its own copy of the list.
std::vector<ContentProblem> ProblemsOf(const std::string& scene, std::map<std::string, std::string> extra = {}) {
  extra["index.json"] = R"({"scenes": ["s"]})";
  extra["scenes/s.json"] = scene;
  ProbeContent content(std::move(extra), /*logProblems=*/false);
  // Called for its effect: loading the scene records the problems read on the next line.
  content.library->Scene("s");
  return content.library->Problems();
}

TEST(SceneParse, MalformedJsonNamesLineAndColumn) {
  const auto problems = ProblemsOf("{\"objects\": [\n  {\"name\": \"A\",}\n]}");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].file, "scenes/s.json");
  // Text that doesn't parse has no elements to point at, so the path stays empty.
  EXPECT_EQ(problems[0].path, "");
  // A search from position 0 that must return 0 is a prefix test; the parser's own wording after
  // the colon is left free.
  EXPECT_EQ(problems[0].reason.rfind("malformed JSON at line 2, column 16: ", 0), 0u) << problems[0].reason;
}

// Each scene holds a single fault. A row names the place as a slash-separated path of keys and
// array indexes from 0, together with the complete reason.
TEST(SceneParse, EachBrokenValueGivesItsPathAndReason) {
  struct Case {
    const char* what;
    std::string scene;
    ContentProblem expected;
  };
  const std::string f = "scenes/s.json";
  // Paths point at the narrowest faulty part: the type for an unknown component, the misspelt key
  // itself for an unknown field or object key, and the field for a bad value or reference. The
  // "wrong type" row puts an empty object first, so its path starts with /objects/1 and proves the
  // index is counted.
  const std::vector<Case> cases = {
      {"unknown component", R"({"objects": [{"components": [{"type": "Nope"}]}]})",
       {f, "/objects/0/components/0/type", "unknown component type Nope"}},
      {"unknown field", R"({"objects": [{"components": [{"type": "Probe", "fields": {"cuont": 1}}]}]})",
       {f, "/objects/0/components/0/fields/cuont", "unknown field cuont of component Probe"}},
      {"wrong type", R"({"objects": [{}, {"components": [{"type": "Probe", "fields": {"count": "three"}}]}]})",
       {f, "/objects/1/components/0/fields/count", "field count of component Probe: expected an integer, got a string"}},
      {"fractional integer", R"({"objects": [{"components": [{"type": "Probe", "fields": {"count": 2.5}}]}]})",
       {f, "/objects/0/components/0/fields/count", "field count of component Probe: expected an integer, got 2.5"}},
      {"dangling object reference",
       R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"target": {"ref": "Nobody"}}}]}]})",
       {f, "/objects/0/components/0/fields/target", "dangling reference: no object Nobody in this file"}},
      {"dangling child path",
       R"({"objects": [{"name": "A", "children": [{"name": "B"}], "components": [{"type": "Probe", "fields": {"target": {"ref": "A/C"}}}]}]})",
       {f, "/objects/0/components/0/fields/target", "dangling reference: no object A/C in this file"}},
      {"reference to a missing component",
       R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"partner": {"ref": "B", "component": "Probe"}}}]}, {"name": "B"}]})",
       {f, "/objects/0/components/0/fields/partner", "dangling reference: object B has no component Probe"}},
      {"reference to a component of another type",
       R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"partner": {"ref": "B", "component": "Marker"}}}]}, {"name": "B", "components": [{"type": "Marker"}]}]})",
       {f, "/objects/0/components/0/fields/partner", "reference to B: component Marker does not fit the field"}},
      {"reference naming an unknown type",
       R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"partner": {"ref": "A", "component": "Nope"}}}]}]})",
       {f, "/objects/0/components/0/fields/partner", "field partner of component Probe: unknown component type Nope"}},
      {"unknown template", R"({"objects": [{"template": "Prefabs/Nope"}]})",
       {f, "/objects/0/template", "unknown template Prefabs/Nope"}},
      {"template path that leaves the content folder", R"({"objects": [{"template": "Prefabs/../index"}]})",
       {f, "/objects/0/template", "unknown template Prefabs/../index"}},
      {"unknown enum name", R"({"objects": [{"components": [{"type": "Probe", "fields": {"heading": "NORTH"}}]}]})",
       {f, "/objects/0/components/0/fields/heading",
        "field heading of component Probe: unknown value \"NORTH\" (expected one of: UP, DOWN, LEFT, RIGHT)"}},
      {"unbindable method",
       R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"onGo": [{"ref": "A", "component": "Probe", "method": "Stop"}]}}]}]})",
       {f, "/objects/0/components/0/fields/onGo", "field onGo of component Probe: call 0: component Probe has no method Stop"}},
      {"misspelt object key", R"({"objects": [{"posiiton": [1, 2]}]})",
       {f, "/objects/0/posiiton", "unknown key \"posiiton\" in object"}},
      {"bad position", R"({"objects": [{"position": [1]}]})", {f, "/objects/0/position", "expected [x, y] or [x, y, z]"}},
      {"override of a component the template lacks",
       R"({"objects": [{"template": "Prefabs/Plain", "set": {"Probe": {"count": 1}}}]})",
       {f, "/objects/0/set/Probe", "template Prefabs/Plain has no component Probe on its root"}},
  };
  for (const Case& c : cases) {
    // Plain is supplied for the last row, which needs a template that exists but whose root has no
    // components; the other rows ignore it.
    const auto problems = ProblemsOf(c.scene, {{"prefabs/Plain.json", R"({"objects": [{"name": "Plain"}]})"}});
    // Comparing the whole list also fails when one fault sets off a second, follow-on problem.
    EXPECT_EQ(problems, std::vector<ContentProblem>{c.expected}) << c.what;
  }
}

TEST(SceneParse, DeepHierarchiesAreCut) {
  std::string scene = R"({"objects": [)";
  // Opens 200 objects, each inside the children of the one before, and the next loop closes them
  // in step. The text is valid JSON, so the nesting depth is the one thing wrong with it.
  for (int i = 0; i < 200; ++i) scene += R"({"children": [)";
  for (int i = 0; i < 200; ++i) scene += "]}";
  scene += "]}";
  const auto problems = ProblemsOf(scene);
  // The cut is reported once for the scene, not again for the levels below the limit of 64.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].reason, "objects nested deeper than 64 levels");
}

TEST(SceneParse, CleanSceneHasNoProblems) {
  // Sets the optional object keys together, so one that the reader stopped knowing would show up
  // as a problem. The partner of A names the child B, which stands later in the text, so
  // references forward in the file have to resolve.
  const auto problems = ProblemsOf(R"({"name": "s", "objects": [
      {"name": "A", "tag": "Player", "layer": 3, "active": false, "position": [1, 2, -1], "rotation": 90, "scale": 2,
       "components": [{"type": "Probe", "enabled": false, "fields": {"partner": {"ref": "A/B", "component": "Probe"}}}],
       "children": [{"name": "B", "components": [{"type": "Probe"}]}]}]})");
  // The message is evaluated only when the expectation fails, and then the list has a first
  // element to read.
  EXPECT_TRUE(problems.empty()) << problems[0].path << ": " << problems[0].reason;
}

// No scene is loaded here: checking the index alone has to produce these problems, in the order of
// its entries.
TEST(SceneParse, IndexProblemsNameTheIndex) {
  ProbeContent content({{"index.json", R"({"scenes": ["a", "a", "gone", "../x"]})"}, {"scenes/a.json", R"({"objects": []})"}},
                       /*logProblems=*/false);
  EXPECT_EQ(content.library->Problems(), (std::vector<ContentProblem>{
                                             {"index.json", "/scenes/1", "scene a is listed twice"},
                                             {"index.json", "/scenes/2", "scene gone has no file scenes/gone.json"},
                                             {"index.json", "/scenes/3", "expected a scene name"},
                                         }));
  // The repeated "a" is kept once and "../x" is dropped, but "gone" stays in the list although it
  // has no file. Code that takes a name from SceneNames must therefore still ask HasScene.
  EXPECT_EQ(content.library->SceneNames(), (std::vector<std::string>{"a", "gone"}));
  EXPECT_TRUE(content.library->HasScene("a"));
  EXPECT_FALSE(content.library->HasScene("gone"));
}

TEST(SceneParse, TemplateMustHoldOneObjectAndMayNotNestItself) {
  ProbeContent content({{"index.json", R"({"scenes": []})"},
                        {"prefabs/Two.json", R"({"objects": [{}, {}]})"},
                        {"prefabs/A.json", R"({"objects": [{"template": "Prefabs/B"}]})"},
                        {"prefabs/B.json", R"({"objects": [{"template": "Prefabs/A"}]})"}},
                       /*logProblems=*/false);
  // The problems are expected in the order of these two calls. Loading A leads to B, which asks
  // for A again while A is still being loaded, so the loop is reported in B.json, where it closes.
  content.library->Template("Prefabs/Two");
  content.library->Template("Prefabs/A");
  EXPECT_EQ(content.library->Problems(), (std::vector<ContentProblem>{
                                             {"prefabs/Two.json", "/objects", "a template holds exactly one object, found 2"},
                                             {"prefabs/B.json", "/objects/0/template", "template Prefabs/A nests itself"},
                                         }));
}

TEST(SceneParse, ProblemsAreLoggedAsErrorsWhenLoading) {
  // Opened before the content is built, so lines logged during construction are caught as well.
  LogCapture log;
  // logProblems is left at its default here, where the other tests in this group turn it off, and
  // the default must log.
  ProbeContent content({{"index.json", R"({"scenes": ["s"]})"},
                        {"scenes/s.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})"}});
  content.library->Scene("s");
  EXPECT_TRUE(log.Has(LogLevel::Error, "Content problem in scenes/s.json at /objects/0/components/0/type: unknown component type Nope"));
}

// A template path maps to a file by turning the leading Prefabs/ into prefabs/ and adding .json,
// so "Prefabs/UI/Panel" gives "prefabs/UI/Panel.json". An empty name or segment, a segment
// starting with a dot, a backslash, or another root gives no file at all.
TEST(TemplatePaths, OnlyPlainPrefabPathsMapToFiles) {
  struct Case {
    const char* path;
    std::optional<std::string> file;
  };
  const std::vector<Case> cases = {
      {"Prefabs/Ball", "prefabs/Ball.json"},      {"Prefabs/UI/Panel", "prefabs/UI/Panel.json"},
      {"Prefabs/", std::nullopt},                 {"Prefabs/../secret", std::nullopt},
      {"Prefabs/UI//Panel", std::nullopt},        {"Prefabs/.hidden", std::nullopt},
      {"Prefabs/a\\b", std::nullopt},             {"Textures/Ball", std::nullopt},
      {"/etc/passwd", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TemplateFileFor(c.path), c.file) << c.path;
}

}  // namespace
}  // namespace gyre::test
