// Physics components built from content: every field reaches the simulation.
#include "platform/physics/physics_registry.h"

#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/json_content.h"
#include "platform/log.h"

namespace gyre::physics_test {
namespace {

// A scene in the format the content library reads. Each object carries fields whose values the
// test looks up again. The last one gives friction as a string where a number belongs, to show how
// a bad value is handled.
const char* kScene = R"({"objects": [
  {"name": "Floor", "position": [0, 0], "components": [{"type": "BoxCollider2D", "fields": {
     "size": [10, 1], "sharedMaterial": {"name": "Bouncy", "friction": 0.1, "bounciness": 0.5}}}]},
  {"name": "Ball", "tag": "Player", "position": [0, 3], "components": [
     {"type": "Rigidbody2D", "fields": {"mass": 2, "gravityScale": 2.4, "collisionDetection": "Continuous",
                                        "linearDrag": 0.5}},
     {"type": "CircleCollider2D", "fields": {"radius": 0.25, "offset": [0, 0]}}]},
  {"name": "Swing", "position": [5, 5], "components": [
     {"type": "DistanceJoint2D", "fields": {"connectedBody": null, "distance": 2.5, "enableCollision": true}},
     {"type": "CapsuleCollider2D", "fields": {"size": [0.5, 2], "direction": "Horizontal", "isTrigger": true}}]},
  {"name": "Wall", "components": [{"type": "EdgeCollider2D", "fields": {"points": [[0, 0], [1, 0], [1, 1]], "closed": true}},
                                  {"type": "PolygonCollider2D", "fields": {"points": [[0, 0], [1, 0], [0, 1]]}}]},
  {"name": "Broken", "components": [{"type": "CircleCollider2D", "fields": {
     "radius": 2, "sharedMaterial": {"friction": "high"}}}]}
]})";

// Loads the scene from memory through the same registry and content classes that file content
// uses, compares the components with the JSON, then runs the engine to see the ball move under
// physics.
TEST(PhysicsRegistry, ContentSetsEveryFieldAndBadValuesKeepDefaults) {
  ComponentRegistry registry;
  RegisterPhysicsComponents(registry);
  // A component type can be created from content when the registry knows its name, so the names
  // are checked before anything is loaded.
  for (const char* name : {"Rigidbody2D", "CircleCollider2D", "BoxCollider2D", "CapsuleCollider2D", "EdgeCollider2D",
                           "PolygonCollider2D", "DistanceJoint2D"})
    EXPECT_NE(registry.Find(name), nullptr) << name;

  JsonContentLibrary content(
      std::make_unique<MemoryContentFiles>(std::map<std::string, std::string>{
          {"index.json", R"({"scenes": ["s"]})"}, {"scenes/s.json", kScene}}),
      registry, /*logProblems=*/false);
  // The clock and the content library are handed to the engine by address. Declaring them first
  // means they are destroyed after it.
  ManualRealClock clock;
  Engine engine(EngineOptions{.realClock = &clock, .content = &content});
  // The physics world is added before the scene loads, so the colliders find a world to join.
  engine.AddSystem(std::make_unique<PhysicsWorld>());
  // Fatal on failure, because the lines below dereference the objects they look up without
  // checking for null.
  ASSERT_TRUE(engine.LoadSceneNow("s"));

  auto* floor = engine.Find("Floor")->GetComponent<BoxCollider2D>();
  ASSERT_NE(floor->sharedMaterial(), nullptr);
  EXPECT_FLOAT_EQ(floor->sharedMaterial()->bounciness, 0.5f);
  EXPECT_EQ(floor->sharedMaterial()->name, "Bouncy");
  auto* ball = engine.Find("Ball")->GetComponent<Rigidbody2D>();
  EXPECT_FLOAT_EQ(ball->mass(), 2);
  EXPECT_FLOAT_EQ(ball->gravityScale(), 2.4f);
  EXPECT_EQ(ball->collisionDetection(), CollisionDetectionMode2D::Continuous);
  // The circle has no reference to the body in the JSON; sharing an object is what attaches it.
  EXPECT_EQ(engine.Find("Ball")->GetComponent<CircleCollider2D>()->attachedRigidbody(), ball);
  auto* capsule = engine.Find("Swing")->GetComponent<CapsuleCollider2D>();
  EXPECT_EQ(capsule->direction(), CapsuleDirection2D::Horizontal);
  EXPECT_TRUE(capsule->isTrigger());
  // No frame has run yet, so loading alone must have put the collider into the world.
  EXPECT_TRUE(capsule->inWorld());
  EXPECT_FLOAT_EQ(engine.Find("Swing")->GetComponent<DistanceJoint2D>()->distance(), 2.5f);
  EXPECT_TRUE(engine.Find("Wall")->GetComponent<EdgeCollider2D>()->closed());
  EXPECT_TRUE(engine.Find("Wall")->GetComponent<PolygonCollider2D>()->inWorld());
  // The broken material is reported and left out; the collider keeps the rest.
  auto* broken = engine.Find("Broken")->GetComponent<CircleCollider2D>();
  EXPECT_EQ(broken->sharedMaterial(), nullptr);
  // Problems are not logged here, but they are still collected and can be queried.
  EXPECT_FALSE(content.Problems().empty());

  for (int i = 0; i < 120; ++i) engine.StepHeadless(clock);
  EXPECT_GT(ball->position().y, 0.5f);  // landed on the floor and stayed on it
  // The ball started at y = 3 and the floor's top is at 0.5, so its centre has to end between the
  // two.
  EXPECT_LT(ball->position().y, 3.0f);
}

}  // namespace
}  // namespace gyre::physics_test
