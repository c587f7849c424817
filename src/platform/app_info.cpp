#include "platform/app_info.h"

#include <SDL2/SDL.h>

namespace gyre {

std::string ApplicationVersion() { return GYRE_VERSION; }

std::string PlatformName() { return SDL_GetPlatform(); }

}  // namespace gyre
