// Drawing through SDL's software renderer (no window): what reaches the pixels, and what the
// caches spare.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/render/render_system.h"
#include "platform/text/text_texture_cache.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"

namespace gyre {
namespace {

struct SoftwareTarget {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~SoftwareTarget() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  /// The pixel at (x, y), y down from the top, as 0xRRGGBB.
  Uint32 At(int x, int y) const {
    auto* row = static_cast<const Uint32*>(surface->pixels) + y * surface->pitch / 4;
    return row[x] & 0xFFFFFF;
  }
  void Clear() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
};

TEST(UiDraw, GroupsAndSortingOrderReachThePixels) {
  SoftwareTarget t;
  testing::UiFixture f({320, 180}, [&](Engine& e) {
    e.AddSystem(std::make_unique<RenderSystem>(t.renderer, GYRE_CONTENT_DIR "/textures"));
  });
  f.canvas->referenceResolution = {320, 180};
  auto* back = f.Box("Back", {0, 0}, {200, 100});
  back->color = Color::FromHex("#FF0000");
  GameObject* top = f.engine.CreateObject("Top");
  top->AddComponent<RectTransform>();
  Canvas* topCanvas = top->AddComponent<Canvas>();
  topCanvas->referenceResolution = {320, 180};
  topCanvas->sortingOrder = 1;
  RectTransform* frontRect = f.Node("Front", top->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {0, 0}, {40, 40});
  auto* front = frontRect->gameObject().AddComponent<Image>();
  front->color = Color::FromHex("#0000FF");

  t.Clear();
  f.ui->DrawCanvases(t.renderer);
  EXPECT_EQ(t.At(160, 90), 0x0000FFu);  // the higher canvas on top
  EXPECT_EQ(t.At(70, 90), 0xFF0000u);
  EXPECT_EQ(t.At(10, 10), 0x000000u);

  topCanvas->sortingOrder = -1;
  back->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  t.Clear();
  f.ui->DrawCanvases(t.renderer);
  Uint32 mid = t.At(160, 90);
  EXPECT_NEAR(static_cast<int>((mid >> 16) & 0xFF), 128, 2);  // half-transparent red now on top of blue
  EXPECT_NEAR(static_cast<int>(mid & 0xFF), 128, 2);
}

TEST(UiDraw, RoundedPanelsHaveSoftCornersAndTextRunsAreCached) {
  SoftwareTarget t;
  testing::UiFixture f({320, 180}, [&](Engine& e) {
    e.AddSystem(std::make_unique<RenderSystem>(t.renderer, GYRE_CONTENT_DIR "/textures"));
  });
  f.canvas->referenceResolution = {320, 180};
  auto* panel = f.Box("Panel", {0, 0}, {200, 100});  // x 60 … 260, y 40 … 140
  panel->shape = Image::Shape::RoundedRect;
  panel->cornerRadius = 20;
  RectTransform* labelRect = f.Node("Label", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* label = labelRect->gameObject().AddComponent<Text>();
  label->text = "Play 你好";
  label->fontSize = 24;

  t.Clear();
  f.ui->DrawCanvases(t.renderer);
  EXPECT_EQ(t.At(60, 40), 0x000000u);             // the corner is cut away
  EXPECT_EQ(t.At(60, 90) & 0xFF, 0xFFu);           // the straight edge is not
  Uint32 diagonal = t.At(62, 50) & 0xFF;           // on the curve: partly covered
  EXPECT_GT(diagonal, 0u);
  EXPECT_LT(diagonal, 0xFFu);

  // Two faces (Latin and the CJK fallback) give two runs; redrawing or recolouring renders none.
  auto& cache = *f.ui->textCache();
  std::uint64_t rendered = cache.renderCount();
  EXPECT_EQ(rendered, 2u);
  f.ui->DrawCanvases(t.renderer);
  label->SetColor(Color::FromHex("#FFD166"));
  f.ui->DrawCanvases(t.renderer);
  EXPECT_EQ(cache.renderCount(), rendered);
  label->SetText("Play 你好!");
  f.ui->DrawCanvases(t.renderer);
  EXPECT_EQ(cache.renderCount(), rendered + 1);  // only the changed run
}

TEST(UiDraw, AutoSizedTextReportsTheSizeChosen) {
  testing::UiFixture f;
  RectTransform* r = f.Node("Title", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {240, 60});
  auto* title = r->gameObject().AddComponent<Text>();
  title->text = "All Levels Unlocked";
  title->enableAutoSizing = true;
  title->fontSizeMin = 12;
  title->fontSizeMax = 80;
  f.Frames();
  title->ForceMeshUpdate();
  EXPECT_GT(title->fontSize, 12);
  EXPECT_LT(title->fontSize, 80);
  Vec2 size = title->preferredSize();
  EXPECT_LE(size.x, 240.5f);
  EXPECT_LE(size.y, 60.5f);
  float first = title->fontSize;
  r->SetSizeDelta({480, 60});  // wider: fits larger
  f.Frames();
  title->ForceMeshUpdate();
  EXPECT_GT(title->fontSize, first);
}

}  // namespace
}  // namespace gyre
