#pragma once
// Registers the analytics component types so that content can name them.
#include "platform/registry.h"

namespace gyre {

/// Adds the uploader, VAMan, to `registry`.
void RegisterAnalyticsComponents(ComponentRegistry& registry);

}  // namespace gyre
