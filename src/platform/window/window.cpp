/*
 * Opens an SDL window with a renderer and switches it in and out of fullscreen. Open builds the
 * object step by step and gives each failing step its own error text. SetFullscreen takes one of
 * two ways, depending on whether a window manager is there to act on the request, and HandleKey
 * calls it for the shortcuts. When a switch reports failure, fullscreen_ keeps its old value, so
 * the next toggle tries the same switch again.
 */
#include "platform/window/window.h"

#include <algorithm>
#include <cstdlib>

#include <SDL2/SDL.h>

#include "platform/log.h"
#include "platform/window/window_manager_check.h"

namespace gyre {

namespace {
// A variable that is set but empty counts as not set.
bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}
}  // namespace

bool Window::DisplayAnnounced() { return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY"); }

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  if (!DisplayAnnounced()) {
    error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    return nullptr;
  }
  // SDL reads this hint when a texture is created, so it has to be set before the first one; "1"
  // asks for linear filtering.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display (") + SDL_GetError() + ")";
    return nullptr;
  }

  std::unique_ptr<Window> w(new Window());
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(options.width, 64), std::max(options.height, 64), flags);
  if (!w->window_) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    // The destructor releases the subsystems only when there is a window, so this path has to do
    // it itself.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // Fullscreen after creation, the same way F11 does (which works without a window manager).
  if (options.fullscreen) w->SetFullscreen(true);
  Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, rflags);
  if (!w->renderer_) {
    Log::Warning(std::string("No accelerated renderer, using the software one: ") + SDL_GetError());
    // The vsync flag is not passed on here, so options.vsync has no effect on this renderer.
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!w->renderer_) {
    error = std::string("cannot create a renderer (") + SDL_GetError() + ")";
    return nullptr;  // the destructor closes the window
  }
  SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
  return w;
}

Window::~Window() {
  // The renderer draws into the window, so it goes first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
}

void Window::SetFullscreen(bool on) {
  // A repeated request must stop here: without a window manager, a second switch on would save the
  // fullscreen rectangle as the windowed one.
  if (on == fullscreen_) return;
  if (!HasWindowManager(window_)) {
    // Nobody would act on a fullscreen request: cover the display with the window ourselves, so
    // the drawable size stays the window's real size.
    if (on) {
      SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
      SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
      SDL_Rect bounds{0, 0, 0, 0};
      // SDL gives a negative index when it cannot tell the display; display 0 is used then. A
      // failure returns before the window has been touched.
      if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0) {
        Log::Warning(std::string("Fullscreen switch failed: ") + SDL_GetError());
        return;
      }
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
    } else {
      SDL_SetWindowBordered(window_, SDL_TRUE);
      SDL_SetWindowSize(window_, windowedW_, windowedH_);
      SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
    fullscreen_ = on;
    return;
  }
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Fullscreen switch failed: ") + SDL_GetError());
    return;
  }
  fullscreen_ = on;
}

bool Window::HandleKey(const SDL_Event& e) {
  if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
  const SDL_Keycode k = e.key.keysym.sym;
  // A shortcut's key is the window's from its press to its release, repeats included: the game
  // never sees half of it (Enter's release would be a release of the one button).
  const auto held = std::find(shortcutKeys_.begin(), shortcutKeys_.end(), k);
  // The release is matched by key alone, without modifiers, so letting go of Alt before Enter
  // still ends the shortcut.
  if (e.type == SDL_KEYUP) {
    if (held == shortcutKeys_.end()) return false;
    shortcutKeys_.erase(held);
    return true;
  }
  // Repeats never toggle, or holding F11 would flicker between the two modes.
  if (e.key.repeat) return held != shortcutKeys_.end();
  const bool altEnter = (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
  if (k != SDLK_F11 && !altEnter) return false;
  // A release erases one entry, so a key listed twice would still count as held after it.
  if (held == shortcutKeys_.end()) shortcutKeys_.push_back(k);  // a release lost to a focus change
  SetFullscreen(!fullscreen_);
  return true;
}

std::string NoDisplayMessage(const std::string& reason) {
  return "gyre: cannot open the game window: " + reason +
         "; run headless with `gyre run --headless --scene NAME --frames N`, or under a virtual "
         "display with `xvfb-run -a gyre ...`";
}

}  // namespace gyre
