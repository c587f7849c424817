#pragma once
// Starting the game itself in the window: the scene a launch opens, and the level choice of
// `gyre play --level N`.
#include <string>

namespace gyre {

class Engine;

/// The launch's first scene: the saved current level's scene when the build has it (a generated
/// level excepted: its number travels through the catalogue's load), else the first scene of the
/// build that the level catalogue holds, or "" when none does.
std::string GameStartScene(Engine& engine);
/// Makes `levelNumber` the saved current level, as choosing it on the level map would; false
/// with `error` filled when there is no such level or it is not unlocked and available.
bool ChooseLevelToPlay(Engine& engine, int levelNumber, std::string& error);

}  // namespace gyre
