#pragma once
// Shared by the drawing benchmarks: a 1280×720 window without vertical synchronisation (so frames
// are not held to the display), the resident memory of the process, and a full-frame sync.
#include <SDL2/SDL.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/window/window.h"

namespace gyre::bench {

inline std::unique_ptr<Window> OpenBenchWindow(std::string& error) {
  WindowOptions o;
  o.title = "gyre bench";
  o.vsync = false;
  return Window::Open(o, error);
}

/// Resident set size of this process in MiB (Linux), or 0.
inline double ResidentMiB() {
  std::ifstream in("/proc/self/status");
  std::string key;
  while (in >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      in >> kb;
      return kb / 1024.0;
    }
    in.ignore(1 << 12, '\n');
  }
  return 0;
}

/// Waits until the frame just presented has been rasterised: reading one pixel back cannot
/// finish before the driver has drawn it. Both loops end their frames with it, so the software
/// rasteriser's time is counted the same way on each side.
inline void WaitForFrame(SDL_Renderer* r) {
  SDL_Rect px{0, 0, 1, 1};
  Uint32 v = 0;
  SDL_RenderReadPixels(r, &px, SDL_PIXELFORMAT_ARGB8888, &v, 4);
}

}  // namespace gyre::bench
