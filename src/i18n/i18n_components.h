#pragma once
// Registers the text-binding components (StringLoader, FontSizeGroup, TextGroup) for content.
namespace gyre {

class ComponentRegistry;

void RegisterI18nComponents(ComponentRegistry& registry);

}  // namespace gyre
