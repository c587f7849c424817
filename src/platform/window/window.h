#pragma once
// The game window: SDL2, resizable, high-DPI aware (drawing uses the drawable size in pixels),
// vertical synchronisation, fullscreen on the desktop's resolution toggled by F11 and Alt+Enter.
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace gyre {

struct WindowOptions {
  std::string title = "Gyre";
  /// Window size in screen points (before the DPI scale).
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool vsync = true;
  /// Not shown on screen (benchmarks, screenshots); still drawn and captured.
  bool hidden = false;
};

class Window {
 public:
  /// Whether a display server is announced (DISPLAY or WAYLAND_DISPLAY).
  static bool DisplayAnnounced();
  /// Opens the window and its renderer; null with `error` set when there is no display or SDL
  /// cannot create them.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  /// Handles the window's own keys (F11, Alt+Enter); true when `event` was one of them, or the
  /// release or a repeat of one (those never reach the game either).
  bool HandleKey(const SDL_Event& event);

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool fullscreen_ = false;
  // Keys of a shortcut that are still held.
  std::vector<int> shortcutKeys_;
  // Where the window was before fullscreen without a window manager (restored on leaving).
  int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;
};

/// The line printed when a window cannot open, pointing to what runs without one.
std::string NoDisplayMessage(const std::string& reason);

}  // namespace gyre
