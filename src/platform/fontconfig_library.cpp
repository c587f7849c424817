/*
 * Fills a table of fontconfig function pointers from a shared library. Get passes the library's
 * name to BindOnce, and Bind looks up each function by its exported name.
 */
#include "platform/fontconfig_library.h"

#include "platform/shared_library.h"

namespace gyre {

bool FontconfigLibrary::Bind(SharedLibrary& library, FontconfigLibrary& api) {
  // Every function is looked up, so that the log names all that are missing.
  bool ok = library.Resolve(api.Init, "FcInit");
  // The lookup stands left of && so that it runs even when ok is already false; the other way
  // round, the first missing function would skip every later lookup.
  ok = library.Resolve(api.Fini, "FcFini") && ok;
  ok = library.Resolve(api.PatternCreate, "FcPatternCreate") && ok;
  ok = library.Resolve(api.PatternDestroy, "FcPatternDestroy") && ok;
  ok = library.Resolve(api.PatternAddString, "FcPatternAddString") && ok;
  ok = library.Resolve(api.PatternAddInteger, "FcPatternAddInteger") && ok;
  ok = library.Resolve(api.PatternGetString, "FcPatternGetString") && ok;
  ok = library.Resolve(api.PatternGetInteger, "FcPatternGetInteger") && ok;
  ok = library.Resolve(api.ConfigSubstitute, "FcConfigSubstitute") && ok;
  ok = library.Resolve(api.DefaultSubstitute, "FcDefaultSubstitute") && ok;
  ok = library.Resolve(api.FontMatch, "FcFontMatch") && ok;
  ok = library.Resolve(api.StrCmpIgnoreCase, "FcStrCmpIgnoreCase") && ok;
  return ok;
}

const FontconfigLibrary* FontconfigLibrary::Get() { return BindOnce<FontconfigLibrary>(GYRE_FONTCONFIG_SONAME); }

}  // namespace gyre
