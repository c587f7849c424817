#include "platform/app_info.h"

#include <SDL2/SDL.h>

namespace gyre {

std::string ApplicationVersion() { return GYRE_VERSION; }

// SDL's name for the platform is fixed when SDL is built; on Linux it is known without loading
// SDL, which a headless run that sends analytics never does.
std::string PlatformName() {
#if defined(__linux__)
  return "Linux";
#else
  return SDL_GetPlatform();
#endif
}

}  // namespace gyre
