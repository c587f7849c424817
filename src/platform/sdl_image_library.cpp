#include "platform/sdl_image_library.h"

#include <string>

#include "platform/log.h"
#include "platform/shared_library.h"

namespace gyre {

bool SdlImageLibrary::Bind(SharedLibrary& library, SdlImageLibrary& api) {
  // Every function is looked up, so that the log names all that are missing.
  bool ok = library.Resolve(api.Init, "IMG_Init");
  ok = library.Resolve(api.Load, "IMG_Load") && ok;
  ok = library.Resolve(api.SavePNG_RW, "IMG_SavePNG_RW") && ok;
  if (ok && (api.Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    Log::Warning(std::string("PNG support unavailable: ") + SDL_GetError());
  return ok;
}

const SdlImageLibrary* SdlImageLibrary::Get() { return BindOnce<SdlImageLibrary>(GYRE_SDL_IMAGE_SONAME); }

}  // namespace gyre
