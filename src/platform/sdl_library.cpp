// SDL2's functions as the game calls them, each forwarding to libSDL2 opened on the first call
// (see SharedLibrary): a headless run never loads SDL and the fifty libraries it pulls in (audio
// servers, X11, Wayland, input). The executable is not linked against SDL, so a function of SDL
// that the game starts to use fails to link until it is added here.
//
// Without the library each function does nothing and reports failure the way SDL does (null,
// -1, SDL_FALSE), and SDL_GetError says why: no window opens, and a headless run is unaffected.
#include "platform/sdl_library.h"

#include <atomic>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include "platform/shared_library.h"

namespace gyre {

namespace {
// Atomic so that SdlOpened can be asked on one thread while another opens the library.
std::atomic<bool> sdlOpened{false};
}  // namespace

// The function-local static is constructed by the first call, and the language makes concurrent
// first calls wait for it, so the process has one library object.
SharedLibrary& SdlLibrary() {
  static SharedLibrary library{GYRE_SDL_SONAME};
  // Set after construction and whether or not the library could be opened: true means an attempt
  // was made, not that SDL is usable.
  sdlOpened = true;
  return library;
}

// Reads the flag without touching SdlLibrary(), which would trigger the very load this question is
// meant to avoid.
bool SdlOpened() { return sdlOpened; }

}  // namespace gyre

// The function `name` of the library, looked up once (a missing one is logged once).
#define GYRE_SDL_FUNCTION(name)                         \
  static const auto fn = [] {                           \
    decltype(&::name) found = nullptr;                  \
    gyre::SdlLibrary().Resolve(found, #name);           \
    return found;                                       \
  }()

extern "C" {

// Shows the pattern of the forwarders below: the macro declares a static `fn`, resolved on the
// first call and reused afterwards. Its type comes from SDL's header through decltype, which is
// unevaluated and so needs no symbol at link time.
const char* SDL_GetError(void) {
  GYRE_SDL_FUNCTION(SDL_GetError);
  // The fixed text keeps the result non-null, so callers can append it to a message without a
  // test.
  return fn ? fn() : "libSDL2 is not available";
}

// Asked every frame by input and cursor code. SDL is started only through these functions, so
// nothing of it is started before the first of them opened the library: no need to load it.
Uint32 SDL_WasInit(Uint32 flags) {
  // Returns before `fn` is initialized, so an early call doesn't fix a null pointer: the lookup
  // still happens on the first call after the library was opened.
  if (!gyre::SdlOpened()) return 0;
  GYRE_SDL_FUNCTION(SDL_WasInit);
  return fn ? fn(flags) : 0;
}

// Null here looks to the caller like a failed allocation, which it has to handle anyway.
SDL_RWops * SDL_AllocRW(void) {
  GYRE_SDL_FUNCTION(SDL_AllocRW);
  return fn ? fn() : nullptr;
}

// On success the result is a new surface that the caller frees; `src` remains the caller's as
// well.
SDL_Surface * SDL_ConvertSurfaceFormat(SDL_Surface * src, Uint32 pixel_format, Uint32 flags) {
  GYRE_SDL_FUNCTION(SDL_ConvertSurfaceFormat);
  return fn ? fn(src, pixel_format, flags) : nullptr;
}

SDL_Surface * SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int width, int height, int depth, Uint32 format) {
  GYRE_SDL_FUNCTION(SDL_CreateRGBSurfaceWithFormat);
  return fn ? fn(flags, width, height, depth, format) : nullptr;
}

SDL_Renderer * SDL_CreateRenderer(SDL_Window * window, int index, Uint32 flags) {
  GYRE_SDL_FUNCTION(SDL_CreateRenderer);
  return fn ? fn(window, index, flags) : nullptr;
}

SDL_Texture * SDL_CreateTexture(SDL_Renderer * renderer, Uint32 format, int access, int w, int h) {
  GYRE_SDL_FUNCTION(SDL_CreateTexture);
  return fn ? fn(renderer, format, access, w, h) : nullptr;
}

// The surface isn't consumed: the caller still frees it after the texture is made.
SDL_Texture * SDL_CreateTextureFromSurface(SDL_Renderer * renderer, SDL_Surface * surface) {
  GYRE_SDL_FUNCTION(SDL_CreateTextureFromSurface);
  return fn ? fn(renderer, surface) : nullptr;
}

// A null window is the point at which a run without the library learns that it can't draw.
SDL_Window * SDL_CreateWindow(const char *title, int x, int y, int w, int h, Uint32 flags) {
  GYRE_SDL_FUNCTION(SDL_CreateWindow);
  return fn ? fn(title, x, y, w, h, flags) : nullptr;
}

// Without the library this returns at once, so a loop that paces itself only by this call would
// run unthrottled.
void SDL_Delay(Uint32 ms) {
  GYRE_SDL_FUNCTION(SDL_Delay);
  if (fn) fn(ms);
}

// Does nothing without the library, in which case SDL_CreateRenderer returned null and there is
// nothing to release.
void SDL_DestroyRenderer(SDL_Renderer * renderer) {
  GYRE_SDL_FUNCTION(SDL_DestroyRenderer);
  if (fn) fn(renderer);
}

void SDL_DestroyTexture(SDL_Texture * texture) {
  GYRE_SDL_FUNCTION(SDL_DestroyTexture);
  if (fn) fn(texture);
}

void SDL_DestroyWindow(SDL_Window * window) {
  GYRE_SDL_FUNCTION(SDL_DestroyWindow);
  if (fn) fn(window);
}

// Counterpart of SDL_AllocRW: it frees the structure only and doesn't close the stream behind it.
void SDL_FreeRW(SDL_RWops * area) {
  GYRE_SDL_FUNCTION(SDL_FreeRW);
  if (fn) fn(area);
}

void SDL_FreeSurface(SDL_Surface * surface) {
  GYRE_SDL_FUNCTION(SDL_FreeSurface);
  if (fn) fn(surface);
}

void SDL_GameControllerClose(SDL_GameController *gamecontroller) {
  GYRE_SDL_FUNCTION(SDL_GameControllerClose);
  if (fn) fn(gamecontroller);
}

// The joystick belongs to the controller and isn't to be closed on its own.
SDL_Joystick * SDL_GameControllerGetJoystick(SDL_GameController *gamecontroller) {
  GYRE_SDL_FUNCTION(SDL_GameControllerGetJoystick);
  return fn ? fn(gamecontroller) : nullptr;
}

// May be null even with the library present, so test it before building a string from it.
const char * SDL_GameControllerName(SDL_GameController *gamecontroller) {
  GYRE_SDL_FUNCTION(SDL_GameControllerName);
  return fn ? fn(gamecontroller) : nullptr;
}

SDL_GameController * SDL_GameControllerOpen(int joystick_index) {
  GYRE_SDL_FUNCTION(SDL_GameControllerOpen);
  return fn ? fn(joystick_index) : nullptr;
}

// On -1 from the fallback `rect` is left untouched; check the result before reading it.
int SDL_GetDisplayBounds(int displayIndex, SDL_Rect * rect) {
  GYRE_SDL_FUNCTION(SDL_GetDisplayBounds);
  return fn ? fn(displayIndex, rect) : -1;
}

// The fallback clock stands still at 0, so differences between two readings are 0.
Uint64 SDL_GetPerformanceCounter(void) {
  GYRE_SDL_FUNCTION(SDL_GetPerformanceCounter);
  return fn ? fn() : 0;
}

// Falls back to 1, not 0, because callers divide by it: with the stopped counter above, (0 - 0) /
// 1 gives 0 seconds instead of a division by zero.
Uint64 SDL_GetPerformanceFrequency(void) {
  GYRE_SDL_FUNCTION(SDL_GetPerformanceFrequency);
  return fn ? fn() : 1;
}

const char * SDL_GetPlatform(void) {
  GYRE_SDL_FUNCTION(SDL_GetPlatform);
  return fn ? fn() : "unknown";
}

// As with the display bounds, `w` and `h` aren't written when the fallback returns -1.
int SDL_GetRendererOutputSize(SDL_Renderer * renderer, int *w, int *h) {
  GYRE_SDL_FUNCTION(SDL_GetRendererOutputSize);
  return fn ? fn(renderer, w, h) : -1;
}

// -1 is no valid display index; without the library, passing it on to SDL_GetDisplayBounds fails
// with -1 again.
int SDL_GetWindowDisplayIndex(SDL_Window * window) {
  GYRE_SDL_FUNCTION(SDL_GetWindowDisplayIndex);
  return fn ? fn(window) : -1;
}

// There is no result to test, and without the library `x` and `y` keep what they held, so callers
// should initialize them. The same goes for SDL_GetWindowSize.
void SDL_GetWindowPosition(SDL_Window * window, int *x, int *y) {
  GYRE_SDL_FUNCTION(SDL_GetWindowPosition);
  if (fn) fn(window, x, y);
}

void SDL_GetWindowSize(SDL_Window * window, int *w, int *h) {
  GYRE_SDL_FUNCTION(SDL_GetWindowSize);
  if (fn) fn(window, w, h);
}

// SDL expects the caller to have filled in `info->version` beforehand; the structure is passed
// through as it is.
SDL_bool SDL_GetWindowWMInfo(SDL_Window * window, SDL_SysWMinfo * info) {
  GYRE_SDL_FUNCTION(SDL_GetWindowWMInfo);
  return fn ? fn(window, info) : SDL_FALSE;
}

// Can be the call that opens the library, and its -1 is then the first sign that SDL is absent;
// SDL_GetError gives the reason.
int SDL_InitSubSystem(Uint32 flags) {
  GYRE_SDL_FUNCTION(SDL_InitSubSystem);
  return fn ? fn(flags) : -1;
}

SDL_JoystickID SDL_JoystickInstanceID(SDL_Joystick *joystick) {
  GYRE_SDL_FUNCTION(SDL_JoystickInstanceID);
  return fn ? fn(joystick) : 0;
}

// 0 means no event is waiting, so a loop that drains the queue ends at once without the library
// and never reads `event`.
int SDL_PollEvent(SDL_Event * event) {
  GYRE_SDL_FUNCTION(SDL_PollEvent);
  return fn ? fn(event) : 0;
}

// SDL counts the starts of each subsystem, so each successful SDL_InitSubSystem needs one matching
// call here.
void SDL_QuitSubSystem(Uint32 flags) {
  GYRE_SDL_FUNCTION(SDL_QuitSubSystem);
  if (fn) fn(flags);
}

int SDL_RenderClear(SDL_Renderer * renderer) {
  GYRE_SDL_FUNCTION(SDL_RenderClear);
  return fn ? fn(renderer) : -1;
}

int SDL_RenderCopyF(SDL_Renderer * renderer, SDL_Texture * texture, const SDL_Rect * srcrect, const SDL_FRect * dstrect) {
  GYRE_SDL_FUNCTION(SDL_RenderCopyF);
  return fn ? fn(renderer, texture, srcrect, dstrect) : -1;
}

int SDL_RenderFillRectF(SDL_Renderer * renderer, const SDL_FRect * rect) {
  GYRE_SDL_FUNCTION(SDL_RenderFillRectF);
  return fn ? fn(renderer, rect) : -1;
}

// Functions are looked up one by one, so a libSDL2 that lacks this one still serves the others;
// only calls to it return -1.
int SDL_RenderGeometry(SDL_Renderer *renderer, SDL_Texture *texture, const SDL_Vertex *vertices, int num_vertices, const int *indices, int num_indices) {
  GYRE_SDL_FUNCTION(SDL_RenderGeometry);
  return fn ? fn(renderer, texture, vertices, num_vertices, indices, num_indices) : -1;
}

SDL_Window * SDL_RenderGetWindow(SDL_Renderer *renderer) {
  GYRE_SDL_FUNCTION(SDL_RenderGetWindow);
  return fn ? fn(renderer) : nullptr;
}

void SDL_RenderPresent(SDL_Renderer * renderer) {
  GYRE_SDL_FUNCTION(SDL_RenderPresent);
  if (fn) fn(renderer);
}

// `pitch` is the length of a row in bytes, and `pixels` must hold that many for each row read. The
// fallback leaves the buffer as it was.
int SDL_RenderReadPixels(SDL_Renderer * renderer, const SDL_Rect * rect, Uint32 format, void *pixels, int pitch) {
  GYRE_SDL_FUNCTION(SDL_RenderReadPixels);
  return fn ? fn(renderer, rect, format, pixels, pitch) : -1;
}

// Hints are often set before anything is started, so this too may be the call that opens the
// library. SDL_FALSE says the hint was not taken.
SDL_bool SDL_SetHint(const char *name, const char *value) {
  GYRE_SDL_FUNCTION(SDL_SetHint);
  return fn ? fn(name, value) : SDL_FALSE;
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer * renderer, SDL_BlendMode blendMode) {
  GYRE_SDL_FUNCTION(SDL_SetRenderDrawBlendMode);
  return fn ? fn(renderer, blendMode) : -1;
}

int SDL_SetRenderDrawColor(SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  GYRE_SDL_FUNCTION(SDL_SetRenderDrawColor);
  return fn ? fn(renderer, r, g, b, a) : -1;
}

// Changes state kept in the texture, which lasts for later draws until it is set again; so do the
// blend, colour and scale mode setters below.
int SDL_SetTextureAlphaMod(SDL_Texture * texture, Uint8 alpha) {
  GYRE_SDL_FUNCTION(SDL_SetTextureAlphaMod);
  return fn ? fn(texture, alpha) : -1;
}

int SDL_SetTextureBlendMode(SDL_Texture * texture, SDL_BlendMode blendMode) {
  GYRE_SDL_FUNCTION(SDL_SetTextureBlendMode);
  return fn ? fn(texture, blendMode) : -1;
}

int SDL_SetTextureColorMod(SDL_Texture * texture, Uint8 r, Uint8 g, Uint8 b) {
  GYRE_SDL_FUNCTION(SDL_SetTextureColorMod);
  return fn ? fn(texture, r, g, b) : -1;
}

int SDL_SetTextureScaleMode(SDL_Texture * texture, SDL_ScaleMode scaleMode) {
  GYRE_SDL_FUNCTION(SDL_SetTextureScaleMode);
  return fn ? fn(texture, scaleMode) : -1;
}

void SDL_SetWindowBordered(SDL_Window * window, SDL_bool bordered) {
  GYRE_SDL_FUNCTION(SDL_SetWindowBordered);
  if (fn) fn(window, bordered);
}

// `flags` picks the mode, with 0 for windowed, and -1 means the window stays as it was.
int SDL_SetWindowFullscreen(SDL_Window * window, Uint32 flags) {
  GYRE_SDL_FUNCTION(SDL_SetWindowFullscreen);
  return fn ? fn(window, flags) : -1;
}

void SDL_SetWindowPosition(SDL_Window * window, int x, int y) {
  GYRE_SDL_FUNCTION(SDL_SetWindowPosition);
  if (fn) fn(window, x, y);
}

void SDL_SetWindowSize(SDL_Window * window, int w, int h) {
  GYRE_SDL_FUNCTION(SDL_SetWindowSize);
  if (fn) fn(window, w, h);
}

// SDL answers 0 or 1 for hidden or shown, so the fallback's -1 can't be mistaken for either state.
int SDL_ShowCursor(int toggle) {
  GYRE_SDL_FUNCTION(SDL_ShowCursor);
  return fn ? fn(toggle) : -1;
}

void SDL_StartTextInput(void) {
  GYRE_SDL_FUNCTION(SDL_StartTextInput);
  if (fn) fn();
}

void SDL_StopTextInput(void) {
  GYRE_SDL_FUNCTION(SDL_StopTextInput);
  if (fn) fn();
}

// `pitch` is the byte length of a source row, not of a texture row, and a null `rect` stands for
// the whole texture.
int SDL_UpdateTexture(SDL_Texture * texture, const SDL_Rect * rect, const void *pixels, int pitch) {
  GYRE_SDL_FUNCTION(SDL_UpdateTexture);
  return fn ? fn(texture, rect, pixels, pitch) : -1;
}

}  // extern "C"
