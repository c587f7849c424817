#pragma once
// The rules every playable level scene keeps, checked on the built scene: one GameManager, one
// ball, exactly one last loop (scripted levels, which win by their own script, have none),
// camera-tracked objects numbered 0…n−1, and every mover activator waiting for a loop. Building
// the scenes also counts their strawberries (points).
#include <string>
#include <vector>

#include "platform/scene_def.h"

namespace gyre {

class JsonContentLibrary;
struct Settings;

/// The strawberries (Morango) one level scene holds.
struct LevelPoints {
  int level = 0;
  std::string scene;
  int points = 0;
};

/// Builds each scene of the build that the level catalogue plays (the menu, generated, endless
/// and closing scenes aside) in a headless engine and reports what breaks the rules. With
/// `points`, also lists each such scene's strawberries, in the build's scene order.
std::vector<ContentProblem> CheckLevelScenes(const Settings& settings, JsonContentLibrary& content,
                                             std::vector<LevelPoints>* points = nullptr);

/// Builds each chunk template under "Prefabs/FreeChunks" and reports what breaks the chunk rules:
/// a numbered name, a Chunk on the root with its exit element, camera-tracked objects numbered
/// 0…n−1, a next-chunk area whose corners lie 9 to 13 units from the exit, and mechanic types
/// equal to the ones the content index's "chunks" section gives the number.
std::vector<ContentProblem> CheckChunkTemplates(const Settings& settings, JsonContentLibrary& content);

}  // namespace gyre
