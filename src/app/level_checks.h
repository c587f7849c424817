#pragma once
// The rules every playable level scene keeps, checked on the built scene: one GameManager, one
// ball, exactly one last loop (scripted levels, which win by their own script, have none), and
// camera-tracked objects numbered 0…n−1.
#include <vector>

#include "platform/scene_def.h"

namespace gyre {

class JsonContentLibrary;
struct Settings;

/// Builds each scene of the build that the level catalogue plays (the menu, generated, endless
/// and closing scenes aside) in a headless engine and reports what breaks the rules.
std::vector<ContentProblem> CheckLevelScenes(const Settings& settings, JsonContentLibrary& content);

}  // namespace gyre
