#pragma once
// Whether a window manager runs for a window's display. Without one (a bare X server, a kiosk),
// nothing answers a fullscreen request: SDL then believes the window covers the screen while it
// keeps its size, and draws a cropped picture.
struct SDL_Window;

namespace gyre {

/// False only on an X11 display where no window manager announces itself; true elsewhere.
bool HasWindowManager(SDL_Window* window);

}  // namespace gyre
