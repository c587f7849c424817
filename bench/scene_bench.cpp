// Scene loading from JSON and the engine's per-frame overhead.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/field_codec.h"
#include "platform/json_content.h"

namespace gyre {
namespace {

// `frames` is not registered as a field, so it cannot come from JSON. It only gives Update
// something to do.
struct Spinner : Component {
  float speed = 0;
  Vec2 axis{};
  Ref<GameObject> target;
  int frames = 0;
  void Update() override { ++frames; }
};
struct Tinted : Component {
  Color tint{};
  std::string label;
  int frames = 0;
  void Update() override { ++frames; }
};
// Uses the two callbacks the other components leave out. `count` ends at its start value plus the
// fixed steps less the frames: from 7, five fixed steps and six frames leave 6.
struct Counter : Component {
  int count = 0;
  std::vector<int> steps;
  void FixedUpdate() override { ++count; }
  void LateUpdate() override { --count; }
};

// The type and field names must match those SceneText writes, so change both together.
void Register(ComponentRegistry& r) {
  r.Add<Spinner>("Spinner").Field("speed", &Spinner::speed).Field("axis", &Spinner::axis).Field("target", &Spinner::target);
  r.Add<Tinted>("Tinted").Field("tint", &Tinted::tint).Field("label", &Tinted::label);
  r.Add<Counter>("Counter").Field("count", &Counter::count).Field("steps", &Counter::steps);
}

// `n` objects with three components each; every tenth has a child, every object refers to the one before.
std::string SceneText(int n) {
  nlohmann::json objects = nlohmann::json::array();
  for (int i = 0; i < n; ++i) {
    // Object 0 has none before it and refers to itself; object 8 stands at (4, 1) and refers to
    // Obj7. References go by name, so these names have to stay unique.
    nlohmann::json o = {
        {"name", "Obj" + std::to_string(i)},
        {"position", {i * 0.5, i % 7}},
        {"rotation", i % 360},
        {"components",
         {{{"type", "Spinner"},
           {"fields", {{"speed", 1.5}, {"axis", {0, 1}}, {"target", {{"ref", "Obj" + std::to_string(i == 0 ? 0 : i - 1)}}}}}},
          {{"type", "Tinted"}, {"fields", {{"tint", "#FF8800"}, {"label", "object"}}}},
          {{"type", "Counter"}, {"fields", {{"count", i}, {"steps", {1, 2, 3}}}}}}},
    };
    // For 500 objects this adds 50 children, 550 objects in all. The children have no components
    // and share one name, which is harmless as no reference uses it.
    if (i % 10 == 0) o["children"] = {{{"name", "Child"}, {"position", {0, 1}}}};
    objects.push_back(o);
  }
  return nlohmann::json{{"name", "bench"}, {"objects", objects}}.dump();
}

void BM_LoadScene500FromJson(benchmark::State& state) {
  ComponentRegistry registry;
  Register(registry);
  const std::string text = SceneText(500);
  ManualRealClock clock;
  for (auto _ : state) {
    // Parse and build from scratch each time: a fresh library has no cached definitions.
    JsonContentLibrary library(
        std::make_unique<MemoryContentFiles>(std::map<std::string, std::string>{
            {"index.json", R"({"scenes": ["bench"]})"}, {"scenes/bench.json", text}}),
        registry);
    // Declared after the library it points to, so it is destroyed first.
    Engine engine(EngineOptions{.realClock = &clock, .content = &library});
    benchmark::DoNotOptimize(engine.LoadSceneNow("bench"));
    state.PauseTiming();  // The teardown is not part of loading.
    engine.Shutdown();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadScene500FromJson)->Unit(benchmark::kMillisecond);

// The share of loading spent reading JSON into checked definitions.
void BM_ParseScene500(benchmark::State& state) {
  ComponentRegistry registry;
  Register(registry);
  const std::string text = SceneText(500);
  // The scene refers only to its own objects and to registered types, so the lookup can answer no
  // to whatever it is asked.
  const ParseEnvironment env{&registry, [](std::string_view) { return false; }};
  for (auto _ : state) {
    // A new list for each pass, so that problems do not pile up from one parse to the next.
    std::vector<ContentProblem> problems;
    benchmark::DoNotOptimize(ParseContentFile(text, "bench.json", "bench", env, problems));
  }
}
BENCHMARK(BM_ParseScene500)->Unit(benchmark::kMillisecond);

// The share of parsing spent in the JSON library alone.
void BM_JsonDocument500(benchmark::State& state) {
  // The same text as in the two benchmarks above, so the times can be compared: parsing less this
  // is the cost of turning the document into checked definitions, and loading less parsing is
  // roughly the cost of building the objects.
  const std::string text = SceneText(500);
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_JsonDocument500)->Unit(benchmark::kMillisecond);

// No system is added, so what is timed is the engine's own frame and the small callbacks of the
// 3000 components.
void BM_Frame1000ObjectsThreeComponents(benchmark::State& state) {
  ManualRealClock clock;
  Engine engine(EngineOptions{.realClock = &clock});
  for (int i = 0; i < 1000; ++i) {
    GameObject* g = engine.CreateUnbuilt("Obj" + std::to_string(i));
    g->AddComponent<Spinner>();
    g->AddComponent<Tinted>();
    g->AddComponent<Counter>();
    engine.Build(g);
  }
  // One frame outside the measurement, so that the work of starting the objects is not counted.
  engine.StepHeadless(clock);
  for (auto _ : state) engine.StepHeadless(clock);
  // An item is one component in one frame, 1000 objects times 3. A frame of 100 microseconds would
  // show as 30 million items per second.
  state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_Frame1000ObjectsThreeComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gyre
