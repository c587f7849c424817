/*
 * Shows, hides and queries the mouse cursor through SDL once its video subsystem is initialised.
 */
#include "platform/ui/cursor.h"

#include <SDL.h>

namespace gyre {

void SetCursorVisible(bool visible) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool CursorVisible() { return !SDL_WasInit(SDL_INIT_VIDEO) || SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

}  // namespace gyre
