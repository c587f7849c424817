/*
 * Implements what all world renderers share: a cached layer rank, the depth, a bounds helper, and
 * registration with the render system while enabled.
 */
#include "platform/render/renderer_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/render/render_system.h"
#include "platform/render/sorting_layers.h"
#include "platform/transform.h"

namespace gyre {

int Renderer2D::sortingLayerRank() {
  // The name is public and may change at any time, so the cache remembers which name it ranked;
  // the warning comes once per change of name, not once per frame.
  if (rank_ < 0 || rankedName_ != sortingLayerName) {
    rankedName_ = sortingLayerName;
    rank_ = SortingLayerRank(sortingLayerName);
    if (!IsSortingLayer(sortingLayerName))
      Log::Warning("Unknown sorting layer \"" + sortingLayerName + "\" on " + gameObject().name() +
                   "; drawn as Default");
  }
  return rank_;
}

float Renderer2D::worldZ() const { return transform().worldZ(); }

bool Renderer2D::BoundsOf(const std::vector<Vec2>& points, float margin, Rect& bounds) {
  if (points.empty()) return false;
  Vec2 lo = points.front(), hi = points.front();
  for (Vec2 p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // A negative margin still grows the rectangle. Points (0, 0) and (2, 1) with margin 0.5 give x
  // and y of -0.5, width 3 and height 2.
  margin = std::fabs(margin);
  bounds = {lo.x - margin, lo.y - margin, hi.x - lo.x + 2 * margin, hi.y - lo.y + 2 * margin};
  return true;
}

void Renderer2D::OnEnable() {
  if (auto* rs = engine().GetSystem<RenderSystem>()) rs->AddRenderer(this);
}

void Renderer2D::OnDisable() {
  if (auto* rs = engine().GetSystem<RenderSystem>()) rs->RemoveRenderer(this);
}

}  // namespace gyre
