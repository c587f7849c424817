#pragma once
// The string table against the scenes: every text bound to a string id (StringLoader) must name an
// id the table holds, and its text must fit its box in every language, at 16:9 and at 4:3.
// Placeholders are filled with "118" (the widest level number) for the check.
#include <vector>

#include "platform/scene_def.h"

namespace gyre {

class ContentLibrary;
struct Settings;

/// Builds each scene of the build headless and reports unknown ids and texts that overflow.
std::vector<ContentProblem> CheckSceneTexts(const Settings& settings, ContentLibrary& content);

}  // namespace gyre
