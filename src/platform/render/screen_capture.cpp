#include "platform/render/screen_capture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/render_system.h"

namespace gyre {

bool WriteRendererPng(SDL_Renderer* renderer, const std::string& path) {
  int w = 0, h = 0;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    Log::Error("Screen capture failed: no output to read");
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!surface) {
    Log::Error(std::string("Screen capture failed: ") + SDL_GetError());
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) == 0;
  if (!ok) Log::Error(std::string("Screen capture failed: ") + SDL_GetError());
  if (ok && IMG_SavePNG(surface, path.c_str()) != 0) {
    Log::Error("Screen capture failed: cannot write " + path + " (" + IMG_GetError() + ")");
    ok = false;
  }
  SDL_FreeSurface(surface);
  return ok;
}

bool CaptureScreenshot(Engine& engine, std::string path) {
  auto* rs = engine.GetSystem<RenderSystem>();
  if (!rs || !rs->sdl()) {
    Log::Warning("Screen capture skipped: no window");
    return false;
  }
  rs->CaptureNextFrame(std::move(path));
  return true;
}

}  // namespace gyre
