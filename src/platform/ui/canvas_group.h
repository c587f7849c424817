#pragma once
// Groups the UI below an object: its alpha multiplies down the hierarchy (nested groups
// multiply); `interactable` false makes every selectable below ignore input; `blocksRaycasts`
// false lets the pointer pass through every graphic below to whatever lies behind.
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace gyre {

class CanvasGroup : public Component {
 public:
  float alpha = 1;              ///< opacity in [0, 1], multiplied with the groups above
  bool interactable = true;     ///< false: selectables below do not react
  bool blocksRaycasts = true;   ///< false: the pointer passes through the graphics below
  bool ignoreParentGroups = false;  ///< true: the groups above do not affect this one

  /// Setter for tweens: alpha clamped to [0, 1].
  void SetAlpha(float a);
};

/// The combined effect of the groups above an object.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

/// Combines the enabled groups on `object` and its ancestors (stopping at ignoreParentGroups).
GroupState ResolveGroups(const GameObject& object);

/// A group found on an object or an ancestor, `level` steps up from the object (0: itself).
struct GroupAt {
  size_t level;
  const CanvasGroup* group;
};
/// ResolveGroups over groups already found, nearest first (destroyed ones are passed over).
GroupState CombineGroups(const std::vector<GroupAt>& groups);

/// ResolveGroups for one object asked every frame (a selectable): the groups are looked up once,
/// and again only when the object's chain of parents, or the components along it, change.
class GroupLookup {
 public:
  GroupState Resolve(const GameObject& object);
  /// Times the groups were looked up (tests).
  int lookups() const { return lookups_; }

 private:
  struct Level {
    Ref<GameObject> object;
    unsigned long long componentsVersion;
  };
  bool Current(const GameObject& object) const;
  std::vector<Level> chain_;
  // The object and the engine's hierarchy version the chain was last found current at: while
  // neither changes, nothing along the chain did.
  const GameObject* checkedObject_ = nullptr;
  unsigned long long checkedVersion_ = 0;
  std::vector<GroupAt> groups_;
  int lookups_ = 0;
};

}  // namespace gyre
