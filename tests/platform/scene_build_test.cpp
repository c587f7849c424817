// Building objects from scene and template files: references, templates, clones, order, loads.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/scene_probe.h"
#include "platform/log.h"

namespace gyre::test {
namespace {

// The root refers to its own child by a path that starts at the template's root, so each instance
// has to find its own Wall. The count of 2 differs from the 7 a Probe has when nothing is set,
// which shows that the field was read.
const char* kLoopTemplate = R"({"name": "Loop", "objects": [
  {"name": "Loop", "components": [{"type": "Probe", "fields": {"count": 2, "partner": {"ref": "Loop/Wall", "component": "Probe"}}}],
   "children": [{"name": "Wall", "position": [0, 1], "components": [{"type": "Probe", "fields": {"label": "wall"}}]}]}]})";

// An engine on top of content given as a map from file name to text. Member order matters: the
// engine receives pointers to the clock and the content library, so both are declared before it
// and outlive it.
struct World {
  ManualRealClock clock;
  ProbeContent content;
  Engine engine;
  explicit World(std::map<std::string, std::string> files)
      : content(std::move(files)), engine(EngineOptions{.realClock = &clock, .content = content.library.get()}) {
    // The journal is shared by the tests, so entries from an earlier one are dropped here.
    Journal().clear();
  }
  // Gives null both for a missing object and for one without a Probe, so a test that expects a
  // Probe should check before using it.
  Probe* ProbeOf(std::string_view name) {
    GameObject* g = engine.Find(name);
    return g ? g->GetComponent<Probe>() : nullptr;
  }
};

// A project with one scene, "s", and the Loop template, for tests in which only the scene text
// varies.
std::map<std::string, std::string> OneScene(std::string scene) {
  return {{"index.json", R"({"scenes": ["s"]})"}, {"scenes/s.json", std::move(scene)}, {"prefabs/Loop.json", kLoopTemplate}};
}

TEST(SceneBuild, ReferencesResolveAcrossTheFile) {
  World w(OneScene(R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "fields": {
       "target": {"ref": "B/C"}, "partner": {"ref": "B", "component": "Probe"},
       "partners": [{"ref": "A"}, {"ref": "B/C", "component": "Probe"}]}}]},
    {"name": "B", "components": [{"type": "Marker"}, {"type": "Probe"}],
     "children": [{"name": "C", "components": [{"type": "Probe"}]}]}]})"));
  ASSERT_TRUE(w.engine.LoadSceneNow("s"));
  Probe* a = w.ProbeOf("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->typeName(), "Probe");
  GameObject* c = w.engine.Find("C");
  // B and C come after A in the file, so references can be resolved only once the objects exist.
  EXPECT_EQ(a->target.Get(), c);
  EXPECT_EQ(a->partner.Get(), w.ProbeOf("B"));
  ASSERT_EQ(a->partners.size(), 2u);
  // This reference names no component; the field's own type decides that A's Probe is meant.
  EXPECT_EQ(a->partners[0].Get(), a);
  EXPECT_EQ(a->partners[1].Get(), c->GetComponent<Probe>());
}

TEST(SceneBuild, NamedTypesMatchDerivedComponents) {
  World w({{"index.json", R"({"scenes": ["s"]})"},
           {"prefabs/Special.json", R"({"objects": [{"name": "Special", "components": [{"type": "SpecialProbe"}]}]})"},
           {"scenes/s.json", R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "fields": {
       "partner": {"ref": "B", "component": "Probe"},
       "onGo": [{"ref": "B", "component": "Probe", "method": "Go"}]}}]},
    {"name": "B", "components": [{"type": "Marker"}, {"type": "SpecialProbe"}]},
    {"template": "Prefabs/Special", "set": {"Probe": {"label": "set through the base"}}}]})"}});
  ASSERT_TRUE(w.engine.LoadSceneNow("s"));
  // The reason in the message is read only on failure, when there is a first problem to show.
  EXPECT_TRUE(w.content.library->Problems().empty()) << w.content.library->Problems()[0].reason;
  Probe* a = w.ProbeOf("A");
  // B's first component is a Marker, so the match has to go by type and not by position.
  auto* b = w.engine.Find("B")->GetComponent<SpecialProbe>();
  EXPECT_EQ(a->partner.Get(), b);
  a->onGo.Invoke();
  // Both the reference and the event binding name the base type Probe, yet reach the derived
  // component.
  EXPECT_EQ(b->goCalls, 1);
  // The override is keyed by the base type too, although the template holds a SpecialProbe.
  EXPECT_EQ(w.ProbeOf("Special")->label, "set through the base");
}

TEST(SceneBuild, EventListsCallBoundMethods) {
  World w(OneScene(R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "fields": {
       "onGo": [{"ref": "B", "component": "Probe", "method": "Go"}, {"ref": "A", "component": "Probe", "method": "Go"}],
       "onCount": [{"ref": "B", "component": "Probe", "method": "Go"}]}}]},
    {"name": "B", "components": [{"type": "Probe"}]}]})"));
  ASSERT_TRUE(w.engine.LoadSceneNow("s"));
  Probe* a = w.ProbeOf("A");
  Probe* b = w.ProbeOf("B");
  a->onGo.Invoke();
  // Go is also bound to the event that carries a number; the 3 does not stop the call.
  a->onCount.Invoke(3);
  EXPECT_EQ(a->goCalls, 1);
  // One call from each of A's two events.
  EXPECT_EQ(b->goCalls, 2);
  // A destroyed target is skipped.
  w.engine.Destroy(w.engine.Find("B"));
  // The step lets the destruction take effect before the event is raised again.
  w.engine.StepHeadless(w.clock);
  a->onGo.Invoke();
  // B stands before A in the list, so a dead entry is passed over without ending the round.
  EXPECT_EQ(a->goCalls, 2);
}

TEST(SceneBuild, NestedTemplatesTakeOverridesAndKeepTheirOwnReferences) {
  World w(OneScene(R"({"objects": [
    {"template": "Prefabs/Loop", "name": "Loop1", "position": [8, 3], "scale": 1.2,
     "set": {"Probe": {"count": 5, "target": {"ref": "Other"}}}},
    {"template": "Prefabs/Loop", "position": [-4, 0]},
    {"name": "Other", "components": [{"type": "Probe", "fields": {"partner": {"ref": "Loop1/Wall", "component": "Probe"}}}]}]})"));
  ASSERT_TRUE(w.engine.LoadSceneNow("s"));
  GameObject* loop1 = w.engine.Find("Loop1");
  GameObject* loop = w.engine.Find("Loop");
  ASSERT_NE(loop1, nullptr);
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop1->templatePath(), "Prefabs/Loop");
  EXPECT_EQ(loop1->transform().position(), (Vec2{8, 3}));
  // A single number for scale applies to both axes.
  EXPECT_EQ(loop1->transform().localScale(), (Vec2{1.2f, 1.2f}));
  Probe* p1 = loop1->GetComponent<Probe>();
  Probe* p2 = loop->GetComponent<Probe>();
  EXPECT_EQ(p1->count, 5);
  // The override on Loop1 must not leak into the shared template definition, or this instance
  // would show 5.
  EXPECT_EQ(p2->count, 2);
  // A reference inside "set" is looked up in the scene, where Other lives, not in the template.
  EXPECT_EQ(p1->target.Get(), w.engine.Find("Other"));
  Transform* wall1 = loop1->transform().Find("Wall");
  Transform* wall2 = loop->transform().Find("Wall");
  ASSERT_NE(wall1, nullptr);
  ASSERT_NE(wall2, nullptr);
  // The template says "Loop/Wall" and this root is now called Loop1, but its inner reference still
  // leads to its own Wall.
  EXPECT_EQ(p1->partner.Get(), wall1->gameObject().GetComponent<Probe>());
  EXPECT_EQ(p2->partner.Get(), wall2->gameObject().GetComponent<Probe>());
  // From the scene the path starts with the instance's new name instead.
  EXPECT_EQ(w.ProbeOf("Other")->partner.Get(), wall1->gameObject().GetComponent<Probe>());
  // The wall sits at y 1 in the template; scaled by 1.2 and moved up by 3 it ends at 4.2.
  EXPECT_EQ(wall1->position(), (Vec2{8, 3 + 1.2f}));
}

TEST(SceneBuild, TemplateInstancesTakeExtraComponentsAndChildren) {
  World w(OneScene(R"({"objects": [
    {"template": "Prefabs/Loop", "active": false, "components": [{"type": "Marker", "fields": {"value": 4}}],
     "children": [{"name": "Extra", "components": [{"type": "Probe"}]}]},
    {"name": "Watcher", "components": [{"type": "Probe", "fields": {
       "target": {"ref": "Loop/Extra"}, "partner": {"ref": "Loop/Wall", "component": "Probe"}}}]}]})"));
  ASSERT_TRUE(w.engine.LoadSceneNow("s"));
  EXPECT_TRUE(w.content.library->Problems().empty());
  Probe* watcher = w.ProbeOf("Watcher");
  // Fatal on failure, because the next lines follow this reference.
  ASSERT_TRUE(watcher->target);
  // The instance is reached through Watcher's reference, so references into an inactive object
  // must resolve as well. Extra comes from the scene and Wall from the template, yet both are
  // addressed through "Loop/".
  GameObject* loop = &watcher->target->transform().parent()->gameObject();
  EXPECT_EQ(loop->name(), "Loop");
  EXPECT_FALSE(loop->activeSelf());
  ASSERT_NE(loop->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(loop->GetComponent<Marker>()->value, 4);
  EXPECT_EQ(watcher->partner.Get(), loop->transform().Find("Wall")->gameObject().GetComponent<Probe>());
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Wall:Awake"), 0);  // inactive instance
}

TEST(SceneBuild, InstantiateBuildsANamedCloneAtOnce) {
  World w(OneScene(R"({"objects": [{"name": "Holder"}]})"));
  ASSERT_TRUE(w.engine.LoadSceneNow("s"));
  Journal().clear();
  // Holder has no position or rotation of its own, so the values passed here can be compared
  // directly with the clone's world values.
  GameObject* clone = w.engine.Instantiate("Prefabs/Loop", {1, 2}, 90, &w.engine.Find("Holder")->transform());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->name(), "Loop(Clone)");
  EXPECT_EQ(clone->templatePath(), "Prefabs/Loop");
  EXPECT_EQ(clone->transform().parent(), &w.engine.Find("Holder")->transform());
  EXPECT_EQ(clone->transform().position(), (Vec2{1, 2}));
  EXPECT_FLOAT_EQ(clone->transform().rotation(), 90);
  // No step has run, so the callbacks came from within the call itself, parent before child. The
  // entries already carry the clone's name, which means that it is set before Awake.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Loop(Clone):Awake", "Loop(Clone):OnEnable", "Wall:Awake", "Wall:OnEnable"}));
  Probe* p = clone->GetComponent<Probe>();
  EXPECT_EQ(p->partner.Get(), clone->transform().Find("Wall")->gameObject().GetComponent<Probe>());

  LogCapture log;
  // An unknown template gives null and an error in the log, so callers have to check the result.
  EXPECT_EQ(w.engine.Instantiate("Prefabs/Nope"), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Template not found: Prefabs/Nope"));
}

TEST(SceneBuild, ClonesAreNamedAfterTheTemplateRoot) {
  struct Case {
    const char* path;
    const char* file;
    const char* text;
    const char* clone;
  };
  // The root's own name comes first (Bola), then the name of the file's definition (Ball), then
  // the last part of the path (Panel).
  const std::vector<Case> cases = {
      {"Prefabs/Ball", "prefabs/Ball.json", R"({"objects": [{"name": "Bola"}]})", "Bola(Clone)"},
      {"Prefabs/Ball", "prefabs/Ball.json", R"({"name": "Ball", "objects": [{}]})", "Ball(Clone)"},
      {"Prefabs/UI/Panel", "prefabs/UI/Panel.json", R"({"objects": [{}]})", "Panel(Clone)"},
  };
  for (const Case& c : cases) {
    // A fresh world per case, since two cases use the same path with different text. No scene is
    // loaded; templates do not need one.
    World w({{"index.json", R"({"scenes": []})"}, {c.file, c.text}});
    GameObject* g = w.engine.Instantiate(c.path);
    ASSERT_NE(g, nullptr) << c.text;
    EXPECT_EQ(g->name(), c.clone) << c.text;
  }
}

TEST(SceneBuild, ObjectsAreCreatedAndAwokenInFileOrder) {
  World w(OneScene(R"({"objects": [
    {"name": "A", "components": [{"type": "Probe"}]},
    {"name": "B", "components": [{"type": "Probe"}], "children": [{"name": "B1", "components": [{"type": "Probe"}]}]},
    {"name": "C", "active": false, "components": [{"type": "Probe"}]},
    {"name": "D", "components": [{"type": "Probe", "enabled": false}]},
    {"name": "E", "components": [{"type": "Probe"}]}]})"));
  ASSERT_TRUE(w.engine.LoadSceneNow("s"));
  // Each object gets Awake and then OnEnable before the next one starts, children right after
  // their parent. C is inactive and gets neither; D's component is disabled, so it gets Awake
  // without OnEnable.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "B1:Awake",
                                                  "B1:OnEnable", "D:Awake", "E:Awake", "E:OnEnable"}));
  std::vector<std::string> names;
  for (GameObject* g : w.engine.AllObjects()) names.push_back(g->name());
  // The inactive C is listed as well, in its place in the file.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "B1", "C", "D", "E"}));
}

TEST(SceneBuild, ObjectKeysApply) {
  World w(OneScene(R"({"objects": [{"name": "A", "tag": "Player", "layer": 5, "position": [1, 2, 3], "rotation": 45,
                                    "scale": [2, 3]}]})"));
  ASSERT_TRUE(w.engine.LoadSceneNow("s"));
  GameObject* a = w.engine.FindWithTag("Player");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->layer(), 5);
  EXPECT_EQ(a->transform().localPosition(), (Vec2{1, 2}));
  // The third number of a position is the depth, kept apart from the 2D position.
  EXPECT_EQ(a->transform().z(), 3);
  EXPECT_EQ(a->transform().localRotation(), 45);
  EXPECT_EQ(a->transform().localScale(), (Vec2{2, 3}));
}

TEST(SceneBuild, LoadingASceneReplacesTheOldOneButKeepsKeptObjects) {
  World w({{"index.json", R"({"scenes": ["one", "two"]})"},
           {"scenes/one.json", R"({"objects": [{"name": "Keep"}, {"name": "Gone", "children": [{"name": "GoneChild"}]}]})"},
           {"scenes/two.json", R"({"objects": [{"name": "Two"}]})"}});
  ASSERT_TRUE(w.engine.LoadSceneNow("one"));
  EXPECT_EQ(w.engine.BuildScenes(), (std::vector<std::string>{"one", "two"}));
  // A Ref turns false when its object is destroyed, which the checks below rely on; a plain
  // pointer would dangle.
  Ref<GameObject> keep = w.engine.Find("Keep");
  Ref<GameObject> gone = w.engine.Find("GoneChild");
  w.engine.DontDestroyOnLoad(keep.Get());
  w.engine.LoadScene("two");
  EXPECT_EQ(w.engine.activeSceneName(), "one");  // applied at the end of the frame
  // Unlike LoadSceneNow, the request above waits until the end of a frame, so code running in that
  // frame keeps its objects.
  w.engine.StepHeadless(w.clock);
  EXPECT_EQ(w.engine.activeSceneName(), "two");
  EXPECT_TRUE(keep);
  // The child goes together with its parent.
  EXPECT_FALSE(gone);
  EXPECT_NE(w.engine.Find("Two"), nullptr);
  // Keep from the first scene and Two from the second.
  EXPECT_EQ(w.engine.AllObjects().size(), 2u);
}

TEST(SceneBuild, BrokenPartsAreLeftOutAndTheRestBuilds) {
  // Created before the world, so that it is already listening when the scene is read.
  LogCapture log;
  World w(OneScene(R"({"objects": [
    {"name": "A", "components": [{"type": "Nope"}, {"type": "Probe", "fields": {"count": "x", "label": "kept", "target": {"ref": "Nobody"}}}]},
    {"name": "B", "template": "Prefabs/Missing"},
    {"name": "C"}]})"));
  ASSERT_TRUE(w.engine.LoadSceneNow("s"));
  Probe* a = w.ProbeOf("A");
  ASSERT_NE(a, nullptr);
  // Only the Probe is left; the unknown type adds no empty component.
  EXPECT_EQ(w.engine.Find("A")->components().size(), 1u);
  // The bad value is refused and the field keeps its default.
  EXPECT_EQ(a->count, 7);
  // The label follows the bad count in the same list, so one refused field does not stop the
  // others.
  EXPECT_EQ(a->label, "kept");
  EXPECT_FALSE(a->target);
  // The object is dropped altogether although the scene gives it a name.
  EXPECT_EQ(w.engine.Find("B"), nullptr);
  EXPECT_NE(w.engine.Find("C"), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Content problem in scenes/s.json at /objects/0/components/0/type: unknown component type Nope"));
  // Positions count from zero and include parts that were left out: the Probe is components/1
  // although the component before it was never built.
  EXPECT_TRUE(log.Has(LogLevel::Error, "Content problem in scenes/s.json at /objects/0/components/1/fields/count: field count of component Probe: expected an integer, got a string"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "Content problem in scenes/s.json at /objects/0/components/1/fields/target: dangling reference: no object Nobody in this file"));
  EXPECT_TRUE(log.Contains("Template not found: Prefabs/Missing"));
}

TEST(SceneBuild, UnreadableSceneLoadsNothing) {
  LogCapture log;
  World w(OneScene("{ not json"));
  EXPECT_FALSE(w.engine.LoadSceneNow("s"));
  // A scene that cannot be parsed leaves no half-built objects behind.
  EXPECT_TRUE(w.engine.AllObjects().empty());
  EXPECT_TRUE(log.Has(LogLevel::Error, "Scene not loaded: s"));
}

TEST(SceneBuild, DefinitionsAreParsedOnce) {
  World w(OneScene(R"({"objects": [{"template": "Prefabs/Loop"}]})"));
  // Kept for its address: getting the same pointer after two loads shows that the definition was
  // not built again.
  const FileDef* first = w.content.library->Scene("s");
  ASSERT_TRUE(w.engine.LoadSceneNow("s"));
  w.engine.LoadScene("s");
  w.engine.StepHeadless(w.clock);
  EXPECT_EQ(w.content.library->Scene("s"), first);
  // Loop and its Wall. The second load replaced the first pair instead of adding to it.
  EXPECT_EQ(w.engine.AllObjects().size(), 2u);
}

}  // namespace
}  // namespace gyre::test
