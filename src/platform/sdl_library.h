#pragma once
// libSDL2, opened on first use: the game calls SDL's functions as usual and sdl_library.cpp
// forwards them to the library (see there).

namespace gyre {

class SharedLibrary;

/// The process's libSDL2, opened on the first call (a failure logged once).
SharedLibrary& SdlLibrary();
/// Whether a call has opened libSDL2 yet; never opens it.
bool SdlOpened();

}  // namespace gyre
