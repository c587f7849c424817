#pragma once
// Starting the game itself in the window: the scene a launch opens, the level choice of
// `gyre play --level N`, and the level a scene opened by name is.
#include <optional>
#include <string>

namespace gyre {

class Engine;

/// The launch's first scene: the saved current level's scene when the build has it (a generated
/// level excepted: its number travels through the catalogue's load), else the first scene of the
/// build that the level catalogue holds, or "" when none does.
std::string GameStartScene(Engine& engine);
/// The campaign level (0 … the last, endless mode) played in `scene`, for a scene the level
/// catalogue names; none for the main menu, the generated levels' shared scene and any other.
std::optional<int> LevelOfScene(const std::string& scene);
/// Makes `levelNumber` the saved current level, as choosing it on the level map would; false
/// with `error` filled when there is no such level or it is not unlocked and available.
bool ChooseLevelToPlay(Engine& engine, int levelNumber, std::string& error);

}  // namespace gyre
