#pragma once
// The content fields every selectable takes (interactable, target graphic, the state colours and
// explicit navigation), for registering a Selectable type of the engine's or the game's.
#include <string>

#include "platform/field_codec.h"
#include "platform/registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace gyre {

template <typename T>
ComponentType<T> AddSelectable(ComponentRegistry& registry, std::string name) {
  return registry.Add<T>(std::move(name))
      .template Field<bool>("interactable", &T::interactable)
      .template Field<Ref<Graphic>>("targetGraphic", &T::targetGraphic)
      .template Field<Color>("normalColor", &T::normalColor)
      .template Field<Color>("highlightedColor", &T::highlightedColor)
      .template Field<Color>("pressedColor", &T::pressedColor)
      .template Field<Color>("selectedColor", &T::selectedColor)
      .template Field<Color>("disabledColor", &T::disabledColor)
      .template Field<Ref<Selectable>>("selectOnUp", &T::selectOnUp)
      .template Field<Ref<Selectable>>("selectOnDown", &T::selectOnDown)
      .template Field<Ref<Selectable>>("selectOnLeft", &T::selectOnLeft)
      .template Field<Ref<Selectable>>("selectOnRight", &T::selectOnRight)
      .Method("Select", &T::Select);
}

}  // namespace gyre
