// UI costs per frame: flattening canvases (shared by drawing and pointer raycasts), text layout
// and auto size, and the UI draw pass on SDL's software renderer (no window needed).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/render_system.h"
#include "platform/text/text_layout.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace gyre {
namespace {

// A HUD-like canvas: 20 rounded panels, each with a label (scripts mixed as the game's are).
struct UiScene {
  ManualRealClock clock;
  Engine engine{EngineOptions{.realClock = &clock}};
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  UiSystem* ui = nullptr;
  std::vector<Text*> texts;

  explicit UiScene(bool draw) {
    if (draw) {
      surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
      renderer = SDL_CreateSoftwareRenderer(surface);
      engine.AddSystem(std::make_unique<RenderSystem>(renderer, GYRE_CONTENT_DIR "/textures"));
    }
    ui = UiSystem::Install(engine);
    GameObject* root = engine.CreateObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    const char* labels[] = {"LEVEL 12", "关卡 12", "レベル 12", "레벨 12", "Уровень 12"};
    for (int i = 0; i < 20; ++i) {
      GameObject* panel = engine.CreateObject("Panel", &root->transform());
      auto* rt = panel->AddComponent<RectTransform>();
      rt->anchorMin = rt->anchorMax = {0, 1};
      rt->pivot = {0, 1};
      rt->anchoredPosition = {20.0f + static_cast<float>(i % 4) * 310, -20.0f - static_cast<float>(i / 4) * 130};
      rt->sizeDelta = {290, 110};
      auto* img = panel->AddComponent<Image>();
      img->shape = Image::Shape::RoundedRect;
      img->outlineWidth = 2;
      img->color = Color::FromHex("#2E3A6E");
      GameObject* label = engine.CreateObject("Label", &panel->transform());
      auto* lrt = label->AddComponent<RectTransform>();
      lrt->anchorMin = {0, 0};
      lrt->anchorMax = {1, 1};
      lrt->sizeDelta = {-20, -20};
      auto* t = label->AddComponent<Text>();
      t->text = std::string(labels[i % 5]) + "\n<size=60%>0:12.34";
      t->fontSize = 32;
      texts.push_back(t);
    }
  }
  ~UiScene() {
    engine.Shutdown();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

void BM_UiCollectElements(benchmark::State& state) {
  UiScene scene(false);
  for (auto _ : state) benchmark::DoNotOptimize(scene.ui->CollectElements());
}
BENCHMARK(BM_UiCollectElements);

void BM_TextLayoutTwoLines(benchmark::State& state) {
  const FontAsset& font = *FontLibrary::Instance().Default();
  auto spans = ParseRichText("LEVEL 12 — Уровень 关卡\n<size=60%> (0:12.34)", 32);
  for (auto _ : state) benchmark::DoNotOptimize(LayoutText(spans, font, 300));
}
BENCHMARK(BM_TextLayoutTwoLines);

void BM_TextAutoSize(benchmark::State& state) {
  const FontAsset& font = *FontLibrary::Instance().Default();
  for (auto _ : state)
    benchmark::DoNotOptimize(FitFontSize("All Levels Unlocked", font, 18, 72, 300, 80, true));
}
BENCHMARK(BM_TextAutoSize);

// Steady state: nothing changes, every run and shape comes from the caches.
void BM_UiDrawSoftwareCached(benchmark::State& state) {
  UiScene scene(true);
  scene.ui->DrawCanvases(scene.renderer);
  for (auto _ : state) scene.ui->DrawCanvases(scene.renderer);
}
BENCHMARK(BM_UiDrawSoftwareCached)->Unit(benchmark::kMicrosecond);

// One text changes every frame (a running clock): one run is rendered anew per frame.
void BM_UiDrawSoftwareOneTextChanging(benchmark::State& state) {
  UiScene scene(true);
  int n = 0;
  for (auto _ : state) {
    scene.texts[0]->SetText("0:" + std::to_string(10 + (n++ % 50)) + ".34");
    scene.ui->DrawCanvases(scene.renderer);
  }
}
BENCHMARK(BM_UiDrawSoftwareOneTextChanging)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gyre
