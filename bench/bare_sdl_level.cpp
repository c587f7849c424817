// The reference for BM_LevelFrameCpu: a bare SDL program drawing what a frame of the heaviest
// level shows — its pictures, its rings and discs, its UI panels and texts — as a hand-written
// program would: the meshes are built once, each frame only moves them by the camera's offset and
// sends them in one geometry call per picture; texts are pictures rendered once. The level is
// opened with the engine only to read what it draws; the measured loop never calls the engine.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/shapes.h"
#include "platform/render/sprite_renderer.h"
#include "platform/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "render_bench_window.h"
#include "shipped_level.h"
#include "window_frame_loop.h"

namespace gyre::bench {
namespace {

// Consecutive geometry that shares one texture, null for plain shapes. Indices count from this
// batch's own first vertex. The textures come from the level's cache and are not freed here.
struct Batch {
  SDL_Texture* texture = nullptr;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

// A text rendered once to a texture, which the benchmark creates and destroys itself.
struct Label {
  SDL_Texture* texture = nullptr;
  SDL_FRect rect{};
};

struct Panel {
  SDL_FRect rect{};
  SDL_Color color{};
};

// The world renderers' geometry in output pixels at the camera's current view, batched by picture
// in drawing order (shapes through the same anti-aliased meshes the engine builds).
std::vector<Batch> WorldBatches(ShippedLevel& run, const CameraView& view) {
  std::vector<Batch> out;
  auto batchFor = [&](SDL_Texture* texture) -> Batch& {
    // Only the last batch is compared, so drawing order survives: pictures A, B, A give three
    // batches, not two. The returned reference holds only until the next batch is added.
    if (out.empty() || out.back().texture != texture) out.push_back({texture, {}, {}});
    return out.back();
  };
  for (Renderer2D* r : run.render()->SortedRenderers()) {
    auto* s = dynamic_cast<SpriteRenderer*>(r);
    if (!s) continue;
    const Transform& t = s->transform();
    auto px = [&](Vec2 local) { return view.WorldToScreen(t.TransformPoint(local), t.worldZ()); };
    SDL_Color c = ToSdlColor(s->color);
    if (s->shape != SpriteShape::None) {
      DrawList list(nullptr);
      Vec2 half = s->size * 0.5f;
      // The larger scaled half-axis, in pixels at the object's depth, sets the segment count. The
      // absolute values keep a mirrored (negative) scale from giving a negative radius.
      float radiusPx = std::max(std::fabs(half.x * t.lossyScale().x), std::fabs(half.y * t.lossyScale().y)) *
                       view.PixelsPerUnit(t.worldZ());
      int n = CircleSegments(radiusPx);
      // Points are laid out in local space and projected one by one, so rotation, uneven scale and
      // depth all reach the outline. The first point is not repeated at the end.
      auto ellipse = [&](Vec2 radius) {
        std::vector<Vec2> pts(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
          float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
          pts[static_cast<size_t>(i)] = px({std::cos(a) * radius.x, std::sin(a) * radius.y});
        }
        return pts;
      };
      if (s->shape == SpriteShape::Ring) {
        // The band cannot be thicker than the smaller half-axis, which keeps the inner radii from
        // going negative: half {2, 1} with thickness 3 gives th = 1 and an inner ellipse of {1,
        // 0}.
        float th = std::clamp(s->thickness, 0.0f, std::min(half.x, half.y));
        FillBand(list, ellipse(half), ellipse({half.x - th, half.y - th}), c);
      } else {
        FillConvex(list, ellipse(half), c);
      }
      Batch& b = batchFor(nullptr);
      // Taken before the insert: the list's indices start at 0 and must be shifted past the
      // vertices already in the batch. With 40 there, index 3 becomes 43.
      int base = static_cast<int>(b.vertices.size());
      b.vertices.insert(b.vertices.end(), list.vertices().begin(), list.vertices().end());
      for (int i : list.indices()) b.indices.push_back(base + i);
      continue;
    }
    if (s->sprite.empty()) continue;
    const TextureCache::Entry* e = run.render()->textures().Get(s->sprite);
    // A picture the cache cannot supply is skipped, and so is a scale of zero or less, which is
    // the divisor below.
    if (!e || s->pixelsPerUnit <= 0) continue;
    // Half the picture's size in local units: 128 pixels at 100 per unit give 0.64.
    Vec2 h{static_cast<float>(e->width) / s->pixelsPerUnit * 0.5f, static_cast<float>(e->height) / s->pixelsPerUnit * 0.5f};
    Batch& b = batchFor(e->texture);
    int base = static_cast<int>(b.vertices.size());
    auto vtx = [&](Vec2 local, float u, float v) {
      Vec2 p = px(local);
      b.vertices.push_back({{p.x, p.y}, c, {u, v}});
    };
    // Local y points up while texture v runs down, so the bottom corners take v = 1.
    vtx({-h.x, -h.y}, 0, 1);
    vtx({h.x, -h.y}, 1, 1);
    vtx({h.x, h.y}, 1, 0);
    vtx({-h.x, h.y}, 0, 0);
    // Two triangles sharing the diagonal from the first corner to the third.
    b.indices.insert(b.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return out;
}

void BM_BareSdlLevelFrameCpu(benchmark::State& state) {
  const int level = CampaignLevelOf(kHeaviestLevelScene);
  if (level < 0) {
    state.SkipWithError("the heaviest level is not in the build");
    return;
  }
  std::string error;
  auto window = OpenBenchWindow(error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  SDL_Renderer* r = window->renderer();
  // Declared after the window, so it is destroyed first, while the renderer still exists. It must
  // also live through the measured loop, since the batches point at its textures.
  ShippedLevel run(level, r);
  if (!run.ok() || (TTF_WasInit() == 0 && TTF_Init() != 0)) {
    state.SkipWithError("the level did not open");
    return;
  }
  // Lets the level run for 120 frames before its picture is captured.
  for (int i = 0; i < 120; ++i) run.Step();
  Camera* cam = run.render()->MainCamera();
  if (!cam) {
    state.SkipWithError("the level has no camera");
    return;
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  // One view is captured for the whole run; object motion, zoom and vertical camera movement are
  // not replayed.
  const CameraView view = cam->ViewAt(static_cast<float>(w), static_cast<float>(h));
  std::vector<Batch> batches = WorldBatches(run, view);

  // Without this font the run goes on with no labels, which shows as a lower draw_calls count.
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 28);
  std::vector<Label> labels;
  std::vector<Panel> panels;
  for (const UiSystem::Element& e : UiSystem::Of(run.engine())->CollectElements()) {
    if (e.group.alpha <= 0) continue;
    // UI rectangles measure y from the bottom, SDL from the top: on a 720-pixel output, y = 20
    // with height 50 gives a top edge at 650.
    SDL_FRect rect{e.pixelRect.x, static_cast<float>(h) - (e.pixelRect.y + e.pixelRect.h), e.pixelRect.w, e.pixelRect.h};
    if (auto* text = dynamic_cast<Text*>(e.graphic)) {
      if (!font || text->text.empty()) continue;
      SDL_Surface* s = TTF_RenderUTF8_Blended(font, text->text.c_str(), ToSdlColor(text->color));
      if (!s) continue;
      // The label starts at the rectangle's top-left corner at its rendered size, ignoring
      // alignment and wrapping. The texture has its own copy of the pixels, so the surface can go
      // at once.
      labels.push_back({SDL_CreateTextureFromSurface(r, s), {rect.x, rect.y, static_cast<float>(s->w), static_cast<float>(s->h)}});
      SDL_FreeSurface(s);
    } else if (auto* image = dynamic_cast<Image*>(e.graphic)) {
      // Every image becomes a flat rectangle in its tint; its picture, if it has one, is not
      // drawn.
      panels.push_back({rect, ToSdlColor(image->color, e.group.alpha)});
    }
  }

  // Kept outside the loop so its storage is reused once it has grown to the largest batch.
  std::vector<SDL_Vertex> moved;
  SDL_Color clear = ToSdlColor(cam->backgroundColor);
  long long frame = 0;
  RunWindowFrames(state, r, [&] {
    // A slow sway stands in for the camera following the ball.
    const float dx = 4.0f * std::sin(static_cast<float>(++frame) * 0.05f);
    // Applies to the untextured batches and the panels; without it their alpha, including the soft
    // edges of the shapes, would be ignored.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(r);
    for (const Batch& b : batches) {
      // Each frame starts from the stored vertices, so the offset never accumulates.
      moved = b.vertices;
      for (SDL_Vertex& v : moved) v.position.x += dx;
      SDL_RenderGeometry(r, b.texture, moved.data(), static_cast<int>(moved.size()), b.indices.data(),
                         static_cast<int>(b.indices.size()));
    }
    // Panels follow the whole world and labels follow all panels, so texts end up on top whatever
    // their order in the UI.
    for (const Panel& p : panels) {
      SDL_SetRenderDrawColor(r, p.color.r, p.color.g, p.color.b, p.color.a);
      SDL_RenderFillRectF(r, &p.rect);
    }
    for (const Label& l : labels) SDL_RenderCopyF(r, l.texture, nullptr, &l.rect);
  });
  state.counters["draw_calls"] = static_cast<double>(batches.size() + panels.size() + labels.size());
  for (const Label& l : labels) SDL_DestroyTexture(l.texture);
  if (font) TTF_CloseFont(font);
}
// The iteration count is fixed at 600, nearly five periods of the sway (about 126 frames each).
BENCHMARK(BM_BareSdlLevelFrameCpu)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace gyre::bench
