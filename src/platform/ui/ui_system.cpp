#include "platform/ui/ui_system.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include <SDL.h>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/render_system.h"
#include "platform/text/text_texture_cache.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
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

// The objects below a root canvas in hierarchy order (depth first), each with the components the
// walk reads, so that a frame asks no object for its components. Active flags, enabled flags,
// alphas and rectangles are read as the walk goes: only the hierarchy and the components are
// kept, and they are looked up again whenever the engine's hierarchy version changes.
struct CanvasPlan {
  struct Node {
    const GameObject* object;
    RectTransform* rect;
    size_t groups, groupsEnd;      // into `groups`
    size_t graphics, graphicsEnd;  // into `graphics`
    size_t end;                    // the node after this one's subtree
  };
  std::vector<Node> nodes;
  std::vector<CanvasGroup*> groups;
  std::vector<Graphic*> graphics;
  // The groups on the objects above the canvas, nearest first, each with its distance up.
  std::vector<GroupAt> above;

  explicit CanvasPlan(const Canvas& canvas) {
    Add(canvas.transform());
    size_t level = 0;
    for (const Transform* t = canvas.transform().parent(); t; t = t->parent(), ++level)
      for (const auto& c : t->gameObject().components())
        if (const auto* g = c->As<CanvasGroup>()) above.push_back({level, g});
  }

  // ResolveGroups of the canvas's parent, over the groups found.
  GroupState GroupsAbove() const { return CombineGroups(above); }

  // Walks node `i` and its subtree; returns the node after it.
  size_t Walk(size_t i, GroupState state, const RectTransform::Frame& space, const CanvasWalk& walk) const {
    const Node& n = nodes[i];
    if (!n.object->activeSelf()) return n.end;
    for (size_t k = n.groups; k < n.groupsEnd; ++k)
      if (groups[k]->enabled() && groups[k]->ignoreParentGroups) state = GroupState{};
    for (size_t k = n.groups; k < n.groupsEnd; ++k) {
      const CanvasGroup* g = groups[k];
      if (!g->enabled()) continue;
      state.alpha *= Clamp01(g->alpha);
      state.interactable = state.interactable && g->interactable;
      state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
    }
    RectTransform::Frame mine = n.rect ? n.rect->PlaceIn(space) : space;
    if (n.rect && n.graphics != n.graphicsEnd) {
      Rect pixels = walk.ToPixels(n.rect->CanvasRectOf(mine));
      for (size_t k = n.graphics; k < n.graphicsEnd; ++k)
        if (graphics[k]->enabled()) walk.out->push_back({graphics[k], pixels, state, walk.canvas});
    }
    RectTransform::Frame childSpace = n.rect ? n.rect->ChildSpace(mine) : space;
    for (size_t c = i + 1; c < n.end;) c = Walk(c, state, childSpace, walk);
    return n.end;
  }

 private:
  void Add(const Transform& t) {
    const GameObject& object = t.gameObject();
    const size_t at = nodes.size();
    const size_t groupsBegin = groups.size();
    for (CanvasGroup* g : object.GetComponents<CanvasGroup>()) groups.push_back(g);
    const size_t graphicsBegin = graphics.size();
    for (Graphic* g : object.GetComponents<Graphic>()) graphics.push_back(g);
    nodes.push_back({&object, object.GetComponent<RectTransform>(), groupsBegin, groups.size(), graphicsBegin,
                     graphics.size(), 0});
    for (const Transform* child : t.children()) Add(*child);
    nodes[at].end = nodes.size();
  }
};

// Whether a graphic over `r` can show on an output of `size` pixels. A text may run past its
// rectangle, so only one further than its own size off every edge is left out (a world-space
// panel by a loop far from the camera).
bool OnScreen(const Rect& r, Vec2 size) {
  const float margin = std::max(r.w, r.h);
  return r.x + r.w + margin >= 0 && r.x - margin <= size.x && r.y + r.h + margin >= 0 && r.y - margin <= size.y;
}

}  // namespace

// Each root canvas's plan, all dropped when the engine's hierarchy version changes (an object
// re-parented, a component added or removed, an object destroyed).
class CanvasPlans {
 public:
  const CanvasPlan& For(const Canvas& canvas) {
    Refresh(canvas);
    return byCanvas_.try_emplace(&canvas, canvas).first->second;
  }
  // Canvas::isRootCanvas, which walks the parents, asked once per hierarchy version.
  bool IsRoot(const Canvas& canvas) {
    Refresh(canvas);
    auto [it, added] = isRoot_.try_emplace(&canvas, false);
    if (added) it->second = canvas.isRootCanvas();
    return it->second;
  }
  void Forget(const Canvas* canvas) {
    byCanvas_.erase(canvas);
    isRoot_.erase(canvas);
  }

 private:
  void Refresh(const Canvas& canvas) {
    const unsigned long long version = canvas.engine().hierarchyVersion();
    if (version == version_) return;
    byCanvas_.clear();
    isRoot_.clear();
    version_ = version;
  }
  unsigned long long version_ = 0;
  std::unordered_map<const Canvas*, CanvasPlan> byCanvas_;
  std::unordered_map<const Canvas*, bool> isRoot_;
};

UiSystem::UiSystem() : plans_(std::make_unique<CanvasPlans>()) {}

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

void UiSystem::UnregisterCanvas(Canvas* canvas) {
  std::erase(canvases_, canvas);
  plans_->Forget(canvas);
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
  std::vector<Canvas*> out;
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && plans_->IsRoot(*c)) out.push_back(c);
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
    const CanvasPlan& plan = plans_->For(*c);
    plan.Walk(0, plan.GroupsAbove(), RectTransform::CanvasFrame(*c), CanvasWalk{c, c->scaleFactor(), &out});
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
