#include "platform/shared_library.h"

#include <dlfcn.h>

#include "platform/log.h"

namespace gyre {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
  // Lazily bound, as at a normal start: binding every import of a library and of all it pulls in
  // (SDL's audio, X11 and Wayland libraries, say) up front costs a window's start tens of
  // milliseconds. The functions the game calls are looked up and checked here all the same.
  handle_ = dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    Log::Error("Cannot load " + soname_ + ": " + (why ? why : "unknown reason"));
  }
}

void* SharedLibrary::Symbol(const char* name) {
  if (!handle_) return nullptr;
  void* p = dlsym(handle_, name);
  if (!p) Log::Error("Cannot find " + std::string(name) + " in " + soname_);
  return p;
}

}  // namespace gyre
