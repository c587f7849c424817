#include "platform/render/renderer_2d.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/render/render_system.h"
#include "platform/render/sorting_layers.h"
#include "platform/transform.h"

namespace gyre {

int Renderer2D::sortingLayerRank() {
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

void Renderer2D::OnEnable() {
  if (auto* rs = engine().GetSystem<RenderSystem>()) rs->AddRenderer(this);
}

void Renderer2D::OnDisable() {
  if (auto* rs = engine().GetSystem<RenderSystem>()) rs->RemoveRenderer(this);
}

}  // namespace gyre
