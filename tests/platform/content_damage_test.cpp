// Damaged content as a careless edit or an unlucky disk leaves it: every case is a reported
// problem naming file, path and reason, never an exception or a value the physics cannot take.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/game_registry.h"
#include "platform/content_validate.h"
#include "platform/file_read.h"
#include "platform/json_content.h"
#include "platform/platform_registry.h"

namespace gyre {
namespace {

namespace fs = std::filesystem;

struct PhysicsContent {
  // Open to the tests, so that one of them can add the game's components before asking for
  // problems.
  ComponentRegistry registry;
  PhysicsContent() { RegisterPlatformComponents(registry); }

  // Serves the text as the one scene of a library held in memory and returns what was reported.
  // Each call builds a new library, so problems do not carry over from one case to the next.
  std::vector<ContentProblem> ProblemsOf(const std::string& scene) {
    JsonContentLibrary library(std::make_unique<MemoryContentFiles>(std::map<std::string, std::string>{
                                   {"index.json", R"({"scenes": ["s"]})"}, {"scenes/s.json", scene}}),
                               registry, /*logProblems=*/false);
    // The scene itself is not used; it is asked for so that whatever is wrong in it gets recorded.
    library.Scene("s");
    return library.Problems();
  }
};

// Pastes the fields in as raw JSON text, so a case can hold numbers or shapes that no typed value
// would allow. The component is the first one of the first object, which fixes the path of any
// problem in it.
std::string WithComponent(const std::string& type, const std::string& fields) {
  return R"({"objects": [{"name": "A", "components": [{"type": ")" + type + R"(", "fields": {)" + fields + "}}]}]}";
}

TEST(ContentDamage, PhysicsValuesBeyondWhatTheEngineTakesAreProblems) {
  struct Case {
    std::string scene;
    std::string path;
    std::string reason;
  };
  const std::string field = "/objects/0/components/0/fields/";
  // The magnitudes differ on purpose. A value such as 1e38 still fits a float and fails on the
  // allowed range, while 1e300 is a valid double that no float can hold. For points the reason
  // also names the element, and for positions the path ends in the index of the coordinate.
  const std::vector<Case> cases = {
      {WithComponent("Rigidbody2D", R"("linearDrag": -1)"), field + "linearDrag", "out of range: -1 is not within 0 to"},
      {WithComponent("Rigidbody2D", R"("angularDrag": -0.5)"), field + "angularDrag", "out of range"},
      {WithComponent("Rigidbody2D", R"("gravityScale": 1e38)"), field + "gravityScale", "out of range"},
      {WithComponent("Rigidbody2D", R"("mass": 1e300)"), field + "mass", "number out of range"},
      {WithComponent("Rigidbody2D", R"("velocity": [1e30, 0])"), field + "velocity", "out of range"},
      {WithComponent("CircleCollider2D", R"("radius": 1e20)"), field + "radius", "out of range"},
      {WithComponent("CircleCollider2D", R"("offset": [0, 1e300])"), field + "offset", "not finite"},
      {WithComponent("BoxCollider2D", R"("size": [1e9, 1])"), field + "size", "out of range"},
      {WithComponent("PolygonCollider2D", R"("points": [[0, 0], [1e7, 0], [0, 1]])"), field + "points",
       "element 1: out of range"},
      {WithComponent("BoxCollider2D", R"("sharedMaterial": {"friction": 1e300, "bounciness": 0})"),
       field + "sharedMaterial", "friction out of range"},
      {R"({"objects": [{"position": [1e300, 0]}]})", "/objects/0/position/0", "out of range"},
      {R"({"objects": [{"position": [0, 0, 3e38]}]})", "/objects/0/position/2", "out of range"},
      {R"({"objects": [{"scale": 1e20}]})", "/objects/0/scale", "out of range"},
      {R"({"objects": [{"rotation": -1e39}]})", "/objects/0/rotation", "out of range"},
  };
  PhysicsContent content;
  for (const Case& c : cases) {
    const auto problems = content.ProblemsOf(c.scene);
    // Exactly one: a bad value must not be reported twice or draw further problems after it.
    ASSERT_EQ(problems.size(), 1u) << c.scene;
    EXPECT_EQ(problems[0].file, "scenes/s.json");
    EXPECT_EQ(problems[0].path, c.path) << c.scene;
    // Matched as a substring, so the table can give just the telling part of a reason.
    EXPECT_NE(problems[0].reason.find(c.reason), std::string::npos) << problems[0].reason;
  }
  // The edges of each range are values, not problems.
  EXPECT_TRUE(content
                  .ProblemsOf(R"({"objects": [{"position": [1e6, -1e6], "scale": 1e4, "components": [
                      {"type": "Rigidbody2D", "fields": {"linearDrag": 0, "gravityScale": -1000, "mass": 0}},
                      {"type": "CircleCollider2D", "fields": {"radius": 10000}}]}]})")
                  .empty());
}

TEST(ContentDamage, TheBallsPhysicsValuesAreCheckedToo) {
  PhysicsContent content;
  // Added to the same registry that ProblemsOf hands to each library, so the Player type is known
  // along with the platform's own.
  RegisterGameComponents(content.registry);
  for (const char* fields : {R"("force": 1e38)", R"("fullBounciness": 2)", R"("minFriction": -1)"}) {
    const auto problems = content.ProblemsOf(WithComponent("Player", fields));
    ASSERT_EQ(problems.size(), 1u) << fields;
    EXPECT_NE(problems[0].reason.find("out of range"), std::string::npos) << problems[0].reason;
  }
}

TEST(ContentDamage, EveryParseErrorIsAProblemAndTheJsonReportStaysUtf8) {
  struct Case {
    std::string scene;
    std::string reason;
  };
  // These fail in the parser, before any field is looked at. 1e400 is too large even for a double;
  // the next two contain bytes that are not valid UTF-8; the last has a zero byte inside a string,
  // and its length of 15 is given so that the text does not end there.
  const std::vector<Case> cases = {
      {R"({"objects": [{"rotation": 1e400}]})", "malformed JSON: number overflow"},
      {"{\"name\": \"caf\xe9\"}", "malformed JSON at line 1"},
      {"{\"objects\": [{\"name\": \"\xff\xfe\"}]}", "malformed JSON at line 1"},
      {std::string("{\"name\": \"a\0b\"}", 15), "malformed JSON at line 1"},
  };
  PhysicsContent content;
  for (const Case& c : cases) {
    std::vector<ContentProblem> problems;
    // The parser's exception must have become a problem by the time this returns.
    ASSERT_NO_THROW(problems = content.ProblemsOf(c.scene));
    ASSERT_EQ(problems.size(), 1u);
    // rfind from position 0 is a test for how the text starts; what the parser adds after that is
    // left open.
    EXPECT_EQ(problems[0].reason.rfind(c.reason, 0), 0u) << problems[0].reason;
    ValidationReport report;
    report.problems = problems;
    // The report parses back: any bytes quoted from the file were replaced, not passed on.
    nlohmann::json doc;
    EXPECT_NO_THROW(doc = nlohmann::json::parse(ValidationReportJson(report)));
  }
  // Here the index itself is damaged, and the problem is there straight after construction, with
  // no scene asked for.
  JsonContentLibrary index(std::make_unique<MemoryContentFiles>(std::map<std::string, std::string>{
                               {"index.json", R"({"scenes": [1e400]})"}}),
                           content.registry, false);
  ASSERT_EQ(index.Problems().size(), 1u);
  EXPECT_EQ(index.Problems()[0].reason, "malformed JSON: a number out of range");
}

// A real folder on disk, for damage that files in memory cannot show: links, pipes, sizes and odd
// names.
struct ContentFolder : ::testing::Test {
  fs::path root;
  void SetUp() override {
    // mkdtemp replaces the X's in place, so it needs a writable string, and root is taken from
    // that string afterwards.
    std::string tmpl = (fs::temp_directory_path() / "gyre-content-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "prefabs");
    // The smallest content with nothing wrong in it, so the problems a test counts come from the
    // damage it adds.
    std::ofstream(root / "index.json") << R"({"scenes": ["s"]})";
    std::ofstream(root / "scenes/s.json") << R"({"objects": [{"name": "A"}]})";
  }
  void TearDown() override { fs::remove_all(root); }
  // Builds a new library on each call, so it sees what the test has done to the folder since
  // SetUp. The registry is declared first because the library is given it and must not outlive it.
  ValidationReport Validate() {
    ComponentRegistry registry;
    RegisterPlatformComponents(registry);
    JsonContentLibrary library(std::make_unique<DirectoryContentFiles>(root), registry, false);
    return ValidateContent(library);
  }
};

TEST_F(ContentFolder, ASceneLinkedFromOutsideIsRefused) {
  // Appending to the whole path makes a neighbour of the folder, not a file in it. TearDown does
  // not reach it, so the test removes it at the end.
  const fs::path outside = root.string() + "-outside.json";
  std::ofstream(outside) << R"({"objects": []})";
  fs::remove(root / "scenes/s.json");
  // The target is a valid scene, which leaves its place outside the folder as the one reason to
  // refuse it.
  fs::create_symlink(outside, root / "scenes/s.json");
  const ValidationReport report = Validate();
  ASSERT_EQ(report.problems.size(), 1u) << ValidationReportText(report);
  EXPECT_EQ(report.problems[0].file, (root / "scenes/s.json").string());
  EXPECT_EQ(report.problems[0].reason.rfind("refused: outside the content folder", 0), 0u) << report.problems[0].reason;
  fs::remove(outside);
}

TEST_F(ContentFolder, SpecialAndHugeFilesAreReportedNotRead) {
  // mkfifo fails on a path that exists, so the regular index has to go first.
  fs::remove(root / "index.json");
  ASSERT_EQ(mkfifo((root / "index.json").c_str(), 0600), 0);  // would block a plain read for ever
  {
    std::ofstream big(root / "prefabs/Big.json", std::ios::binary);
    // Valid JSON followed by blanks: only the size can be at fault. The block closes the stream,
    // so the whole file is on disk before validation.
    big << "{\"objects\": []}" << std::string(kMaxContentFileBytes + 1, ' ');
  }
  const ValidationReport report = Validate();
  // Two problems show that an unreadable index does not keep the prefabs from being checked; the
  // index comes first.
  ASSERT_EQ(report.problems.size(), 2u) << ValidationReportText(report);
  EXPECT_EQ(report.problems[0].reason, "cannot read the content index: not a regular file");
  EXPECT_EQ(report.problems[1].file, (root / "prefabs/Big.json").string());
  EXPECT_EQ(report.problems[1].reason.rfind("cannot read file: too large", 0), 0u) << report.problems[1].reason;
}

TEST_F(ContentFolder, AFileNameThatIsNotUtf8KeepsTheJsonReportValid) {
  // The lone brace is malformed JSON, so a problem is reported and the file's name, with its stray
  // byte, has to go into the report.
  std::ofstream(root / "prefabs/Bad\xff.json") << "{";
  const ValidationReport report = Validate();
  ASSERT_EQ(report.problems.size(), 1u) << ValidationReportText(report);
  nlohmann::json doc;
  // The parser rejects invalid UTF-8, so this succeeds only if the byte was replaced when the
  // report was written.
  ASSERT_NO_THROW(doc = nlohmann::json::parse(ValidationReportJson(report)));
  EXPECT_EQ(doc["problems"][0]["file"].get<std::string>().find('\xff'), std::string::npos);
}

}  // namespace
}  // namespace gyre
