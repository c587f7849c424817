/*
 * Keeps the enabled renderers, cameras and overlay passes and turns them into frames. Draw
 * measures and clears the output, then for each camera CollectVisible culls and sorts into a
 * shared scratch list, whose renderers append to one DrawList that is flushed; passes, capture and
 * present follow. The renderer and camera pointers are not owned, so each must be removed before
 * its object dies. Without an SDL renderer Draw returns at once, while registration and sorting
 * still work.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <chrono>
#include <tuple>

#include <SDL2/SDL.h>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/draw_context.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/screen_capture.h"
#include "platform/render/texture_cache.h"

namespace gyre {

RenderSystem::RenderSystem(SDL_Renderer* renderer, std::string textureRoot)
    : renderer_(renderer),
      textures_(std::make_unique<TextureCache>(renderer, std::move(textureRoot))),
      list_(std::make_unique<DrawList>(renderer)) {
  RefreshOutputSize();
}

// Defined here because the unique_ptr members need TextureCache and DrawList as complete types,
// and the header only declares them.
RenderSystem::~RenderSystem() = default;

SDL_Texture* RenderSystem::Texture(std::string_view resourcePath) { return textures_->Texture(resourcePath); }

int RenderSystem::AddOverlayPass(int order, OverlayPass pass) {
  int id = nextPassId_++;
  // The first pass with a greater order is the place to insert, so equal orders keep their
  // registration order: with orders 0, 10, 10 a new 10 goes last and a new 0 goes second.
  auto at = std::upper_bound(passes_.begin(), passes_.end(), order,
                             [](int o, const Pass& p) { return o < p.order; });
  passes_.insert(at, Pass{id, order, std::move(pass)});
  return id;
}

void RenderSystem::RemoveOverlayPass(int id) {
  std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
}

void RenderSystem::CaptureNextFrame(std::string path) { capturePath_ = std::move(path); }

void RenderSystem::AddRenderer(Renderer2D* r) {
  // AdoptExisting can meet a renderer that has already registered itself. Ignoring the repeat
  // keeps its serial; one that is removed and added again gets a new serial and so draws after its
  // equals.
  for (const Entry& e : renderers_)
    if (e.renderer == r) return;
  renderers_.push_back({r, nextSerial_++});
}

void RenderSystem::RemoveRenderer(Renderer2D* r) {
  std::erase_if(renderers_, [r](const Entry& e) { return e.renderer == r; });
}

void RenderSystem::AddCamera(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}

Camera* RenderSystem::MainCamera() const {
  Camera* best = nullptr;
  // The strict comparison keeps the first enabled camera on ties, which agrees with the stable
  // sort in Draw: this is the camera whose background clears the frame.
  for (Camera* c : cameras_)
    if (!best || c->depth < best->depth) best = c;
  return best;
}

void RenderSystem::RemoveCamera(Camera* c) { std::erase(cameras_, c); }

namespace {
// Soft edges reach a pixel beyond a shape's outline.
constexpr float kMarginPixels = 2;

// `bounds` at depth `z` in output pixels (no area for a depth the view cannot show).
bool PixelBounds(const CameraView& view, const Rect& bounds, float z, Vec2& lo, Vec2& hi) {
  // On this path `lo` and `hi` stay unset, so callers must test the result before reading them.
  if (view.PixelsPerUnit(z) <= 0) return false;
  const Vec2 a = view.WorldToScreen({bounds.x, bounds.y}, z);
  const Vec2 b = view.WorldToScreen({bounds.x + bounds.w, bounds.y + bounds.h}, z);
  // The mapping may flip an axis, so the two corners are put back in order.
  lo = {std::min(a.x, b.x), std::min(a.y, b.y)};
  hi = {std::max(a.x, b.x), std::max(a.y, b.y)};
  return true;
}
}  // namespace

bool RenderSystem::Sees(const CameraView& view, const Rect& bounds, float z) {
  Vec2 lo, hi;
  // With a width of 800, a rectangle that ends at x = -2 still counts as seen and one that ends at
  // -3 does not.
  return PixelBounds(view, bounds, z, lo, hi) && hi.x >= -kMarginPixels && lo.x <= view.width + kMarginPixels &&
         hi.y >= -kMarginPixels && lo.y <= view.height + kMarginPixels;
}

void RenderSystem::CollectVisible(const Camera& cam, const CameraView& view) {
  visible_.clear();
  // Unsigned, so that bit 31 is tested like the others; a mask of -1 shows every layer.
  const unsigned mask = static_cast<unsigned>(cam.cullingMask);
  for (const Entry& e : renderers_) {
    Renderer2D* r = e.renderer;
    const int layer = r->gameObject().layer();
    // Layer 3 tests the bit of value 8. A layer outside 0 to 31 has no bit, and shifting by it
    // would be undefined, so the mask does not hide it.
    if (layer >= 0 && layer < 32 && !(mask & (1u << layer))) continue;
    const float z = r->worldZ();
    Rect bounds;
    bool inside = false;
    // A renderer without known bounds is never culled and keeps `inside` false, so its triangles
    // are tested one by one.
    if (r->WorldBounds(bounds)) {
      if (!Sees(view, bounds, z)) continue;
      Vec2 lo, hi;
      // The margin is taken inwards here: at a width of 800 the bounds must lie between 2 and 798,
      // so that soft edges cannot cross the border either.
      inside = PixelBounds(view, bounds, z, lo, hi) && lo.x >= kMarginPixels && lo.y >= kMarginPixels &&
               hi.x <= view.width - kMarginPixels && hi.y <= view.height - kMarginPixels;
    }
    visible_.push_back({r->sortingLayerRank(), r->sortingOrder, -z, e.serial, r, inside});
  }
  // Only what is drawn is sorted.
  std::sort(visible_.begin(), visible_.end());
}

void RenderSystem::SortRenderers() {
  // The tuple compares its parts in the same order as Keyed::operator<, and the two must stay in
  // step. Serials are unique, so the pointer never decides.
  std::vector<std::tuple<int, int, float, long long, Renderer2D*>> keyed;
  keyed.reserve(renderers_.size());
  for (const Entry& e : renderers_)
    keyed.emplace_back(e.renderer->sortingLayerRank(), e.renderer->sortingOrder, -e.renderer->worldZ(),
                       e.serial, e.renderer);
  std::sort(keyed.begin(), keyed.end());
  // Each serial moves with its renderer, so the enable order survives this reordering and still
  // breaks later ties.
  for (size_t i = 0; i < keyed.size(); ++i) renderers_[i] = {std::get<4>(keyed[i]), std::get<3>(keyed[i])};
}

std::vector<Renderer2D*> RenderSystem::SortedRenderers() {
  SortRenderers();
  std::vector<Renderer2D*> out;
  out.reserve(renderers_.size());
  for (const Entry& e : renderers_) out.push_back(e.renderer);
  return out;
}

void RenderSystem::AdoptExisting(Engine& engine) {
  adopted_ = true;
  for (Renderer2D* r : engine.FindObjectsOfType<Renderer2D>()) AddRenderer(r);
  for (Camera* c : engine.FindObjectsOfType<Camera>()) AddCamera(c);
}

void RenderSystem::RefreshOutputSize() {
  if (!renderer_) return;
  SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
  int winW = 0, winH = 0;
  if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) SDL_GetWindowSize(window, &winW, &winH);
  // An output 2880 pixels wide in a window of 1440 points gives 2; without a window size the scale
  // falls back to 1.
  dpiScale_ = winW > 0 ? static_cast<float>(outputW_) / static_cast<float>(winW) : 1.0f;
}

void RenderSystem::Draw(Engine& engine) {
  if (!renderer_) return;
  auto start = std::chrono::steady_clock::now();
  // Needed once, for components whose OnEnable ran when there was no render system to register
  // with.
  if (!adopted_) AdoptExisting(engine);
  RefreshOutputSize();

  // Depth may change at run time, so the cameras are ordered each frame.
  std::vector<Camera*> cams = cameras_;
  std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // Only the first camera's background is used; later cameras draw over the picture without
  // clearing it.
  Color bg = cams.empty() ? Color::FromHex("#1B1F3B") : cams.front()->backgroundColor;
  SDL_Color clear = ToSdlColor(bg);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer_);

  DrawList& list = *list_;
  // The list keeps a running count, so the calls of this frame are a difference.
  const int callsBefore = list.drawCalls();
  lastDrawnRenderers_ = 0;
  for (Camera* cam : cams) {
    DrawContext ctx{list, cam->ViewAt(static_cast<float>(outputW_), static_cast<float>(outputH_)), *this};
    CollectVisible(*cam, ctx.view);
    for (const Keyed& k : visible_) {
      // Only what may reach past the edges is tested triangle by triangle.
      if (k.inside)
        list.KeepAll();
      else
        list.CullOutside(ctx.view.width, ctx.view.height);
      k.renderer->Draw(ctx);
    }
    // Lifts the cull setting the last renderer left behind. The flush must come before the next
    // camera and the passes, which would otherwise end up beneath this camera's geometry.
    list.KeepAll();
    // A renderer seen by two cameras counts twice.
    lastDrawnRenderers_ += static_cast<int>(visible_.size());
    list.Flush();
  }
  for (const Pass& p : passes_) p.fn(renderer_);
  lastDrawCalls_ = list.drawCalls() - callsBefore;
  lastSubmitSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // The pixels must be read before presenting, because the back buffer's content is undefined
  // afterwards. The path is cleared on failure too, so a capture is tried once.
  if (!capturePath_.empty()) {
    lastCaptureOk_ = WriteRendererPng(renderer_, capturePath_);
    capturePath_.clear();
  }
  if (present_) SDL_RenderPresent(renderer_);
}

}  // namespace gyre
