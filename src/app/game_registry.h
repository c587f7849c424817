#pragma once
// The composition of the game: every folder's component types, and the per-engine hooks of the
// features that react to the game's events without a component of their own.
#include "platform/registry.h"

namespace gyre {

class Engine;

/// Adds every game component type to `registry`, folder by folder.
void RegisterGameComponents(ComponentRegistry& registry);

/// Connects `engine`'s game events to the features that hear them without a component (the
/// analytics front). Call once per engine, before its first scene.
void ConnectGameFeatures(Engine& engine);

}  // namespace gyre
