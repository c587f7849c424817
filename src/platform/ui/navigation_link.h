#pragma once
// Sets a selectable's neighbours from another file: a template's buttons cannot name the objects of
// the scene it is dropped into, so the scene links them here. Only the directions given are set.
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ui/selectable.h"

namespace gyre {

class NavigationLink : public Component {
 public:
  Ref<Selectable> from;
  Ref<Selectable> up, down, left, right;

  void Awake() override;
};

}  // namespace gyre
