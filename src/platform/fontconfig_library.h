#pragma once
// fontconfig's functions, from the library opened on first use (see SharedLibrary): only a run
// that lays out text looks up installed fonts.
#include <fontconfig/fontconfig.h>

namespace gyre {

class SharedLibrary;

struct FontconfigLibrary {
  decltype(&::FcInit) Init = nullptr;
  decltype(&::FcFini) Fini = nullptr;
  decltype(&::FcPatternCreate) PatternCreate = nullptr;
  decltype(&::FcPatternDestroy) PatternDestroy = nullptr;
  decltype(&::FcPatternAddString) PatternAddString = nullptr;
  decltype(&::FcPatternAddInteger) PatternAddInteger = nullptr;
  decltype(&::FcPatternGetString) PatternGetString = nullptr;
  decltype(&::FcPatternGetInteger) PatternGetInteger = nullptr;
  decltype(&::FcConfigSubstitute) ConfigSubstitute = nullptr;
  decltype(&::FcDefaultSubstitute) DefaultSubstitute = nullptr;
  decltype(&::FcFontMatch) FontMatch = nullptr;
  decltype(&::FcStrCmpIgnoreCase) StrCmpIgnoreCase = nullptr;

  /// The process's fontconfig, loaded on the first call (not started: see FontLibrary); nullptr,
  /// logged once, when it or one of these functions is missing. No installed font is found then.
  static const FontconfigLibrary* Get();
  /// Fills `api` from `library`; false (each missing function logged) unless all are there.
  static bool Bind(SharedLibrary& library, FontconfigLibrary& api);
};

}  // namespace gyre
