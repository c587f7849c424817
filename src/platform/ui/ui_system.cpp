#include "platform/ui/ui_system.h"

#include <algorithm>
#include <utility>

#include <SDL.h>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/render_system.h"
#include "platform/text/text_texture_cache.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_draw.h"

namespace gyre {
namespace {

// What stays fixed while one canvas is walked.
struct CanvasWalk {
  Canvas* canvas;
  float scale;  // output pixels per canvas unit (screen-space canvases)
  std::vector<UiSystem::Element>* out;
  Rect ToPixels(const Rect& r) const {
    return canvas->worldSpace ? canvas->CanvasToPixels(r) : Rect{r.x * scale, r.y * scale, r.w * scale, r.h * scale};
  }
};

// Walks one canvas top-down: each rectangle is placed from its parent's frame once.
void Collect(const Transform& t, GroupState state, const RectTransform::Frame& space, const CanvasWalk& walk) {
  const GameObject& object = t.gameObject();
  if (!object.activeSelf()) return;
  const auto& components = object.components();
  for (const auto& c : components) {
    const CanvasGroup* g = Engine::CastOf<CanvasGroup>(*c);
    if (g && g->enabled() && g->ignoreParentGroups) state = GroupState{};
  }
  bool anyGraphic = false;
  for (const auto& c : components) {
    anyGraphic = anyGraphic || Engine::CastOf<Graphic>(*c);
    CanvasGroup* g = Engine::CastOf<CanvasGroup>(*c);
    if (!g || !g->enabled()) continue;
    state.alpha *= Clamp01(g->alpha);
    state.interactable = state.interactable && g->interactable;
    state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
  }
  RectTransform* rt = object.GetComponent<RectTransform>();
  RectTransform::Frame mine = rt ? rt->PlaceIn(space) : space;
  if (rt && anyGraphic) {
    Rect pixels = walk.ToPixels(rt->CanvasRectOf(mine));
    for (const auto& c : components) {
      Graphic* g = Engine::CastOf<Graphic>(*c);
      if (g && g->enabled()) walk.out->push_back({g, pixels, state, walk.canvas});
    }
  }
  RectTransform::Frame childSpace = rt ? rt->ChildSpace(mine) : space;
  for (const Transform* child : t.children()) Collect(*child, state, childSpace, walk);
}

// Whether a graphic over `r` can show on an output of `size` pixels. A text may run past its
// rectangle, so only one further than its own size off every edge is left out (a world-space
// panel by a loop far from the camera).
bool OnScreen(const Rect& r, Vec2 size) {
  const float margin = std::max(r.w, r.h);
  return r.x + r.w + margin >= 0 && r.x - margin <= size.x && r.y + r.h + margin >= 0 && r.y - margin <= size.y;
}

}  // namespace

UiSystem::UiSystem() = default;

UiSystem::~UiSystem() {
  if (textInput_) SDL_StopTextInput();
}

UiSystem* UiSystem::Install(Engine& engine) {
  auto system = std::make_unique<UiSystem>();
  UiSystem* ui = system.get();
  engine.AddSystem(std::move(system));
  ui->BeginFrame(engine);
  return ui;
}

UiSystem* UiSystem::Of(const Engine& engine) { return engine.GetSystem<UiSystem>(); }

Vec2 UiSystem::screenSize() const {
  if (render_ && render_->outputWidth() > 0 && render_->outputHeight() > 0)
    return {static_cast<float>(render_->outputWidth()), static_cast<float>(render_->outputHeight())};
  return fallbackSize_;
}

float UiSystem::dpiScale() const { return render_ && render_->sdl() ? render_->dpiScale() : 1.0f; }

void UiSystem::RegisterCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::UnregisterCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

std::vector<Canvas*> UiSystem::SortedCanvases() const {
  std::vector<Canvas*> out;
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

std::vector<UiSystem::Element> UiSystem::CollectElements() const { return CollectElements(false); }

std::vector<UiSystem::Element> UiSystem::CollectElements(bool onScreenOnly) const {
  std::vector<Element> out;
  const Vec2 size = screenSize();
  for (Canvas* c : SortedCanvases()) {
    // A panel in the world far from the camera is not walked at all.
    if (onScreenOnly && c->worldSpace) {
      const Vec2 units = c->CanvasSize();
      if (!OnScreen(c->CanvasToPixels({0, 0, units.x, units.y}), size)) continue;
    }
    // Groups above the canvas count too.
    GroupState above;
    if (Transform* p = c->transform().parent()) above = ResolveGroups(p->gameObject());
    Collect(c->transform(), above, RectTransform::CanvasFrame(*c), CanvasWalk{c, c->scaleFactor(), &out});
  }
  return out;
}

void UiSystem::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_TEXTINPUT) pendingTyped_ += event.text.text;
}

std::string UiSystem::TakeTextInput() { return std::exchange(frameTyped_, std::string()); }

void UiSystem::SetTextInputActive(bool on) {
  if (on == textInput_) return;
  textInput_ = on;
  if (!render_ || !render_->sdl()) return;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void UiSystem::BeginFrame(Engine& engine) {
  frameTyped_ = std::exchange(pendingTyped_, std::string());
  if (attached_) return;
  attached_ = true;
  // Canvases enabled before this system existed.
  for (Canvas* c : engine.FindObjectsOfType<Canvas>()) RegisterCanvas(c);
  render_ = engine.GetSystem<RenderSystem>();
  if (!render_) return;
  if (SDL_Renderer* r = render_->sdl()) {
    text_ = std::make_unique<TextTextureCache>(r);
    shapes_ = std::make_unique<ShapeCache>(r);
  }
  // The pass outlives nothing: once this system is gone it draws nothing.
  std::weak_ptr<char> alive = alive_;
  render_->AddOverlayPass(kOverlayOrder, [this, alive](SDL_Renderer* renderer) {
    if (!alive.expired()) DrawCanvases(renderer);
  });
}

void UiSystem::DrawCanvases(SDL_Renderer* renderer) {
  if (!renderer || !text_ || !shapes_) return;
  UiDrawContext ctx;
  ctx.renderer = renderer;
  ctx.render = render_;
  ctx.text = text_.get();
  ctx.shapes = shapes_.get();
  const Vec2 out = screenSize();
  ctx.outputHeight = out.y;
  for (const Element& e : CollectElements(true)) {
    if (e.group.alpha <= 0 || !OnScreen(e.pixelRect, out)) continue;
    ctx.scaleFactor = e.canvas->scaleFactor();
    e.graphic->Draw(ctx, e.pixelRect, e.group.alpha);
  }
  text_->EndFrame();
  shapes_->EndFrame();
}

}  // namespace gyre
