/*
 * Reads the drawn pixels back from SDL, encodes them as PNG in memory and writes the file.
 * CaptureScreenshot only leaves a path with the render system, whose next Draw calls
 * WriteRendererPng before presenting.
 */
#include "platform/render/screen_capture.h"

#include <SDL2/SDL.h>
#include <vector>

#include "platform/engine.h"
#include "platform/file_read.h"
#include "platform/log.h"
#include "platform/render/render_system.h"
#include "platform/sdl_image_library.h"

namespace gyre {

namespace {

// The PNG bytes of `surface`, encoded in memory so that writing the file is one checked step.
bool EncodePng(const SdlImageLibrary& image, SDL_Surface* surface, std::vector<unsigned char>& out) {
  // A write-only stream that appends to `out`, so the encoder needs no size in advance.
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return false;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* ops) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(ops->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* ops, Sint64 offset, int whence) -> Sint64 {
    const auto size = static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(ops->hidden.unknown.data1)->size());
    // Bytes are only appended, so the current position and the end are both the size. Other seeks
    // report failure.
    return (whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0 ? size : -1;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
    auto* bytes = static_cast<std::vector<unsigned char>*>(ops->hidden.unknown.data1);
    const auto* from = static_cast<const unsigned char*>(data);
    // SDL expects the number of objects back, not bytes: size 4 and count 3 append 12 bytes and
    // return 3.
    bytes->insert(bytes->end(), from, from + size * count);
    return count;
  };
  rw->close = [](SDL_RWops* ops) -> int {
    // Frees the stream alone; the vector belongs to the caller.
    SDL_FreeRW(ops);
    return 0;
  };
  // The final 1 makes the encoder close the stream, which frees `rw`; it must not be touched after
  // this call.
  return image.SavePNG_RW(surface, rw, 1) == 0 && !out.empty();
}

}  // namespace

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
  // Surface and read use the same pixel format, and the pitch is passed because rows may be
  // padded.
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) == 0;
  if (!ok) Log::Error(std::string("Screen capture failed: ") + SDL_GetError());
  std::vector<unsigned char> png;
  // From here each step runs only while `ok` holds, so one failure logs one error and the surface
  // is freed on a single path.
  const SdlImageLibrary* image = ok ? SdlImageLibrary::Get() : nullptr;
  if (ok && (!image || !EncodePng(*image, surface, png))) {
    Log::Error(std::string("Screen capture failed: cannot encode the picture (") +
               (image ? SDL_GetError() : "SDL_image is not available") + ")");
    ok = false;
  }
  SDL_FreeSurface(surface);
  std::string error;
  if (ok && !WriteWholeFile(path, png, error)) {
    Log::Error("Screen capture failed: cannot write " + path + " (" + error + ")");
    ok = false;
  }
  return ok;
}

bool CaptureScreenshot(Engine& engine, std::string path) {
  auto* rs = engine.GetSystem<RenderSystem>();
  if (!rs || !rs->sdl()) {
    Log::Warning("Screen capture skipped: no window");
    return false;
  }
  // True means the capture is queued, not written; the outcome shows in lastCaptureSucceeded after
  // the next Draw.
  rs->CaptureNextFrame(std::move(path));
  return true;
}

}  // namespace gyre
