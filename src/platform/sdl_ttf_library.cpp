/*
 * Fills a table of SDL_ttf function pointers by symbol name and hands out one copy for the whole
 * process. Get passes the soname to BindOnce, which opens the library and runs Bind; a single
 * missing symbol makes Get return nullptr.
 */
#include "platform/sdl_ttf_library.h"

#include "platform/shared_library.h"

namespace gyre {

bool SdlTtfLibrary::Bind(SharedLibrary& library, SdlTtfLibrary& api) {
  // Every function is looked up, so that the log names all that are missing.
  bool ok = library.Resolve(api.WasInit, "TTF_WasInit");
  // Resolve stands left of &&: after "ok &&" a first miss would skip the remaining lookups.
  ok = library.Resolve(api.Init, "TTF_Init") && ok;
  ok = library.Resolve(api.Quit, "TTF_Quit") && ok;
  ok = library.Resolve(api.OpenFontIndex, "TTF_OpenFontIndex") && ok;
  ok = library.Resolve(api.CloseFont, "TTF_CloseFont") && ok;
  ok = library.Resolve(api.GlyphIsProvided32, "TTF_GlyphIsProvided32") && ok;
  ok = library.Resolve(api.SizeUTF8, "TTF_SizeUTF8") && ok;
  ok = library.Resolve(api.FontAscent, "TTF_FontAscent") && ok;
  ok = library.Resolve(api.FontDescent, "TTF_FontDescent") && ok;
  ok = library.Resolve(api.FontLineSkip, "TTF_FontLineSkip") && ok;
  ok = library.Resolve(api.RenderUTF8_Blended, "TTF_RenderUTF8_Blended") && ok;
  return ok;
}

const SdlTtfLibrary* SdlTtfLibrary::Get() { return BindOnce<SdlTtfLibrary>(GYRE_SDL_TTF_SONAME); }

}  // namespace gyre
