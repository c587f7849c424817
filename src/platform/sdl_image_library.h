#pragma once
// SDL_image's functions, from the library opened on first use (see SharedLibrary): a headless run
// loads no picture, and SDL_image pulls in every image codec it knows. Its errors are SDL's own
// (SDL_GetError).
#include <SDL2/SDL_image.h>

namespace gyre {

class SharedLibrary;

struct SdlImageLibrary {
  decltype(&::IMG_Init) Init = nullptr;
  decltype(&::IMG_Load) Load = nullptr;
  decltype(&::IMG_SavePNG_RW) SavePNG_RW = nullptr;

  /// The process's SDL_image, loaded (and its PNG support started) on the first call; nullptr,
  /// logged once, when it or one of these functions is missing. Callers then go without pictures.
  static const SdlImageLibrary* Get();
  /// Fills `api` from `library` and starts its PNG support; false (each missing function logged)
  /// unless all are there.
  static bool Bind(SharedLibrary& library, SdlImageLibrary& api);
};

}  // namespace gyre
