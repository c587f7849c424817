#pragma once
// What the application says about itself: its version, the platform it runs on, and whether it is
// a developer build (Debug), in which developer test keys are live.
#include <string>

namespace gyre {

/// The application's version text ("0.1.0").
std::string ApplicationVersion();
/// The platform's name as the engine's window layer names it ("Linux", "Windows", "Mac OS X").
std::string PlatformName();

#ifdef GYRE_DEVELOPER_BUILD
inline constexpr bool kDeveloperBuild = true;
#else
inline constexpr bool kDeveloperBuild = false;
#endif

}  // namespace gyre
