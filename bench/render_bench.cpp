// The engine's drawing cost in a real window (run under xvfb-run): a scene of a full-screen
// background, 300 rotating 64-px sprites, 20 texts, 5 trails and 3 particle systems.
//  - BM_EngineFrameCpu: the engine's CPU time per frame up to the present call (update, physics,
//    draw submission); the present and the rasteriser are outside the measured time.
//  - BM_EngineFrame: the whole frame, present and rasterisation included, measured as
//    BM_BareSdlFrame measures the bare SDL program.
//  - BM_StartupToFirstFrame: window, engine, content and the demo scene to its first presented frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/json_content.h"
#include "platform/platform_registry.h"
#include "platform/render/camera.h"
#include "platform/render/orbit_motion.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_cache.h"
#include "platform/render/trail_renderer.h"
#include "platform/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/window/window.h"
#include "render_bench_window.h"

namespace gyre::bench {
namespace {

// The engine is given a pointer to `clock`, so `clock` is declared first and outlives it. `render`
// and `spinning` point into things the engine owns and are valid only as long as it lives.
struct BenchScene {
  ManualRealClock clock;
  std::unique_ptr<Engine> engine;
  RenderSystem* render = nullptr;
  std::vector<Transform*> spinning;

  explicit BenchScene(SDL_Renderer* renderer) {
    engine = std::make_unique<Engine>(EngineOptions{.realClock = &clock});
    auto rs = std::make_unique<RenderSystem>(renderer, DefaultTextureRoot());
    // Taken before the move, which leaves `rs` empty.
    render = rs.get();
    engine->AddSystem(std::move(rs));
    UiSystem::Install(*engine);
    Engine& e = *engine;

    e.CreateObject("Camera")->AddComponent<Camera>();
    GameObject* bg = e.CreateObject("Background");
    bg->transform().SetLocalScale({7.2f, 7.2f});
    auto* bgs = bg->AddComponent<SpriteRenderer>();
    bgs->sprite = "Textures/backgrounds2/sky02";
    bgs->sortingLayerName = "Background";
    // The steps 37 and 53 share no factor with 1216 and 656, so the sprites scatter with no two in
    // the same column or row, and identically on every run. Offsets are in pixels, 72 to a world
    // unit: sprite 1 is 37 right of and 53 below sprite 0, and sprite 33 wraps round to 5 from the
    // left (1221 - 1216). The ranges are the 1280x720 window less one 64-px sprite.
    for (int i = 0; i < 300; ++i) {
      GameObject* g = e.CreateObject("Sprite");
      // 64 px at 720p: 0.889 world units with orthographic size 5.
      g->transform().SetPosition({-8.4f + static_cast<float>((i * 37) % 1216) / 72.0f,
                                  4.5f - static_cast<float>((i * 53) % 656) / 72.0f});
      auto* s = g->AddComponent<SpriteRenderer>();
      s->sprite = "Textures/particle";
      // 720 pixels over a view 10 units high make 72 per unit, so a texture pixel covers one
      // screen pixel.
      s->pixelsPerUnit = 72;
      spinning.push_back(&g->transform());
    }
    for (int k = 0; k < 5; ++k) {
      GameObject* g = e.CreateObject("Trail");
      auto* orbit = g->AddComponent<OrbitMotion>();
      // Centres run from x = -6 to x = 4, 2.5 apart.
      orbit->center = {-6.0f + 2.5f * static_cast<float>(k), 0};
      orbit->degreesPerSecond = 170;
      auto* t = g->AddComponent<TrailRenderer>();
      // Half a second at 170 degrees per second keeps about 85 degrees of the orbit in the trail.
      t->time = 0.5f;
      t->startWidth = 0.3f;
      t->minVertexDistance = 0.05f;
    }
    for (int k = 0; k < 3; ++k) {
      GameObject* g = e.CreateObject("Particles");
      g->transform().SetPosition({-4.0f + 4.0f * static_cast<float>(k), -2});
      auto* p = g->AddComponent<ParticleSystem>();
      // 30 particles a second living 1.5 s each level off near 45 per system. The fixed seeds, 1
      // to 3, make the systems differ from one another but repeat from run to run.
      p->rateOverTime = 30;
      p->startLifetime = 1.5f;
      p->randomSeed = k + 1;
    }
    // The canvas and its texts are assembled unbuilt, the texts as children of the canvas, so that
    // the one Build at the end takes the whole tree with its fields already set.
    GameObject* canvas = e.CreateUnbuilt("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 20; ++i) {
      GameObject* g = e.CreateUnbuilt("Text", &canvas->transform());
      auto* rt = g->AddComponent<RectTransform>();
      // Anchor and pivot are both the top left corner, so positions count right and down from
      // there, with y negative. Four columns 300 apart and five rows 60 apart: text 0 is at (40,
      // -40), text 19 at (940, -280). At 280 by 50 the boxes do not overlap.
      rt->anchorMin = rt->anchorMax = {0, 1};
      rt->pivot = {0, 1};
      rt->anchoredPosition = {40.0f + static_cast<float>(i % 4) * 300, -40.0f - static_cast<float>(i / 4) * 60};
      rt->sizeDelta = {280, 50};
      auto* t = g->AddComponent<Text>();
      t->text = "Label number " + std::to_string(i);
      t->fontSize = 28;
    }
    e.Build(canvas);
  }

  // What a game's components would do each frame besides what the engine runs: turn the sprites.
  void Spin() {
    // The angle is worked out from the engine's time, not added up, so it depends on nothing but
    // the time and the index: at 2 s sprite 10 stands at 190 degrees. Callers run this before
    // StepHeadless, so it uses the time left by the previous frame and the new rotations are drawn
    // in the coming one.
    float t = static_cast<float>(engine->time().time);
    for (size_t i = 0; i < spinning.size(); ++i) spinning[i]->SetLocalRotation(t * 90 + static_cast<float>(i));
  }
};

void BM_EngineFrameCpu(benchmark::State& state) {
  std::string error;
  auto window = OpenBenchWindow(error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  BenchScene scene(window->renderer());
  // From here on the engine submits its draws without presenting them, so each loop below has to
  // present the frame itself.
  scene.render->SetPresentEnabled(false);
  for (int i = 0; i < 60; ++i) {  // warm caches: textures, text, trails and particles filled
    scene.Spin();
    scene.engine->StepHeadless(scene.clock);
    SDL_RenderPresent(window->renderer());
  }
  std::vector<double> samples;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    scene.Spin();
    scene.engine->StepHeadless(scene.clock);
    // The clock stops before the present. Whatever is added above this line is counted as engine
    // time.
    auto end = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    samples.push_back(seconds);
    SDL_RenderPresent(window->renderer());
    // Waiting outside the measured time keeps the rasteriser's work on this frame from running
    // into the next sample.
    WaitForFrame(window->renderer());
  }
  // Puts only the middle sample in its place, without a full sort: of 600 samples, the one at
  // index 300. With no samples the middle equals end() and nothing is moved; the next line then
  // reports 0.
  std::nth_element(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2), samples.end());
  state.counters["median_us"] = samples.empty() ? 0 : samples[samples.size() / 2] * 1e6;
  state.counters["draw_calls"] = scene.render->lastDrawCalls();
  state.counters["rss_MiB"] = ResidentMiB();
}
// The count is fixed because the library would otherwise choose it from the short manual times,
// while an iteration also costs the present and the wait.
BENCHMARK(BM_EngineFrameCpu)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_EngineFrame(benchmark::State& state) {
  std::string error;
  auto window = OpenBenchWindow(error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  // Presenting is left on, so StepHeadless presents the frame and the loops need no
  // SDL_RenderPresent of their own.
  BenchScene scene(window->renderer());
  for (int i = 0; i < 60; ++i) {
    scene.Spin();
    scene.engine->StepHeadless(scene.clock);
  }
  for (auto _ : state) {
    scene.Spin();
    scene.engine->StepHeadless(scene.clock);
    WaitForFrame(window->renderer());
  }
  state.counters["rss_MiB"] = ResidentMiB();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Everything is created anew in each iteration, so no parsed content or loaded engine state
// carries over. The destructors run after SetIterationTime and are not counted.
void BM_StartupToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    std::string error;
    WindowOptions o;
    o.vsync = false;
    auto window = Window::Open(o, error);
    if (!window) {
      state.SkipWithError(("no window: " + error).c_str());
      return;
    }
    // The order of these locals matters. The library uses the registry, and the engine holds
    // pointers to the clock and the library and draws through the window's renderer; destroyed in
    // reverse order, the engine goes before all of them.
    ComponentRegistry registry;
    RegisterPlatformComponents(registry);
    JsonContentLibrary content(std::make_unique<DirectoryContentFiles>(GYRE_CONTENT_DIR), registry);
    ManualRealClock clock;
    Engine engine(EngineOptions{.realClock = &clock, .content = &content});
    engine.AddSystem(std::make_unique<RenderSystem>(window->renderer(), DefaultTextureRoot()));
    UiSystem::Install(engine);
    engine.LoadSceneNow("demo");
    engine.StepHeadless(clock);
    WaitForFrame(window->renderer());
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace gyre::bench
