#include "platform/ui/canvas_group.h"

#include "platform/game_object.h"
#include "platform/math.h"

namespace gyre {

void CanvasGroup::SetAlpha(float a) { alpha = Clamp01(a); }

GroupState ResolveGroups(const GameObject& object) {
  GroupState state;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    // Walked every frame for every selectable: read the components in place, no list built.
    for (const auto& c : t->gameObject().components()) {
      const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->enabled()) continue;
      state.alpha *= Clamp01(g->alpha);
      state.interactable = state.interactable && g->interactable;
      state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return state;
}

}  // namespace gyre
