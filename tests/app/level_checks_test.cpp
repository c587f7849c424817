/*
 * Feeds the level scene check a tiny content library built in memory and looks at the problems and
 * points it returns. Check writes an index and one scene around the objects a test passes in,
 * registers the components and runs CheckLevelScenes over the result. The problems come back as
 * the return value, the strawberry counts through the points argument. One test expects a broken
 * scene to be reported with its file and object, the other expects a sound scene to be counted.
 */
#include "app/level_checks.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/app_context.h"
#include "platform/json_content.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "support/test_key.h"

namespace gyre {
namespace {

// The scene of level 52 from inline content: a game manager, a ball, a last loop, and `extra`.
std::vector<ContentProblem> Check(const std::string& extra, std::vector<LevelPoints>* points) {
  ComponentRegistry registry;
  RegisterAllComponents(registry);
  // The extra text is spliced into the objects array straight after the last loop, so a non-empty
  // one has to begin with a comma or the scene is not valid JSON.
  const std::string scene = R"({"name": "cannon0", "objects": [
    {"name": "GameManager", "components": [{"type": "GameManager"}]},
    {"name": "Ball", "tag": "Player", "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}, {"type": "Player"}]},
    {"name": "LastLoop", "components": [{"type": "CircleCollider2D", "fields": {"isTrigger": true}},
                                        {"type": "Loop", "fields": {"isLastLoop": true}}]})" +
                            extra + "]}";
  std::map<std::string, std::string> files = {{"index.json", R"({"scenes": ["cannon0"]})"},
                                              {"scenes/cannon0.json", scene}};
  JsonContentLibrary content(std::make_unique<MemoryContentFiles>(std::move(files)), registry, false);
  Settings settings{.encryptionKey = testing::kTestKey};
  LogCapture log;
  return CheckLevelScenes(settings, content, points);
}

TEST(LevelChecks, AMoverActivatorWithoutALoopIsAContentProblemNotACrash) {
  std::vector<LevelPoints> points;
  // The mover refers to "Plain", which has no components, and carries no Loop itself, so the
  // activator finds no loop on either object.
  const auto problems = Check(R"(, {"name": "Plain"},
    {"name": "Mover", "components": [{"type": "ObjectMover", "fields": {"obj": {"ref": "Plain"}}},
                                     {"type": "ObjectMoverAtivator"}]})",
                              &points);
  // Exactly one problem also shows that the manager, the ball and the last loop raise none of
  // their own; a change to that base scene can break this count.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].file.find("scenes/cannon0.json"), std::string::npos);
  EXPECT_NE(problems[0].reason.find("Mover não possui um LOOP object"), std::string::npos);
  EXPECT_NE(problems[0].reason.find("\"Mover\""), std::string::npos);
}

TEST(LevelChecks, CountsTheStrawberriesOfEachLevelScene) {
  std::vector<LevelPoints> points;
  const auto problems = Check(R"(, {"name": "Morango", "components": [
    {"type": "CircleCollider2D", "fields": {"isTrigger": true}}, {"type": "Morango"}]})",
                              &points);
  EXPECT_TRUE(problems.empty());
  // The index names a single scene, so one entry comes back, and its level number 52 is found from
  // the scene name "cannon0".
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].level, 52);
  EXPECT_EQ(points[0].scene, "cannon0");
  EXPECT_EQ(points[0].points, 1);
}

}  // namespace
}  // namespace gyre
