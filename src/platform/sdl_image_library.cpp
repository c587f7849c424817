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
  return ok;
}

const SdlImageLibrary* SdlImageLibrary::Get() {
  struct Loaded {
    SharedLibrary library{GYRE_SDL_IMAGE_SONAME};
    SdlImageLibrary api;
    bool ok = false;
    Loaded() {
      ok = library.ok() && Bind(library, api);
      if (ok && (api.Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        Log::Warning(std::string("PNG support unavailable: ") + SDL_GetError());
    }
  };
  static Loaded loaded;  // a function-local static: loaded once, thread-safely
  return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace gyre
