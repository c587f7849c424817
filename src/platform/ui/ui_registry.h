#pragma once
// Registers the UI component types (canvases, rectangles, graphics, widgets, event system).
#include "platform/registry.h"

namespace gyre {

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace gyre
