#include "platform/ui/canvas_group.h"

#include "platform/game_object.h"
#include "platform/math.h"

namespace gyre {

void CanvasGroup::SetAlpha(float a) { alpha = Clamp01(a); }

GroupState ResolveGroups(const GameObject& object) {
  GroupState state;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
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
