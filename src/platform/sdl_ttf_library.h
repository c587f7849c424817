#pragma once
// SDL_ttf's functions, from the library opened on first use (see SharedLibrary): a run that draws
// no text never loads it, nor FreeType, HarfBuzz and GLib behind it. Its errors are SDL's own
// (SDL_GetError).
#include <SDL2/SDL_ttf.h>

namespace gyre {

class SharedLibrary;

struct SdlTtfLibrary {
  decltype(&::TTF_WasInit) WasInit = nullptr;
  decltype(&::TTF_Init) Init = nullptr;
  decltype(&::TTF_Quit) Quit = nullptr;
  decltype(&::TTF_OpenFontIndex) OpenFontIndex = nullptr;
  decltype(&::TTF_CloseFont) CloseFont = nullptr;
  decltype(&::TTF_GlyphIsProvided32) GlyphIsProvided32 = nullptr;
  decltype(&::TTF_SizeUTF8) SizeUTF8 = nullptr;
  decltype(&::TTF_FontAscent) FontAscent = nullptr;
  decltype(&::TTF_FontDescent) FontDescent = nullptr;
  decltype(&::TTF_FontLineSkip) FontLineSkip = nullptr;
  decltype(&::TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;

  /// The process's SDL_ttf, loaded on the first call (not started: see FontLibrary); nullptr,
  /// logged once, when it or one of these functions is missing. Text then lays out empty.
  static const SdlTtfLibrary* Get();
  /// Fills `api` from `library`; false (each missing function logged) unless all are there.
  static bool Bind(SharedLibrary& library, SdlTtfLibrary& api);
};

}  // namespace gyre
