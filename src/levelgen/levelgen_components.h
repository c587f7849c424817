#pragma once
// Registration of the level-generation components (chunks, the two generators, endless score).

namespace gyre {

class ComponentRegistry;

void RegisterLevelgenComponents(ComponentRegistry& registry);

}  // namespace gyre
