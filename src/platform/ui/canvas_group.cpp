/*
 * Works out the opacity, interactability and raycast blocking an object gets from the groups on
 * itself and its ancestors. ResolveGroups walks the hierarchy on every call. GroupLookup remembers
 * the groups it found and lets CombineGroups read their fields afresh, so a changed alpha shows
 * without a new lookup.
 */
#include "platform/ui/canvas_group.h"

#include "platform/engine.h"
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
      // Only noted here and acted on after the loop, so other groups on the same object still
      // count. Alphas of 0.5 here and 0.5 on the parent give 0.25, or 0.5 when this group ignores
      // its parents.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return state;
}

GroupState CombineGroups(const std::vector<GroupAt>& groups) {
  GroupState state;
  bool stop = false;
  for (size_t i = 0; i < groups.size(); ++i) {
    const CanvasGroup* g = groups[i].group;
    if (g->Alive() && g->enabled()) {
      state.alpha *= Clamp01(g->alpha);
      state.interactable = state.interactable && g->interactable;
      state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
      stop = stop || g->ignoreParentGroups;
    }
    // With levels 0, 0, 1 a stop raised by the first entry takes effect after the second, matching
    // ResolveGroups.
    const bool levelEnds = i + 1 == groups.size() || groups[i + 1].level != groups[i].level;
    if (stop && levelEnds) break;
  }
  return state;
}

bool GroupLookup::Current(const GameObject& object) const {
  size_t i = 0;
  for (const Transform* t = &object.transform(); t; t = t->parent(), ++i) {
    const GameObject& g = t->gameObject();
    if (i >= chain_.size() || chain_[i].object.Get() != &g || chain_[i].componentsVersion != g.componentsVersion())
      return false;
  }
  // Fewer ancestors than stored means the object moved up the hierarchy, so the stored chain is
  // stale.
  return i == chain_.size();
}

GroupState GroupLookup::Resolve(const GameObject& object) {
  const unsigned long long version = object.engine().hierarchyVersion();
  if ((&object != checkedObject_ || version != checkedVersion_) && !Current(object)) {
    ++lookups_;
    chain_.clear();
    groups_.clear();
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
      const GameObject& g = t->gameObject();
      for (const auto& c : g.components())
        if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get())) groups_.push_back({chain_.size(), group});
      chain_.push_back({Ref<GameObject>(const_cast<GameObject*>(&g)), g.componentsVersion()});
    }
  }
  // Recorded even when the chain proved current, so the next call at this version skips the walk.
  checkedObject_ = &object;
  checkedVersion_ = version;
  return CombineGroups(groups_);
}

}  // namespace gyre
